// Reading the items of the current DATA block.
#include "runtime/DataBlocks.h"

#include <cstdlib>

#include "runtime/RuntimeError.h"
#include "runtime/NumberConversion.h"

RtDataBlock* CurrentDataBlock = nullptr;

namespace {

// The next item of the current block; error 20 when there is none.
const RtDataItem& TakeItem() {
    RtDataBlock* block = CurrentDataBlock;
    if (block == nullptr || block->position >= block->count) FailRuntime(kErrorOutOfData);
    return block->items[block->position++];
}

RtNumber ItemNumber(const RtDataItem& item) {
    return item.text == nullptr ? item.value : static_cast<RtNumber>(std::atof(item.text));
}

}  // namespace

RtDataBlock& RestoreData(RtDataBlock& block) {
    block.position = 0;
    CurrentDataBlock = &block;
    return block;
}

void ReadDataText(RtString& out) {
    const RtDataItem& item = TakeItem();
    if (item.text != nullptr) {
        out.Assign(item.text);
    } else {
        RtString text(item.value);
        out.Swap(text);
    }
}

void ReadDataNumber(RtNumber& out) { out = ItemNumber(TakeItem()); }

void ReadDataInteger(RtInteger& out) { out = TruncateToInteger(ItemNumber(TakeItem())); }
