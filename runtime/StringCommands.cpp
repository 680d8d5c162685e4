// The text commands: substrings, search and replace, case, splitting, character
// codes, hexadecimal text and the sort of a range of texts.
#include "runtime/StringCommands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const char* OrEmpty(const char* literal) { return literal != nullptr ? literal : ""; }

RtInteger FindIn(const char* text, const char* find, RtInteger start) {
    if (start < 0) return -1;
    text = OrEmpty(text);
    for (RtInteger k = 0; k < start; ++k) {
        if (text[k] == 0) return -1;
    }
    const char* found = std::strstr(text + start, OrEmpty(find));
    return found != nullptr ? static_cast<RtInteger>(found - text) : -1;
}

bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// -1, 0 or 1: the compare function's answer truncated toward zero (NaN is 0).
int SignOfAnswer(RtNumber answer) { return (answer >= 1) - (answer <= -1); }

class TextSorter {
public:
    TextSorter(RtString* base, RtStringCompare compare) : base_(base), compare_(compare) {}

    // Quicksort of [first, last] with the last slot as pivot, read afresh at
    // every comparison. i and j are held inside the range, so a compare function
    // that answers inconsistently cannot move them out; the smaller part is
    // sorted first by recursion and the larger one by the loop, which keeps the
    // depth logarithmic and gives the same order as sorting left part first.
    void Sort(std::ptrdiff_t first, std::ptrdiff_t last) {
        while (first < last) {
            const RtString& pivot = base_[last];
            std::ptrdiff_t i = first;
            std::ptrdiff_t j = last;
            do {
                while (i < last && Compare(base_[i], pivot) < 0) ++i;
                while (j > first && Compare(base_[j], pivot) > 0) --j;
                if (i <= j) {
                    base_[i].Swap(base_[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - first < last - i) {
                Sort(first, j);
                first = i;
            } else {
                Sort(i, last);
                last = j;
            }
        }
    }

private:
    int Compare(const RtString& a, const RtString& b) const {
        if (compare_ != nullptr) return SignOfAnswer(compare_(a, b));
        const int order = std::strcmp(a.buf, b.buf);
        return (order > 0) - (order < 0);
    }

    RtString* base_;
    RtStringCompare compare_;
};

}  // namespace

RtString GetSubstring(const RtString& text, RtInteger start, RtInteger count) {
    RtString result;
    const std::int64_t length = text.length;
    std::int64_t n = count < 0 ? length : count;
    if (start + n > length) n = length - start;
    if (start >= 0 && start < length && n > 0) {
        result.Reserve(static_cast<std::uint32_t>(n + 1), false);
        std::memcpy(result.buf, text.buf + start, static_cast<std::size_t>(n));
        result.buf[n] = 0;
        result.length = static_cast<std::uint32_t>(n);
    }
    return result;
}

RtInteger FindText(const RtString& text, const RtString& find, RtInteger start) {
    return FindIn(text.buf, find.buf, start);
}

RtInteger FindText(const RtString& text, const char* find, RtInteger start) { return FindIn(text.buf, find, start); }

RtInteger FindText(const char* text, const RtString& find, RtInteger start) { return FindIn(text, find.buf, start); }

RtInteger FindText(const char* text, const char* find, RtInteger start) { return FindIn(text, find, start); }

RtInteger FindText(RtLiteral text, RtLiteral find, RtInteger start) { return FindIn(text.text, find.text, start); }

RtString ReplaceText(const RtString& text, const RtString& find, const RtString& replacement) {
    RtString result(text);
    // A find that is empty up to its first zero byte would be found at every
    // position without consuming anything.
    if (find.buf[0] == 0) return result;
    const std::int64_t findLength = find.length;
    const std::int64_t replacementLength = replacement.length;
    RtInteger position = 0;
    for (;;) {
        const RtInteger at = FindText(result, find, position);
        if (at < 0) return result;
        const std::int64_t end = at + findLength;
        if (findLength == replacementLength && end <= result.length) {
            std::memcpy(result.buf + at, replacement.buf, static_cast<std::size_t>(replacementLength));
            position = static_cast<RtInteger>(end);
        } else {
            RtString joined = GetSubstring(result, 0, at);
            joined += replacement;
            joined += GetSubstring(result, static_cast<RtInteger>(std::min<std::int64_t>(end, result.length)), -1);
            result.Swap(joined);
            position = static_cast<RtInteger>(at + replacementLength);
        }
    }
}

void RtString::MakeUpper() {
    for (std::uint32_t k = 0; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(buf[k]);
        if (IsLower(c)) buf[k] = static_cast<char>(c - 'a' + 'A');
    }
}

void RtString::MakeLower() {
    for (std::uint32_t k = 0; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(buf[k]);
        if (IsUpper(c)) buf[k] = static_cast<char>(c - 'A' + 'a');
    }
}

RtString ToUpperCase(const RtString& text) {
    RtString result(text);
    result.MakeUpper();
    return result;
}

RtString ToLowerCase(const RtString& text) {
    RtString result(text);
    result.MakeLower();
    return result;
}

const char* FindFirstOf(const char* text, const char* set) {
    return text != nullptr ? std::strpbrk(text, OrEmpty(set)) : nullptr;
}

const char* FindFirstNotOf(const char* text, const char* set) {
    if (text == nullptr) return nullptr;
    text += std::strspn(text, OrEmpty(set));
    return *text != 0 ? text : nullptr;
}

RtInteger SplitText(const RtString& source, RtArray<RtString>& items, const RtString& delimiters) {
    // The source may be an element of items, whose storage the appends replace.
    const RtString text(source);
    items.Redim(0, 0, 0, 0);
    bool isDelimiter[256] = {};
    for (const char* d = delimiters.buf; *d != 0; ++d) isDelimiter[static_cast<unsigned char>(*d)] = true;
    const auto delimiterAt = [&](std::uint32_t k) { return isDelimiter[static_cast<unsigned char>(text.buf[k])]; };
    std::uint32_t position = 0;
    while (position < text.length) {
        if (delimiterAt(position)) {
            ++position;
            continue;
        }
        std::uint32_t end = position;
        while (end < text.length && !delimiterAt(end)) ++end;
        if (end < text.length) {
            items.Append(GetSubstring(text, static_cast<RtInteger>(position), static_cast<RtInteger>(end - position)));
        } else {
            // The last item ends at its first zero byte; one that ends there
            // at once is empty and is not stored.
            const RtString item(text.buf + position);
            if (item.length > 0) items.Append(item);
        }
        position = end;
    }
    return items.DimensionSize(0);
}

RtInteger GetCharCode(const RtString& text) { return static_cast<unsigned char>(text.buf[0]); }

RtString CharToString(RtInteger code) {
    static RtString single("x");
    single.buf[0] = static_cast<char>(code & 0xFF);
    return single;
}

RtString BytesToHex(const void* bytes, RtInteger count) {
    static const char kDigits[] = "0123456789ABCDEF";
    RtString result;
    if (count <= 0) return result;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const std::uint32_t digits = 2u * static_cast<std::uint32_t>(count);
    result.Reserve(digits, false);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(count); ++k) {
        result.buf[2 * k] = kDigits[in[k] >> 4];
        result.buf[2 * k + 1] = kDigits[in[k] & 0x0F];
    }
    result.buf[digits] = 0;
    result.length = digits;
    return result;
}

void SortStrings(RtString* first, RtString* last, RtStringCompare compare) {
    if (first == nullptr || last == nullptr) return;
    TextSorter(first, compare).Sort(0, last - first);
}
