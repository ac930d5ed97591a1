#pragma once

namespace printqueue {

// Makes CUPS the standard print system of the print queue layer.
void useCups();

} // namespace printqueue
