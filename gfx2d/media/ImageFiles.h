// The image file readers' steps and the image file writers.
//
// Names are opened as given: the callers resolve them through the pack
// resolver first. All of this runs on the main thread only.
#pragma once

#include <cstdint>

#include "gfx2d/media/RgbaImage.h"

// A message of libpng or libjpeg about the file name, as one line of the
// engine log: "<name>: <message>".
void LogImageMessage(const char* name, const char* message);

// PNG reading in three steps over one module-level read state, so PNG reads
// cannot overlap. ReadPngHeader drops any earlier state, opens the file and
// applies the transforms (palette and low-depth grey expanded, transparency
// chunk turned into alpha, 16-bit channels stripped); true when what remains
// is 8-bit grey, RGB or RGBA of a loadable size. Grey with alpha is refused.
bool ReadPngHeader(const char* name, std::int32_t& width, std::int32_t& height, std::int32_t& rowBytes,
                   std::int32_t& channels);
// Fills rows[i] = buffer + i x rowBytes and decodes the picture into them;
// buffer holds height x rowBytes bytes. True when libpng reported no error.
bool ReadPngRows(std::uint8_t* buffer, std::uint8_t** rows);
// Destroys the read state and closes its file.
void EndPngRead();

// Decodes a JPEG disk file ("mem://" names fail); components is 1, 3 or 4 and
// pixels receives width x height x components bytes, top row first.
bool DecodeJpegFile(const char* name, std::int32_t& width, std::int32_t& height, std::int32_t& components,
                    ByteBuffer& pixels);

// 8-bit RGBA PNG from width x height RGBA pixels, top row first.
bool WritePngFile(const char* name, const std::uint8_t* pixels, std::int32_t width, std::int32_t height);
// Baseline JPEG of quality 80 from RGBA pixels, top row first; alpha dropped.
bool WriteJpegFile(const char* name, const std::uint8_t* pixels, std::int32_t width, std::int32_t height);

// Writes the picture width x height held in source: rows of rowLength pixels
// of 3 bytes (blue, green, red), rows of them in all. Without topDown source
// row 0 is the picture's bottom row (as OpenGL reads back), with topDown its
// top row. The format follows the name: "*.png" in any case is PNG, a name
// ending in "jpg" in any case JPEG, anything else a 24-bit bottom-up BMP.
// keyShown is the sprite key colour as the screen shows it, packed 0xRRGGBB00
// as the display device's key probe returns it: such pixels are written as
// the default key colour (red 255, green 0, blue 128) in a BMP and with alpha
// 0 in a PNG or JPEG. The display device's WriteImageFile passes its probe.
bool WriteImageFile(const char* name, const std::uint8_t* source, std::int32_t width, std::int32_t height,
                    std::int32_t rowLength, std::int32_t rows, bool topDown, std::uint32_t keyShown);
