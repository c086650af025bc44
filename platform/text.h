// Formatted text into a caller's buffer, as the placard writes its
// registration: user32's wsprintfA on Windows, our own on Linux.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "abi/gauge_records.h"

extern "C" {
// The Windows call for the Linux build, as far as the module uses it: "%s"
// and "%%"; any other text of the format, other conversions included, is
// copied as it stands. Writes at most 1024 bytes, the terminating zero
// included, and returns the number of characters written without it.
B7_EXPORT int wsprintfA(char* out, const char* format, ...);
}
#endif
