// DATA blocks: constant lists of numbers and texts that READ takes item by item.
//
// A program's DATA list is a static RtDataBlock over a static table of items.
// RESTORE makes a block current and starts it again; each READ takes the next
// item of the current block. Reading with no current block, or past its last
// item, is error 20 and ends the program.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

struct RtDataItem {
    RtNumber value;    // the item's number; unused for a text item
    const char* text;  // the item's text; null for a number item
};

struct RtDataBlock {
    const RtDataItem* items;
    std::int32_t count;
    std::int32_t position;  // index of the next item to read
};

// The block that reads take their items from; null until the first RestoreData.
extern RtDataBlock* CurrentDataBlock;

// Starts block at its first item and makes it current; returns it.
RtDataBlock& RestoreData(RtDataBlock& block);
// A text item as a copy of its text, a number item as its number's text.
void ReadDataText(RtString& out);
// A number item as its value, a text item as the number atof reads from it.
void ReadDataNumber(RtNumber& out);
// What ReadDataNumber gives, truncated toward zero.
void ReadDataInteger(RtInteger& out);
