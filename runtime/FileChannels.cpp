// The file channel commands over the eight RtFile objects.
#include "runtime/FileChannels.h"

#include <bit>
#include <cstring>

#include "runtime/FileSync.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"

namespace {

// The runtime's code for a channel number outside 0 to 7.
constexpr RtErrorCode kErrorBadChannel = kErrorOutOfMemory;

// The unsigned cast turns -1 into 4294967295, so one comparison refuses both negatives and numbers
// above 7. FailRuntime ends the program, so the array is not indexed with a bad number.
RtFile& Channel(RtInteger channel) {
    if (static_cast<std::uint32_t>(channel) >= kFileChannelCount) FailRuntime(kErrorBadChannel);
    return FileChannels[channel];
}

// Builds the value from the highest byte down, which makes the result independent of the machine's
// byte order: 34 12 gives 0x12, then 0x1200 | 0x34 = 0x1234. The array starts as zeros so that
// bytes a memory file cannot supply count as 0.
template <int Bytes>
std::uint64_t ReadLittleEndian(RtInteger channel) {
    RtFile& file = Channel(channel);
    std::uint8_t bytes[Bytes] = {};
    if (!file.Read(bytes, Bytes)) FailRuntime(kErrorNoSuchFile);
    std::uint64_t value = 0;
    for (int i = Bytes - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

void WriteBytes(RtInteger channel, const void* source, std::uint32_t count) {
    RtFile& file = Channel(channel);
    if (!file.Write(source, static_cast<std::int32_t>(count))) FailRuntime(kErrorNoSuchFile);
}

// Byte i takes bits 8i to 8i + 7, lowest first, and higher bits of the value are dropped: -2 in
// two bytes is FE FF.
template <int Bytes>
void WriteLittleEndian(RtInteger channel, std::uint64_t value) {
    std::uint8_t bytes[Bytes];
    for (int i = 0; i < Bytes; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    WriteBytes(channel, bytes, Bytes);
}

// Takes the text by value: the line end is added to a copy, and text and line end go out in one
// write.
void WriteTextLine(RtInteger channel, RtString text) {
    text += "\r\n";
    WriteBytes(channel, text.buf, text.length);
}

// A resolver result of 0 records error 3 but does not end the attempt; whether the resolved name
// opens decides the return value.
bool OpenChannelFile(RtFile& file, const RtString& name, RtInteger mode) {
    if (!FitsPathLimit(name.buf)) return false;
    if (mode == 0) return file.OpenWrite(name.buf);
    if (mode < 0) return file.OpenAppend(name.buf);
    char resolved[kPackPathBytes];
    if (ResolveDataFile(name.buf, resolved) == 0) SetRuntimeError(kErrorNoSuchFile);
    return file.OpenRead(resolved);
}

}  // namespace

// The channel's former file is closed before the new name is tried, so a failed open does not
// bring it back.
RtInteger OpenFileChannel(RtInteger channel, const RtString& name, RtInteger mode) {
    ClearRuntimeError();
    RtFile& file = Channel(channel);
    file.Close();
    if (OpenChannelFile(file, name, mode)) return 1;
    SetRuntimeError(kErrorNoSuchFile);
    return 0;
}

// The sync step comes after the close and runs for every channel closed here, even one that was
// only read or whose close failed.
void CloseFileChannel(RtInteger channel) {
    ClearRuntimeError();
    if (!Channel(channel).Close()) SetRuntimeError(kErrorNoSuchFile);
    SyncWrittenFiles();
}

// Nothing is reserved: two calls without an open between them give the same number.
RtInteger FindFreeChannel() {
    for (RtInteger channel = 0; channel < kFileChannelCount; ++channel) {
        if (!FileChannels[channel].IsOpen()) return channel;
    }
    return -1;
}

// A position beyond the end counts as the end too, and an empty file is at its end at once.
RtInteger IsChannelAtEnd(RtInteger channel) {
    const RtFile& file = Channel(channel);
    return file.size <= file.position ? 1 : 0;
}

RtInteger GetChannelPosition(RtInteger channel) { return Channel(channel).position; }

void SeekChannel(RtInteger channel, RtInteger offset, RtInteger mode) {
    const SeekOrigin origin = mode < 0 ? SeekOrigin::End : mode > 0 ? SeekOrigin::Current : SeekOrigin::Start;
    Channel(channel).Seek(offset, origin);
}

// The narrowing cast carries the sign: byte FF gives -1 here and 255 in ReadChannelUInt8.
void ReadChannelInt8(RtInteger channel, RtInteger& value) {
    value = static_cast<std::int8_t>(ReadLittleEndian<1>(channel));
}

void ReadChannelUInt8(RtInteger channel, RtInteger& value) {
    value = static_cast<std::uint8_t>(ReadLittleEndian<1>(channel));
}

// Bytes FE FF give -2 here and 65534 in ReadChannelUInt16.
void ReadChannelInt16(RtInteger channel, RtInteger& value) {
    value = static_cast<std::int16_t>(ReadLittleEndian<2>(channel));
}

void ReadChannelUInt16(RtInteger channel, RtInteger& value) {
    value = static_cast<std::uint16_t>(ReadLittleEndian<2>(channel));
}

void ReadChannelInt32(RtInteger channel, RtInteger& value) {
    value = static_cast<std::int32_t>(ReadLittleEndian<4>(channel));
}

// Shares the signed read, so values from 2^31 up arrive as negative numbers: FF FF FF FF gives -1.
void ReadChannelUInt32(RtInteger channel, RtInteger& value) { ReadChannelInt32(channel, value); }

// bit_cast reinterprets the eight bytes as a double; only the outer cast converts the number to
// RtNumber.
void ReadChannelDouble(RtInteger channel, RtNumber& value) {
    value = static_cast<RtNumber>(std::bit_cast<double>(ReadLittleEndian<8>(channel)));
}

void ReadChannelFloat(RtInteger channel, RtNumber& value) {
    value = std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian<4>(channel)));
}

// The count is tested before the channel, so a count of 0 does not raise the bad channel error.
void ReadChannelBlock(RtInteger channel, RtString& text, RtInteger count) {
    if (count <= 0) {
        text.Clear();
        return;
    }
    RtFile& file = Channel(channel);
    const std::uint32_t n = static_cast<std::uint32_t>(count);
    text.Reserve(n, false);
    // Clears the count bytes and the terminator after them, so a short read from a memory file
    // leaves zeros instead of old text. Reserve therefore has to provide n + 1 bytes.
    std::memset(text.buf, 0, n + 1);
    if (!file.Read(text.buf, count)) FailRuntime(kErrorNoSuchFile);
    text.length = n;
}

void ReadChannelLine(RtInteger channel, RtString& text) {
    if (!ReadFileLine(Channel(channel), text)) FailRuntime(kErrorNoSuchFile);
}

// ReadChannelLine ends the program when no line is left, so value is only set from a line that was
// really read.
void ReadChannelLineNumber(RtInteger channel, RtNumber& value) {
    RtString line;
    ReadChannelLine(channel, line);
    value = line.ToNumber();
}

void ReadChannelLineInteger(RtInteger channel, RtInteger& value) {
    RtString line;
    ReadChannelLine(channel, line);
    value = line.ToInteger();
}

// The range is not checked; only the low byte is kept: 300 is written as 2C and reads back as 44.
void WriteChannelInt8(RtInteger channel, RtInteger value) {
    WriteLittleEndian<1>(channel, static_cast<std::uint32_t>(value));
}

void WriteChannelUInt8(RtInteger channel, RtInteger value) { WriteChannelInt8(channel, value); }

void WriteChannelInt16(RtInteger channel, RtInteger value) {
    WriteLittleEndian<2>(channel, static_cast<std::uint32_t>(value));
}

void WriteChannelUInt16(RtInteger channel, RtInteger value) { WriteChannelInt16(channel, value); }

void WriteChannelInt32(RtInteger channel, RtInteger value) {
    WriteLittleEndian<4>(channel, static_cast<std::uint32_t>(value));
}

void WriteChannelUInt32(RtInteger channel, RtInteger value) { WriteChannelInt32(channel, value); }

// The cast fixes the file format at eight bytes, whatever the width of RtNumber.
void WriteChannelDouble(RtInteger channel, RtNumber value) {
    WriteLittleEndian<8>(channel, std::bit_cast<std::uint64_t>(static_cast<double>(value)));
}

void WriteChannelFloat(RtInteger channel, RtNumber value) {
    WriteLittleEndian<4>(channel, std::bit_cast<std::uint32_t>(static_cast<float>(value)));
}

// No length is stored with the text, so a reader must know the count to pass to ReadChannelBlock.
void WriteChannelText(RtInteger channel, const RtString& text) { WriteBytes(channel, text.buf, text.length); }

void WriteChannelLine(RtInteger channel, const RtString& text) { WriteTextLine(channel, text); }

void WriteChannelNumberLine(RtInteger channel, RtNumber value) { WriteTextLine(channel, RtString(value)); }

void WriteChannelIntegerLine(RtInteger channel, RtInteger value) { WriteTextLine(channel, RtString(value)); }

// The hook runs last, when the files the game left open have already been closed.
void CloseAllChannels() {
    for (RtFile& file : FileChannels) file.Close();
    GameQuitHook();
}
