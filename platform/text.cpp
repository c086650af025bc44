/*
 * Expands %s and %% from a format into the caller's buffer in one pass, cutting the result short
 * at a fixed limit.
 */
#include "platform/text.h"

#include <cstdarg>

namespace {

// The Windows call never writes more than this, terminating zero included.
constexpr int kLimit = 1024;

}  // namespace

extern "C" int wsprintfA(char* buffer, const char* format, ...) {
    if (!buffer) return 0;
    int used = 0;
    auto put = [&](char c) {
        // Drops characters once 1023 are stored, so the last index stays free for the zero written
        // at the end.
        if (used < kLimit - 1) buffer[used++] = c;
    };
    va_list args;
    va_start(args, format);
    for (const char* f = format ? format : ""; *f; ++f) {
        if (f[0] == '%' && f[1] == '%') {
            put('%');
            ++f;
        } else if (f[0] == '%' && f[1] == 's') {
            const char* text = va_arg(args, const char*);
            for (const char* c = text ? text : "(null)"; *c && used < kLimit - 1; ++c) put(*c);
            ++f;
        } else {
            put(*f);
        }
    }
    va_end(args);
    buffer[used] = '\0';
    return used;
}
