// The image libraries' messages in the engine log, after the file's name.
#include <string>

#include "gfx2d/media/ImageFiles.h"
#include "runtime/RuntimeError.h"

void LogImageMessage(const char* name, const char* message) {
    AppendErrorLog((std::string(name != nullptr ? name : "") + ": " + message).c_str());
}
