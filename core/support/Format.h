#pragma once
// printf-style formatting into std::string.  The attribute lets the compiler check every format;
// text that comes from files or from the user is always an argument, never the format.
#include <cstdarg>
#include <string>

namespace marl {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
// Appends to `out` instead of building a new string.
void appendFormat(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace marl
