// The handheld entry's command-line text.
#include "handheld/shell/CommandLineText.h"

#include <cstring>

// Builds the text in one pass: the arguments run and my file become run "my file" plus a final
// blank. A tab alone brings no quotes.
RtString JoinCommandLine(int count, const char* const* arguments) {
    RtString text;
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        if (std::strchr(argument, ' ') != nullptr) {
            text += "\"";
            text += argument;
            text += "\"";
        } else {
            text += argument;
        }
        text += " ";
    }
    return text;
}
