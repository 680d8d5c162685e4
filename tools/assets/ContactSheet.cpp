// The contact sheet: every picture and font of the set on one page.
// Each stands over a checkerboard (so transparency shows) under its file name; small pictures
// are enlarged pixel for pixel, by the factor in the label, so their detail can be seen.
#include <algorithm>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Canvas.h"
#include "tools/assets/PngWriter.h"

namespace assets {

namespace {

// Arranges the pictures gathered in AssetOutput in rows on one page and writes it as a PNG. It
// reads the pictures at the moment of the call, so it has to run after the steps that make them.
// Places are worked out first, because the page's height is known only after the last row; drawing
// follows. The labels gather in one mask and are blended over the page at the end.
constexpr int kPageWidth = 1400;
constexpr int kGap = 8;
constexpr int kLabelHeight = 14;
constexpr int kLabelSize = 11;

void Checkerboard(Image& page, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Squares of 8 pixels, counted from the picture's own corner.
            const std::uint8_t v = ((x / 8 + y / 8) & 1) ? 96 : 72;
            page.Set(x0 + x, y0 + y, v, std::uint8_t(v + 8), v, 255);
        }
}

// Integer division, so a longer side of 64 gives 3, 100 gives 2, and 300 gives 0, raised to 1. The
// longer side must not be 0.
int Enlargement(const Image& image) { return std::clamp(240 / std::max(image.Width(), image.Height()), 1, 3); }

Image Enlarged(const Image& image, int k) {
    Image out(image.Width() * k, image.Height() * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const std::uint8_t* p = image.Pixel(x / k, y / k);
            out.Set(x, y, p[0], p[1], p[2], p[3]);
        }
    return out;
}

struct Item {
    std::string label;
    Image image;
};

}  // namespace

void MakeContactSheet(AssetOutput& out, const Typefaces& faces, const std::string& relative) {
    struct Place {
        int x, y;
    };
    std::vector<Item> items;
    for (const SheetEntry& e : out.Pictures()) {
        const int k = Enlargement(e.image);
        items.push_back({k > 1 ? e.name + " x" + std::to_string(k) : e.name, Enlarged(e.image, k)});
    }
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Item& e : items) {
        // A label may be wider than its picture; taking the larger width keeps neighbouring labels
        // apart.
        const int w = std::max(e.image.Width(), faces.TextWidth(Face::Sans, e.label, kLabelSize));
        const int h = e.image.Height() + kLabelHeight;
        if (x + w + kGap > kPageWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // rowHeight still holds the last row, which no wrap has added to y.
    Image page(kPageWidth, y + rowHeight + kGap);
    for (int py = 0; py < page.Height(); ++py)
        for (int px = 0; px < page.Width(); ++px) page.Set(px, py, 28, 30, 36, 255);
    Mask labels(page.Width(), page.Height());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Item& e = items[i];
        faces.DrawText(labels, Face::Sans, e.label, kLabelSize, places[i].x, places[i].y + kLabelSize - 1);
        const int top = places[i].y + kLabelHeight;
        // Has to come before the Blit, which skips pixels of alpha 0 and so lets the squares show.
        Checkerboard(page, places[i].x, top, e.image.Width(), e.image.Height());
        page.Blit(e.image, places[i].x, top);
    }
    for (int py = 0; py < page.Height(); ++py)
        for (int px = 0; px < page.Width(); ++px)
            if (labels.At(px, py) > 0) {
                const std::uint8_t* p = page.Pixel(px, py);
                const float a = labels.At(px, py);
                // Moves each channel towards 230 by the coverage: 30 at coverage 0.5 becomes 130.
                auto mix = [a](std::uint8_t v) { return std::uint8_t(float(v) + (230.0f - float(v)) * a); };
                page.Set(px, py, mix(p[0]), mix(p[1]), mix(p[2]), 255);
            }
    if (!WritePng(out.Prepare(relative).string(), page)) out.Fail("cannot write " + relative);
}

}  // namespace assets
