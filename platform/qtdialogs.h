#pragma once

namespace dialogs {

// Makes Qt's own dialogs the standard provider of the dialog layer.
void useQtDialogs();

} // namespace dialogs
