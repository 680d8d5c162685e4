// The packed-data codec: LZO1X-1 behind a size header, and the own LZ coding.
#include "runtime/RtPackCodec.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// No LZO1X stream unpacks to 256 or more bytes per byte: its longest run,
// a chain of zero length bytes, yields 255 bytes for each.
constexpr std::int64_t kLzoMaxExpansion = 256;

// A match token costs two bytes, so a two-byte match would save nothing. Starting at 3 also keeps
// best - 2 at 1 or more in the low four bits of b1, so a match can never look like the end token,
// whose b1 is 0.
constexpr std::int32_t kMinMatch = 3;
// The greatest length b1 can carry: 15 in its low four bits, plus 2.
constexpr std::int32_t kMaxMatch = 17;
// 2047 is also the greatest distance a token can carry: 15 * 128 + 127.
constexpr std::int32_t kMaxDistance = RtPackCodec::kHistoryBytes - 1;
constexpr std::int32_t kOutputStep = 1024;
constexpr std::int32_t kOutputSlack = 8;

bool LzoReady() {
    // lzo_init runs once, at the first call; its result holds for the rest of the process, a
    // failure too.
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

// The hash key of the two bytes at p; the last position pairs with 0.
int KeyAt(const std::uint8_t* input, std::int32_t length, std::int32_t p) {
    // Bytes that differ only in their top two bits share a key, 0x41 and 0x01 for example, so a
    // bucket's entries are only candidates and must be compared. InsertPosition has to build its
    // key by the same rule.
    const std::uint8_t next = p + 1 < length ? input[p + 1] : 0;
    return ((input[p] & 63) << 6) | (next & 63);
}

}  // namespace

RtPackCodec::RtPackCodec() {
    std::fill(&hashTable[0][0], &hashTable[0][0] + kBuckets * kBucketEntries, -1);
}

void RtPackCodec::Reset() {
    // The old buffer goes into the temporary and is freed with it.
    MemoryBlock().swap(output);
    outputLength = 0;
    historyPosition = 0;
}

void RtPackCodec::PushByte(std::uint8_t byte) {
    // True at 0, 1024, 2048 and so on, just when the last step is used up: the buffer has 1032
    // bytes at first, then 2056. This holds only for a buffer that PushByte grew itself from Reset
    // on, not for one from AllocateOutput.
    if (outputLength % kOutputStep == 0) {
        MemoryBlock grown(static_cast<std::size_t>(outputLength) + kOutputStep + kOutputSlack);
        std::copy(output.begin(), output.begin() + outputLength, grown.begin());
        output.swap(grown);
    }
    output[outputLength++] = byte;
    history[historyPosition] = byte;
    // This is the next slot to write, so the byte written d steps ago lies d slots before it,
    // modulo 2048.
    historyPosition = static_cast<std::int16_t>((historyPosition + 1) % kHistoryBytes);
}

void RtPackCodec::InsertPosition(std::uint8_t a, std::uint8_t b, std::int32_t position) {
    std::int32_t* bucket = hashTable[((a & 63) << 6) | (b & 63)];
    // Shifting by one keeps the newest position first, which LongestMatch needs to stop at the
    // first entry that is too old.
    std::memmove(bucket + 1, bucket, (kBucketEntries - 1) * sizeof(bucket[0]));
    bucket[0] = position;
}

std::int32_t RtPackCodec::Decode(const std::uint8_t* input, std::int32_t inputLength) {
    Reset();
    // A result of 0 does not tell damage from a stream that unpacks to nothing.
    if (inputLength < 0) return 0;
    return method == kPackMethodLzo ? DecodeLzo(input, inputLength) : DecodeOwnLz(input, inputLength);
}

std::int32_t RtPackCodec::Encode(const std::uint8_t* input, std::int32_t inputLength) {
    Reset();
    if (inputLength < 0) return 0;
    return method == kPackMethodLzo ? EncodeLzo(input, inputLength) : EncodeOwnLz(input, inputLength);
}

MemoryBlock RtPackCodec::TakeOutput() {
    MemoryBlock taken;
    // A buffer filled exactly is handed over without a copy. Output built by PushByte has spare
    // bytes at its end and is copied; after a failed decode the length is 0 and the block comes
    // out empty.
    if (static_cast<std::size_t>(outputLength) == output.size()) {
        taken.swap(output);
    } else {
        taken.assign(output.begin(), output.begin() + outputLength);
    }
    Reset();
    return taken;
}

bool RtPackCodec::AllocateOutput(std::size_t bytes) {
    try {
        // The new buffer is complete before the swap, so a failed allocation leaves output as it
        // was. outputLength is left to the caller, which sets it only after success.
        MemoryBlock buffer(bytes);
        output.swap(buffer);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::int32_t RtPackCodec::DecodeLzo(const std::uint8_t* input, std::int32_t inputLength) {
    if (inputLength < 4) return 0;
    const std::uint32_t header = input[0] | (input[1] << 8) | (input[2] << 16) |
                                 (static_cast<std::uint32_t>(input[3]) << 24);
    const auto unpacked = static_cast<std::int32_t>(header);
    const std::int32_t packed = inputLength - 4;
    // Checked before anything is allocated, so a few bytes cannot claim a huge buffer: 10 packed
    // bytes may announce at most 2560. A header with its top bit set reads as negative and is
    // refused.
    if (unpacked < 0 || unpacked > kPackMaxUnpackedBytes || unpacked > packed * kLzoMaxExpansion) return 0;
    if (!LzoReady() || !AllocateOutput(static_cast<std::size_t>(unpacked))) return 0;
    // Goes in as the room in the buffer and comes back as the bytes written. A stream shorter than
    // its header says is accepted with its real length.
    lzo_uint produced = static_cast<lzo_uint>(unpacked);
    if (lzo1x_decompress_safe(input + 4, static_cast<lzo_uint>(packed), output.data(), &produced, nullptr) !=
        LZO_E_OK) {
        return 0;
    }
    outputLength = static_cast<std::int32_t>(produced);
    return outputLength;
}

std::int32_t RtPackCodec::EncodeLzo(const std::uint8_t* input, std::int32_t inputLength) {
    // LZO's own worst case for incompressible input, after the 4-byte header.
    const std::int64_t bound = 4 + static_cast<std::int64_t>(inputLength) + inputLength / 16 + 64 + 3;
    if (bound > std::numeric_limits<std::int32_t>::max()) return 0;
    if (!LzoReady() || !AllocateOutput(static_cast<std::size_t>(bound))) return 0;
    // Elements of lzo_align_t give the work memory the alignment LZO asks for; the count is
    // rounded up to cover all its bytes.
    std::vector<lzo_align_t> work((LZO1X_1_MEM_COMPRESS + sizeof(lzo_align_t) - 1) / sizeof(lzo_align_t));
    const auto length = static_cast<std::uint32_t>(inputLength);
    // Lowest byte first, as DecodeLzo reads it: 0x00010203 is stored as 03 02 01 00.
    for (int i = 0; i < 4; ++i) output[i] = static_cast<std::uint8_t>(length >> (8 * i));
    lzo_uint packed = static_cast<lzo_uint>(bound - 4);
    if (lzo1x_1_compress(input, length, output.data() + 4, &packed, work.data()) != LZO_E_OK) return 0;
    outputLength = static_cast<std::int32_t>(packed) + 4;
    return outputLength;
}

std::int32_t RtPackCodec::DecodeOwnLz(const std::uint8_t* input, std::int32_t inputLength) {
    const auto refuse = [this] {
        outputLength = 0;
        return 0;
    };
    std::int32_t at = 0;
    // Only the end token leaves this loop with a result; input that runs out before it is refused.
    for (;;) {
        if (at >= inputLength) return refuse();
        const std::uint8_t flags = input[at++];
        for (int bit = 0x80; bit != 0; bit >>= 1) {
            // Room for the longest match is required before each token, so the copy loop below
            // needs no check of its own.
            if (at >= inputLength || outputLength > kPackMaxUnpackedBytes - kMaxMatch) return refuse();
            if ((flags & bit) == 0) {
                PushByte(input[at++]);
                continue;
            }
            const std::uint8_t b1 = input[at++];
            if (b1 == 0) return outputLength;
            if (at >= inputLength) return refuse();
            const std::uint8_t b2 = input[at++];
            // For example, b1 = 0x21 and b2 = 0x05 give distance 2 * 128 + 5 = 261 and length 1 +
            // 2 = 3.
            const std::int32_t distance = (b1 >> 4) * 128 + b2;
            // Bit 7 of b2 is never set, and a match reaches back only into this output.
            if ((b2 & 0x80) != 0 || distance == 0 || distance > outputLength) return refuse();
            // Copied byte by byte because a match may overlap its own output: distance 1 with
            // length 5 repeats the last byte five times. PushByte moves historyPosition on, so the
            // same distance names the next source byte each time.
            for (int k = (b1 & 0x0F) + 2; k > 0; --k) {
                PushByte(history[(historyPosition - distance + kHistoryBytes) % kHistoryBytes]);
            }
        }
    }
}

std::int32_t RtPackCodec::LongestMatch(const std::uint8_t* input, std::int32_t length, std::int32_t at,
                                       std::int32_t& matchPosition) const {
    // Candidates before this are out of a token's reach.
    const std::int32_t windowStart = std::max(0, at - kMaxDistance);
    const std::int32_t limit = std::min(kMaxMatch, length - at);
    std::int32_t best = 0;
    // True when the search is over (a match of the greatest length).
    const auto consider = [&](std::int32_t candidate) {
        std::int32_t k = 0;
        while (k < limit && input[candidate + k] == input[at + k]) ++k;
        // Only a longer match replaces the best one, so among equal lengths the nearest wins.
        // matchPosition stays untouched when the result is 0.
        if (k > best) {
            best = k;
            matchPosition = candidate;
        }
        return best == kMaxMatch;
    };
    const std::int32_t* bucket = hashTable[KeyAt(input, length, at)];
    int entry = 0;
    // Entries run from new to old, so the first one before the window, or an empty -1, ends the
    // search: no later entry can be in reach.
    for (; entry < kBucketEntries && bucket[entry] >= windowStart; ++entry) {
        if (consider(bucket[entry])) return best;
    }
    // A full bucket may have pushed out older candidates: scan the rest of the window.
    if (entry == kBucketEntries) {
        for (std::int32_t candidate = bucket[kBucketEntries - 1] - 1; candidate >= windowStart; --candidate) {
            if (consider(candidate)) return best;
        }
    }
    return best;
}

std::int32_t RtPackCodec::EncodeOwnLz(const std::uint8_t* input, std::int32_t inputLength) {
    // Positions left from an earlier input would point into other data.
    std::fill(&hashTable[0][0], &hashTable[0][0] + kBuckets * kBucketEntries, -1);
    std::uint8_t batch[1 + 8 * 2];
    std::int32_t batchBytes = 1;
    int tokens = 0;
    batch[0] = 0;
    const auto writeBatch = [&] {
        for (std::int32_t k = 0; k < batchBytes; ++k) PushByte(batch[k]);
        batch[0] = 0;
        batchBytes = 1;
        tokens = 0;
    };
    const auto enter = [&](std::int32_t p) {
        InsertPosition(input[p], p + 1 < inputLength ? input[p + 1] : 0, p);
    };

    std::int32_t i = 0;
    while (i < inputLength) {
        // A full batch is written only when a ninth token comes, so it may still be waiting when
        // the loop ends.
        if (tokens == 8) writeBatch();
        std::int32_t matchPosition = 0;
        const std::int32_t best = LongestMatch(input, inputLength, i, matchPosition);
        if (best < kMinMatch) {
            // Entered after the search, or the position would find itself at distance 0.
            enter(i);
            batch[batchBytes++] = input[i];
            ++i;
        } else {
            const std::int32_t distance = i - matchPosition;
            batch[0] |= 0x80 >> tokens;
            // Distance 300 with length 5 gives 0x23 and 0x2C: 300 is 2 * 128 + 44, and 5 - 2 is 3.
            batch[batchBytes++] = static_cast<std::uint8_t>((((distance >> 7) & 0x0F) << 4) | (best - 2));
            batch[batchBytes++] = static_cast<std::uint8_t>(distance & 0x7F);
            // Positions inside the match are entered too, so later matches can start there.
            for (std::int32_t p = i; p < i + best; ++p) enter(p);
            i += best;
        }
        ++tokens;
    }
    // The end token: a set flag bit and a 0 byte, in a batch of its own when this one is full.
    if (tokens == 8) {
        writeBatch();
        // Only bit 7 counts here, since the decoder stops at the 0 byte that follows.
        PushByte(0xFF);
    } else {
        // Empty input also comes this way and gives the two bytes 0x80 0x00.
        batch[0] |= 0x80 >> tokens;
        writeBatch();
    }
    PushByte(0);
    return outputLength;
}
