// The display device's image writer: the shared writers, told how the screen
// shows the sprite key colour.
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/ImageFiles.h"

bool OpenGLCorvane::WriteImageFile(const char* name, const std::uint8_t* source, int w, int h, int rowLength,
                                   int rows, bool topDown) {
    return ::WriteImageFile(name, source, w, h, rowLength, rows, topDown, ProbeKeyColour());
}
