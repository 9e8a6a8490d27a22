/*
 * Formats printf-style into strings; the public functions all end in appendV, which adds to
 * whatever the string already holds.
 */
#include "core/support/Format.h"

#include <cstdio>

namespace marl {

__attribute__((format(printf, 2, 0))) static void appendV(std::string& out, const char* fmt, va_list args)
{
    char small[256];
    // vsnprintf uses up the list it is given, so the first try works on a copy and args stays
    // fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n leaves out the terminating null: 255 characters still fit here, 256 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, fmt, args);
    out.resize(old + static_cast<size_t>(n));
}

std::string vformat(const char* fmt, va_list args)
{
    std::string out;
    appendV(out, fmt, args);
    return out;
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void appendFormat(std::string& out, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    appendV(out, fmt, args);
    va_end(args);
}

}  // namespace marl
