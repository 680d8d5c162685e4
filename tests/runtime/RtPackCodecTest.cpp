// Tests of the packed-data codec: LZO1X streams checked against liblzo2 itself,
// and the own LZ coding's token layout, limits and round trips.
#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/RtPackCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The method is set before Reset. A test gets a fresh codec here, so no history carries over
// unless it reuses one codec on purpose.
std::unique_ptr<RtPackCodec> MakeCodec(std::int32_t method) {
    auto codec = std::make_unique<RtPackCodec>();
    codec->method = method;
    codec->Reset();
    return codec;
}

// The buffer is allocated ahead of its contents, so its size is no measure of the data;
// outputLength is.
Bytes OutputOf(const RtPackCodec& codec) {
    return Bytes(codec.output.begin(), codec.output.begin() + codec.outputLength);
}

// The standard fixes the numbers mt19937 gives for a seed, so the samples are the same with every
// library. A distribution class would not promise that.
Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Words drawn from a small vocabulary: long repeats at many distances.
Bytes TextLike(std::size_t n, unsigned seed) {
    static const char* const words[] = {"engine ", "pack ", "sprite ", "Talvenor ", "frame ", "\r\n", "0123 "};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < n) text += words[random() % 7];
    // The last word usually overshoots, and the cut brings the text to exactly n bytes.
    text.resize(n);
    return Bytes(text.begin(), text.end());
}

// The first argument is a copy, so callers can go on using their own bytes.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The size header has its low byte first: 3000 is 0x0BB8 and becomes B8 0B 00 00.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// The name goes into the failure trace, to tell which sample broke a loop.
struct Sample {
    const char* name;
    Bytes bytes;
};

// Both methods run over these samples. They include inputs shorter than the smallest match of
// three bytes, data that does not compress, and long runs.
std::vector<Sample> Samples() {
    const Bytes block = RandomBytes(3000, 7);
    return {
        {"empty", {}},
        {"one byte", {0x5A}},
        {"two bytes", {0x00, 0xFF}},
        {"three equal", {9, 9, 9}},
        {"random 100", RandomBytes(100, 1)},
        {"random 70000", RandomBytes(70000, 2)},
        {"text 50000", TextLike(50000, 3)},
        {"zeros 300000", Bytes(300000, 0)},
        // A repeat farther back than the 2 KB history reaches.
        {"random block twice", Concat(block, block)},
        {"high bytes", Bytes(5000, 0xFF)},
    };
}

// ---- method 1: LZO1X-1 behind the size header

Bytes LzoUnpack(const Bytes& payload, std::size_t size) {
    // The spare byte lets a stream that decodes to one byte too many show up as a longer result
    // instead of a plain overrun error.
    Bytes out(size + 1);
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    lzo_uint produced = out.size();
    EXPECT_EQ(LZO_E_OK, lzo1x_decompress_safe(payload.data(), payload.size(), out.data(), &produced, nullptr));
    out.resize(produced);
    return out;
}

// Decoding with liblzo2 first matters: an encoder and decoder that share the same mistake would
// still agree with each other.
TEST(PackCodecLzo, EncodeWritesSizeHeaderAndALzoStreamThatDecodesBack) {
    ASSERT_EQ(LZO_E_OK, lzo_init());
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        auto codec = MakeCodec(kPackMethodLzo);
        const std::int32_t packed = codec->Encode(sample.bytes.data(), static_cast<std::int32_t>(sample.bytes.size()));
        // Without this stop, a failed Encode would make the slices at offset 4 below run past the
        // end of the stream.
        ASSERT_GE(packed, 4);
        const Bytes stream = OutputOf(*codec);
        EXPECT_EQ(Le32(static_cast<std::uint32_t>(sample.bytes.size())), Bytes(stream.begin(), stream.begin() + 4));
        // liblzo2 itself reads the payload back.
        EXPECT_EQ(sample.bytes, LzoUnpack(Bytes(stream.begin() + 4, stream.end()), sample.bytes.size()));

        auto decoder = MakeCodec(kPackMethodLzo);
        EXPECT_EQ(static_cast<std::int32_t>(sample.bytes.size()),
                  decoder->Decode(stream.data(), static_cast<std::int32_t>(stream.size())));
        EXPECT_EQ(sample.bytes, OutputOf(*decoder));
    }
}

// Encode uses the fast compressor, but Decode has to accept LZO1X streams from the thorough one
// too, which picks its matches differently.
TEST(PackCodecLzo, DecodesStreamsOfLzoBestCompressor) {
    ASSERT_EQ(LZO_E_OK, lzo_init());
    std::vector<unsigned char> work(LZO1X_999_MEM_COMPRESS);
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        // Room for data that grows: n + n/16 + 64 + 3, which is 74442 bytes for the sample of
        // 70000.
        Bytes payload(sample.bytes.size() + sample.bytes.size() / 16 + 64 + 3);
        lzo_uint size = payload.size();
        ASSERT_EQ(LZO_E_OK, lzo1x_999_compress(sample.bytes.data(), sample.bytes.size(), payload.data(), &size,
                                               work.data()));
        payload.resize(size);
        // liblzo2 delivers the bare stream, so the size header is put in front by hand.
        const Bytes stream = Concat(Le32(static_cast<std::uint32_t>(sample.bytes.size())), payload);
        auto codec = MakeCodec(kPackMethodLzo);
        EXPECT_EQ(static_cast<std::int32_t>(sample.bytes.size()),
                  codec->Decode(stream.data(), static_cast<std::int32_t>(stream.size())));
        EXPECT_EQ(sample.bytes, OutputOf(*codec));
    }
}

TEST(PackCodecLzo, DamagedOrAbsurdStreamsDecodeToNothing) {
    const Bytes data = TextLike(20000, 11);
    auto encoder = MakeCodec(kPackMethodLzo);
    encoder->Encode(data.data(), static_cast<std::int32_t>(data.size()));
    const Bytes good = OutputOf(*encoder);
    const Bytes payload(good.begin() + 4, good.end());

    Bytes flipped = good;
    // Starting at 4 keeps the size header intact, so the damage has to be noticed in the LZO data
    // itself.
    for (std::size_t i = 4; i < flipped.size(); i += 7) flipped[i] ^= 0xA5;

    // The last four cases put a wrong size before an undamaged payload, so the header is the sole
    // reason to refuse them. The upper limits are missed by just one: 256 MiB plus 1, and 256
    // times the payload plus 1.
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"no bytes", {}},
        {"header cut to three bytes", Bytes(good.begin(), good.begin() + 3)},
        {"header only", Bytes(good.begin(), good.begin() + 4)},
        {"stream cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"bytes flipped", flipped},
        {"size too small for the data", Concat(Le32(static_cast<std::uint32_t>(data.size() - 1)), payload)},
        {"negative size", Concat(Le32(0x80000000u), payload)},
        {"size above 256 MiB", Concat(Le32((256u << 20) + 1), payload)},
        {"size beyond what the input can expand to",
         Concat(Le32(static_cast<std::uint32_t>(payload.size() * 256 + 1)), payload)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto codec = MakeCodec(kPackMethodLzo);
        EXPECT_EQ(0, codec->Decode(c.stream.data(), static_cast<std::int32_t>(c.stream.size())));
        // A stream can fail after part of it was decoded; that part must not remain visible as
        // output.
        EXPECT_EQ(0, codec->outputLength);
    }
}

TEST(PackCodecLzo, EncoderBufferHoldsIncompressibleInput) {
    // Random data grows under LZO; the stream must still fit and decode.
    for (std::size_t n : {std::size_t{15}, std::size_t{4096}, std::size_t{1} << 20}) {
        SCOPED_TRACE(n);
        const Bytes data = RandomBytes(n, static_cast<unsigned>(n));
        auto codec = MakeCodec(kPackMethodLzo);
        const std::int32_t packed = codec->Encode(data.data(), static_cast<std::int32_t>(n));
        // The four header bytes come on top of the stream, so the result exceeds n as soon as LZO
        // saves nothing.
        EXPECT_GT(packed, static_cast<std::int32_t>(n));
        EXPECT_LE(codec->outputLength, static_cast<std::int32_t>(codec->output.size()));
        const Bytes stream = OutputOf(*codec);
        EXPECT_EQ(data, LzoUnpack(Bytes(stream.begin() + 4, stream.end()), n));
    }
}

// ---- the own LZ coding

Bytes OwnEncode(const Bytes& input) {
    auto codec = MakeCodec(kPackMethodOwnLz);
    const std::int32_t n = codec->Encode(input.data(), static_cast<std::int32_t>(input.size()));
    // The return value and the field must agree, as callers may use either.
    EXPECT_EQ(n, codec->outputLength);
    return OutputOf(*codec);
}

// Decodes and checks the length that Decode reports against the output.
Bytes OwnDecode(const Bytes& stream, std::int32_t* result = nullptr) {
    auto codec = MakeCodec(kPackMethodOwnLz);
    const std::int32_t n = codec->Decode(stream.data(), static_cast<std::int32_t>(stream.size()));
    EXPECT_EQ(n, codec->outputLength);
    // Tests of damaged streams take the reported length from here; the others compare the bytes
    // alone.
    if (result) *result = n;
    return OutputOf(*codec);
}

// Length 0 is free to mark a literal, because a coded match has a length of at least 2.
struct Token {
    int length;    // 0 for a literal
    int distance;  // the literal's byte for a literal
    bool operator==(const Token&) const = default;
};

// Reads a well-formed own-LZ stream into its tokens, without the end token.
std::vector<Token> Tokens(const Bytes& stream) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < stream.size()) {
        // One flag byte leads up to eight tokens, read from the highest bit down: 0 is a literal,
        // 1 a match or the end.
        const int flags = stream[at++];
        for (int bit = 0x80; bit != 0; bit >>= 1) {
            if ((flags & bit) == 0) {
                // Access through at() throws on a stream that is cut short, so the test fails
                // instead of reading beyond the vector.
                tokens.push_back({0, stream.at(at++)});
                continue;
            }
            const int b1 = stream.at(at++);
            // A first byte of 0 can mean the end because real matches have at least three bytes,
            // which makes the low four bits at least 1.
            if (b1 == 0) {
                EXPECT_EQ(at, stream.size()) << "bytes after the end token";
                return tokens;
            }
            const int b2 = stream.at(at++);
            EXPECT_LT(b2, 128);
            // For example 0x18 and 72 give length 8 + 2 = 10 and distance 1 * 128 + 72 = 200. The
            // largest values are length 17 and distance 15 * 128 + 127 = 2047.
            tokens.push_back({(b1 & 15) + 2, (b1 >> 4) * 128 + b2});
        }
    }
    ADD_FAILURE() << "no end token";
    return tokens;
}

TEST(PackCodecOwnLz, TwentyEqualBytes) {
    const Bytes input(20, 'z');
    // 0x48 is 01001000: literal, match, two literals, end. The match 0F 01 copies 17 bytes from
    // distance 1, reading bytes it has just produced, and 1 + 17 + 2 makes 20. The last two are
    // too few for a match.
    const Bytes expected = {0x48, 'z', 0x0F, 0x01, 'z', 'z', 0x00};
    EXPECT_EQ(expected, OwnEncode(input));
    EXPECT_EQ(input, OwnDecode(expected));
}

TEST(PackCodecOwnLz, MatchAtDistance200) {
    // 200 distinct bytes (25 full batches of literals), then the first ten again.
    Bytes input(200);
    for (int k = 0; k < 200; ++k) input[k] = static_cast<std::uint8_t>(k);
    Bytes expected;
    for (int k = 0; k < 200; ++k) {
        // A new flag byte precedes every eighth literal. As 200 is a multiple of 8, the match
        // opens a batch of its own.
        if (k % 8 == 0) expected.push_back(0x00);
        expected.push_back(static_cast<std::uint8_t>(k));
    }
    for (int k = 0; k < 10; ++k) input.push_back(static_cast<std::uint8_t>(k));
    // match flag and end flag; b1 = distance bits 7..10 (1) and length 10 - 2; b2 = 200 & 0x7F.
    for (std::uint8_t b : {0xC0, 0x18, 72, 0x00}) expected.push_back(b);
    EXPECT_EQ(expected, OwnEncode(input));
    EXPECT_EQ(input, OwnDecode(expected));
}

// The end token needs a flag bit too, and eight literals have used up theirs. A further batch FF
// 00 follows; the decoder also takes 80 00 there, as a later test shows.
TEST(PackCodecOwnLz, FullLastBatchIsFollowedByItsOwnEndBatch) {
    for (int n : {8, 16}) {
        SCOPED_TRACE(n);
        Bytes input;
        Bytes expected;
        for (int k = 0; k < n; ++k) {
            if (k % 8 == 0) expected.push_back(0x00);
            input.push_back(static_cast<std::uint8_t>(100 + k));
            expected.push_back(static_cast<std::uint8_t>(100 + k));
        }
        expected.push_back(0xFF);
        expected.push_back(0x00);
        EXPECT_EQ(expected, OwnEncode(input));
        EXPECT_EQ(input, OwnDecode(expected));
    }
}

TEST(PackCodecOwnLz, ShortInputs) {
    // The end flag moves one bit down per literal: 0x80, 0x40, 0x20. Two equal bytes stay literals
    // since a match needs three.
    const struct {
        Bytes input;
        Bytes stream;
    } cases[] = {
        {{}, {0x80, 0x00}},
        {{7}, {0x40, 7, 0x00}},
        {{7, 7}, {0x20, 7, 7, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stream, OwnEncode(c.input));
        EXPECT_EQ(c.input, OwnDecode(c.stream));
    }
}

TEST(PackCodecOwnLz, EqualMatchesKeepTheNearerOne) {
    const std::string text = "abcXabcYabc";
    const std::vector<Token> tokens = Tokens(OwnEncode(Bytes(text.begin(), text.end())));
    ASSERT_FALSE(tokens.empty());
    // "abc" at offset 8 matches with length 3 at offsets 4 and 0, thus at distances 4 and 8.
    EXPECT_EQ((Token{3, 4}), tokens.back());
}

TEST(PackCodecOwnLz, FindsAMatchOlderThanSixteenBucketEntries) {
    // Twenty later "ab" pairs fill the bucket of "ab" with short candidates;
    // only the scan of the whole window still finds the long first one.
    const std::string head = "abcdefghijklmnopq";
    std::string text = head;
    // Each of these pairs is followed by a capital letter, so as a candidate for the head it
    // matches two bytes and no more.
    for (int k = 0; k < 20; ++k) text += std::string("ab") + static_cast<char>('A' + k);
    text += head;
    const std::vector<Token> tokens = Tokens(OwnEncode(Bytes(text.begin(), text.end())));
    ASSERT_FALSE(tokens.empty());
    // The text has 17 + 60 + 17 = 94 bytes, so the match must reach back 77, at the full length of
    // 17.
    EXPECT_EQ((Token{17, static_cast<int>(text.size() - head.size())}), tokens.back());
}

TEST(PackCodecOwnLz, RoundTripsAndKeepsTheStreamRules) {
    std::vector<Sample> samples = Samples();
    for (unsigned seed = 20; seed < 40; ++seed) {
        // Small alphabets make many matches of every length and distance.
        std::mt19937 random(seed);
        // Lengths up to 6000 go well beyond the 2048 bytes of history, so its ring wraps around in
        // the longer samples.
        Bytes bytes(1 + random() % 6000);
        const unsigned alphabet = 1 + random() % 8;
        for (auto& b : bytes) b = static_cast<std::uint8_t>('a' + random() % alphabet);
        samples.push_back({"small alphabet", bytes});
    }
    for (const Sample& sample : samples) {
        SCOPED_TRACE(std::string(sample.name) + " of " + std::to_string(sample.bytes.size()));
        const Bytes stream = OwnEncode(sample.bytes);
        EXPECT_EQ(sample.bytes, OwnDecode(stream));
        for (const Token& token : Tokens(stream)) {
            if (token.length == 0) continue;
            // A match of two bytes at a distance below 128 would have 0 as its first byte and be
            // read as the end token.
            EXPECT_GE(token.length, 3);
            EXPECT_GE(token.distance, 1);
            EXPECT_LE(token.distance, 2047);
        }
    }
}

TEST(PackCodecOwnLz, DamagedStreamsDecodeToNothing) {
    // Flag 0x40 means one literal, then a match. The pair 01 02 asks for distance 2 when just one
    // byte is out, and 0x80 asks for a match when none is.
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"no bytes", {}},
        {"flag byte only", {0x00}},
        {"literals without end token", {0x00, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"batch cut inside", {0x00, 1, 2, 3}},
        {"match cut after its first byte", {0x40, 'a', 0x11}},
        {"distance 0", {0x40, 'a', 0x01, 0x00, 0x00}},
        {"distance before the first byte", {0x40, 'a', 0x01, 0x02, 0x00}},
        {"match as first token", {0x80, 0x01, 0x01, 0x00}},
        {"second match byte with bit 7", {0x60, 'a', 0x01, 0x81, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 proves that the 0 was reported by Decode.
        std::int32_t result = -1;
        OwnDecode(c.stream, &result);
        EXPECT_EQ(0, result);
    }
}

TEST(PackCodecOwnLz, DecoderReachesBackOnlyIntoItsOwnOutput) {
    // The history of an earlier decode stays in the codec; a new stream must not see it.
    auto codec = MakeCodec(kPackMethodOwnLz);
    const Bytes first = {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 0x00};
    ASSERT_EQ(8, codec->Decode(first.data(), static_cast<std::int32_t>(first.size())));
    // Length 3 at distance 4 as the first token. The eight bytes of the first decode are still in
    // the history and could serve it, so the check must count the bytes of the current output.
    const Bytes reachesBack = {0x80, 0x01, 0x04, 0x00};
    EXPECT_EQ(0, codec->Decode(reachesBack.data(), static_cast<std::int32_t>(reachesBack.size())));
}

TEST(PackCodecOwnLz, OutputGrowsIn1KSteps) {
    auto codec = MakeCodec(kPackMethodOwnLz);
    // The last of the 1025 pushes is the one that no longer fits the first step: the buffer stays
    // at 1024 + 8 bytes up to the 1024th byte and then becomes 2048 + 8.
    for (int k = 0; k < 1025; ++k) {
        codec->PushByte(static_cast<std::uint8_t>(k * 7));
        if (k == 0 || k == 1023) {
            EXPECT_EQ(1032u, codec->output.size()) << k;
        }
    }
    EXPECT_EQ(2056u, codec->output.size());
    EXPECT_EQ(1025, codec->outputLength);
    // Growing the buffer must keep what was already in it.
    for (int k = 0; k < 1025; ++k) ASSERT_EQ(static_cast<std::uint8_t>(k * 7), codec->output[k]) << k;
    // The history ring holds the last 2048 bytes; 1025 bytes in, it points past them.
    EXPECT_EQ(1025, codec->historyPosition);
    EXPECT_EQ(static_cast<std::uint8_t>(1024 * 7), codec->history[1024]);
}

TEST(PackCodecOwnLz, TakeOutputLeavesTheCodecEmpty) {
    auto codec = MakeCodec(kPackMethodOwnLz);
    for (std::uint8_t b : {1, 2, 3}) codec->PushByte(b);
    // The taken bytes are cut to the three that were pushed, without the spare room of the buffer.
    EXPECT_EQ((Bytes{1, 2, 3}), codec->TakeOutput());
    EXPECT_EQ(0, codec->outputLength);
    EXPECT_TRUE(codec->output.empty());
}

}  // namespace
