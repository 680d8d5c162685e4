// A freshly opened 320 x 240 SoftGl screen whose geometry stage draws into a
// recording rasterizer for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RecordingRasterizer.h"
#include "softrender/SoftGl.h"

class SoftGlScreen : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kRows = 240;
    std::vector<std::uint16_t> colour = std::vector<std::uint16_t>(kWidth * kRows);
    std::vector<std::int16_t> depth = std::vector<std::int16_t>(kWidth * kRows);
    RecordingRasterizer recorder;

    // The 2D viewport sequence of the handheld layer, drawing into the recorder.
    void SetUp() override {
        SoftGl::Init(colour.data(), depth.data(), kWidth, kRows);
        SoftGl::BindTexture(nullptr, 0, 0);
        while (SoftGlState.modelviewDepth > 0) SoftGl::PopMatrix();
        SoftGl::SetCullFace(0);
        SoftGl::LoadIdentity();
        SoftGl::Set3DMode(0);
        SoftGl::SetViewport(0, 0, kWidth, kRows);
        SoftGl::SetOrthoProjection(0, kWidth, kRows, 0, -1.0f, 1.0f);
        SoftGlState.geometry.rasterizer = &recorder;
    }
    void TearDown() override {
        SoftGlState.geometry.rasterizer = &SoftGlState.rasterizer;
        SoftGl::SetPixelWriteFunc(nullptr);
        SoftGl::BindTexture(nullptr, 0, 0);
        SoftGl::Init(nullptr, nullptr, 0, 0);
    }
};

// Packs floats and colour bytes into a vertex array as DrawArrays reads it.
class PackedVertices {
public:
    PackedVertices& Floats(std::initializer_list<float> values) {
        for (float f : values) Append(&f, sizeof f);
        return *this;
    }
    PackedVertices& Bytes(std::initializer_list<unsigned char> values) {
        for (unsigned char b : values) bytes_.push_back(b);
        return *this;
    }
    const void* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

private:
    void Append(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    std::vector<unsigned char> bytes_;
};
