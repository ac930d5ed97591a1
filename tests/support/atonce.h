#pragma once

#include <QtGlobal>

// How long a test lets an action take that must answer at once: 100 ms, or
// twenty times that in a build with sanitizers, which runs the same code many
// times slower. Reading or drawing a whole mebibyte value still takes far
// longer than either.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kAtOnceMs = 2000;
#else
inline constexpr qint64 kAtOnceMs = 100;
#endif
