#include "engine/core/ConsolePrint.h"

#include <cstdarg>
#include <cstdio>

namespace DEVizedu2 {

// Nothing opens a console or reads console input, so there is never a pending input line to redraw around
// the text: what remains is the text and a line end.
void consolePrint(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fputc('\n', stdout);
}

} // namespace DEVizedu2
