// The file request on the handheld: no system dialog, the name is typed with
// the line editor after a "File:" prompt.
#include "gfx2d/WaitCommands.h"

namespace {

constexpr int kPromptX = 0;
constexpr int kPromptY = 100;

}  // namespace

RtString RequestFile(int, const RtString&) {
    RtString name("File:");
    InputText(name, kPromptX, kPromptY);
    return name;
}
