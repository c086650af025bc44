#include "platform/text.h"

#include <cstdarg>
#include <cstdint>

namespace {

// The Windows call never writes more than this, terminating zero included.
constexpr int kLimit = 1024;

struct Out {
    char* at;
    int used = 0;
    void put(char c) {
        if (used < kLimit - 1) at[used++] = c;
    }
};

struct Spec {
    bool left = false, zero = false;
    int width = 0;
    int precision = -1;  // none
};

// A bounded decimal field of the format: widths beyond the output limit
// mean nothing, so the reading stops growing there.
int read_field(const char*& f) {
    int n = 0;
    for (; *f >= '0' && *f <= '9'; ++f)
        if (n < kLimit) n = n * 10 + (*f - '0');
    return n;
}

void pad(Out& out, int n, char c) {
    for (; n > 0; --n) out.put(c);
}

void put_text(Out& out, const Spec& s, const char* text, int length) {
    if (!s.left) pad(out, s.width - length, ' ');
    for (int i = 0; i < length; ++i) out.put(text[i]);
    if (s.left) pad(out, s.width - length, ' ');
}

void put_number(Out& out, const Spec& s, std::uint32_t magnitude, bool negative, unsigned base,
                bool upper) {
    char digits[16];
    int n = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[n++] = set[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    for (; n < s.precision && n < kLimit && n < static_cast<int>(sizeof digits); ) digits[n++] = '0';
    const int length = n + (negative ? 1 : 0);
    const bool zero_pad = s.zero && !s.left && s.precision < 0;
    if (!s.left && !zero_pad) pad(out, s.width - length, ' ');
    if (negative) out.put('-');
    if (zero_pad) pad(out, s.width - length, '0');
    while (n) out.put(digits[--n]);
    if (s.left) pad(out, s.width - length, ' ');
}

}  // namespace

extern "C" int wsprintfA(char* buffer, const char* format, ...) {
    if (!buffer) return 0;
    Out out{buffer};
    va_list args;
    va_start(args, format);
    for (const char* f = format ? format : ""; *f; ++f) {
        if (*f != '%') {
            out.put(*f);
            continue;
        }
        const char* start = f++;
        Spec s;
        for (;; ++f) {
            if (*f == '-') s.left = true;
            else if (*f == '0') s.zero = true;
            else break;
        }
        s.width = read_field(f);
        if (*f == '.') {
            ++f;
            s.precision = read_field(f);
        }
        switch (*f) {
            case '%': out.put('%'); break;
            case 'c': {
                const char c = static_cast<char>(va_arg(args, int));
                put_text(out, s, &c, 1);
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                int length = 0;
                while (length < kLimit && text[length] && (s.precision < 0 || length < s.precision))
                    ++length;
                put_text(out, s, text, length);
                break;
            }
            case 'd':
            case 'i': {
                const int v = va_arg(args, int);
                const std::uint32_t u = static_cast<std::uint32_t>(v);
                put_number(out, s, v < 0 ? 0u - u : u, v < 0, 10, false);
                break;
            }
            case 'u': put_number(out, s, va_arg(args, unsigned), false, 10, false); break;
            case 'x': put_number(out, s, va_arg(args, unsigned), false, 16, false); break;
            case 'X': put_number(out, s, va_arg(args, unsigned), false, 16, true); break;
            default:
                // Not a conversion of ours: the text as it stands.
                for (const char* c = start; c <= f && *c; ++c) out.put(*c);
                if (!*f) --f;
                break;
        }
    }
    va_end(args);
    buffer[out.used] = '\0';
    return out.used;
}
