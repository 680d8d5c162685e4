// RtPackCodec: the packed-data codec of the pack (LZO1X-1 with a size header)
// and its own LZ coding over a 2 KB history.
//
// Method 1 stream: the unpacked length as 4 little-endian bytes, then LZO1X.
// Own-LZ stream (any other method): batches of one flag byte (bit 7 first,
// 1 = match) and up to eight tokens; a literal is one byte, a match two bytes
// b1 b2 with length (b1 & 0x0F) + 2 and distance (b1 >> 4) * 128 + b2
// (b2 < 128); a match token whose b1 is 0 ends the stream.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/MemoryFiles.h"

constexpr std::int32_t kPackMethodLzo = 1;
constexpr std::int32_t kPackMethodOwnLz = 0;
// Decode takes an unpacked size above this for damage, not for data.
constexpr std::int32_t kPackMaxUnpackedBytes = 256 << 20;

class RtPackCodec {
public:
    static constexpr int kBuckets = 4096;
    static constexpr int kBucketEntries = 16;
    static constexpr int kHistoryBytes = 2048;

    // Input positions per bucket, newest first, -1 = empty (own-LZ encoder only).
    std::int32_t hashTable[kBuckets][kBucketEntries];
    // The output buffer; its size is the buffer's capacity, outputLength the
    // bytes in use. Owned here until TakeOutput.
    MemoryBlock output;
    std::int32_t outputLength = 0;
    std::uint8_t history[kHistoryBytes] = {};
    std::int16_t historyPosition = 0;
    std::int32_t method = kPackMethodLzo;

    RtPackCodec();
    RtPackCodec(const RtPackCodec&) = delete;
    RtPackCodec& operator=(const RtPackCodec&) = delete;

    // Frees the output; length 0, history position 0. Method and history stay.
    void Reset();
    // Appends one byte to the output (growing it in 1 KB steps) and the history.
    void PushByte(std::uint8_t byte);
    // Enters position at the head of the bucket of (a, b); the oldest falls out.
    void InsertPosition(std::uint8_t a, std::uint8_t b, std::int32_t position);
    // Unpacks input into the output; returns the output length, 0 for data
    // that is damaged, truncated or would unpack to an absurd size.
    std::int32_t Decode(const std::uint8_t* input, std::int32_t inputLength);
    // Packs input into the output; returns the output length (0 on failure).
    std::int32_t Encode(const std::uint8_t* input, std::int32_t inputLength);
    // Gives up the output: the outputLength bytes in use; the codec is left empty.
    MemoryBlock TakeOutput();

private:
    bool AllocateOutput(std::size_t bytes);
    std::int32_t DecodeLzo(const std::uint8_t* input, std::int32_t inputLength);
    std::int32_t EncodeLzo(const std::uint8_t* input, std::int32_t inputLength);
    std::int32_t DecodeOwnLz(const std::uint8_t* input, std::int32_t inputLength);
    std::int32_t EncodeOwnLz(const std::uint8_t* input, std::int32_t inputLength);
    std::int32_t LongestMatch(const std::uint8_t* input, std::int32_t length,
                              std::int32_t at, std::int32_t& matchPosition) const;
};
