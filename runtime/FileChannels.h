// The eight numbered file channels and their commands.
//
// A channel number is taken as unsigned: anything outside 0 to 7, negatives
// included, raises error 7 and ends the program. A read that cannot deliver
// its data, and a write without a disk handle or that writes short, raise
// error 3 and end the program. Multi-byte values are little-endian.
#pragma once

#include "runtime/RtFile.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

constexpr int kFileChannelCount = 8;

extern RtFile FileChannels[kFileChannelCount];

// The game's quit hook, called by CloseAllChannels; the game unit defines it.
void GameQuitHook();

// Mode above 0 reads (through the general pack resolver), 0 writes a new file,
// below 0 appends. 1 when open; 0 with error 3 (the program goes on) when not.
RtInteger OpenFileChannel(RtInteger channel, const RtString& name, RtInteger mode);
// Sets the error code to 0 and closes the channel; error 3 (the program goes
// on) when the system reports at the close that written bytes did not reach
// the file.
void CloseFileChannel(RtInteger channel);
// The lowest channel that holds no file (disk or memory); -1 when none.
RtInteger FindFreeChannel();
// 1 when size is not greater than position.
RtInteger IsChannelAtEnd(RtInteger channel);
RtInteger GetChannelPosition(RtInteger channel);
// Mode below 0 from the end, above 0 from the position, 0 from the start.
void SeekChannel(RtInteger channel, RtInteger offset, RtInteger mode);

// A memory file that has fewer bytes left than a value needs gives the bytes
// that remain; the missing ones read as 0.
void ReadChannelInt8(RtInteger channel, RtInteger& value);
void ReadChannelUInt8(RtInteger channel, RtInteger& value);
void ReadChannelInt16(RtInteger channel, RtInteger& value);
void ReadChannelUInt16(RtInteger channel, RtInteger& value);
void ReadChannelInt32(RtInteger channel, RtInteger& value);
void ReadChannelUInt32(RtInteger channel, RtInteger& value);
void ReadChannelDouble(RtInteger channel, RtNumber& value);
void ReadChannelFloat(RtInteger channel, RtNumber& value);
// A text of length exactly count (bytes that did not come are 0); a count of
// 0 or less gives the empty text and looks at nothing else.
void ReadChannelBlock(RtInteger channel, RtString& text, RtInteger count);
// One line of at most 1024 bytes (ReadFileLine); none left ends the program.
void ReadChannelLine(RtInteger channel, RtString& text);
void ReadChannelLineNumber(RtInteger channel, RtNumber& value);
void ReadChannelLineInteger(RtInteger channel, RtInteger& value);

// The signed and unsigned writes of one width write the same low bytes.
void WriteChannelInt8(RtInteger channel, RtInteger value);
void WriteChannelUInt8(RtInteger channel, RtInteger value);
void WriteChannelInt16(RtInteger channel, RtInteger value);
void WriteChannelUInt16(RtInteger channel, RtInteger value);
void WriteChannelInt32(RtInteger channel, RtInteger value);
void WriteChannelUInt32(RtInteger channel, RtInteger value);
void WriteChannelDouble(RtInteger channel, RtNumber value);
// The value narrowed to a 4-byte float.
void WriteChannelFloat(RtInteger channel, RtNumber value);
// The text's bytes (its stored length), no terminator.
void WriteChannelText(RtInteger channel, const RtString& text);
// The text's bytes, then "\r\n".
void WriteChannelLine(RtInteger channel, const RtString& text);
// The number's text, then "\r\n".
void WriteChannelNumberLine(RtInteger channel, RtNumber value);
void WriteChannelIntegerLine(RtInteger channel, RtInteger value);

// Closes all eight channels, then calls GameQuitHook; the engine shutdown calls it.
void CloseAllChannels();
