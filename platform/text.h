// Formatted text into a caller's buffer, as the placard writes its
// registration: user32's wsprintfA on Windows, our own on Linux.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "module/gauge_records.h"

extern "C" {
// The Windows call for the Linux build: writes at most 1024 bytes, the
// terminating zero included, and returns the number of characters written
// without it. Understands %% and %s, %c, %d, %i, %u, %x, %X (32-bit int
// arguments) with the flags '-' and '0', a width and a precision; any other
// conversion is copied as it stands. A null %s argument prints "(null)".
B7_EXPORT int wsprintfA(char* out, const char* format, ...);
}
#endif
