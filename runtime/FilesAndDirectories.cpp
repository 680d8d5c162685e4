// Files and directories by name: length, existence, deletion, copying,
// directories, the working directory, wildcards and the sorted listing.
#include "runtime/FilesAndDirectories.h"

#include <algorithm>
#include <cstring>

#include "runtime/DirectoryOps.h"
#include "runtime/GrowArray.h"
#include "runtime/RtFile.h"
#include "runtime/RuntimeError.h"
#include "runtime/StringCommands.h"

namespace {

constexpr std::int32_t kCopyBlockBytes = 4096;

// Only the ASCII letters change ('A' 65 becomes 'a' 97). Bytes above 127 stay as they are, so
// matching and sorting do not depend on the locale.
unsigned char FoldLetter(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool SameCharacter(char pattern, char name) {
    return FoldLetter(static_cast<unsigned char>(pattern)) == FoldLetter(static_cast<unsigned char>(name));
}

// Copies the source's length in blocks; false when a block does not come or go in full.
bool CopyBlocks(RtFile& source, RtFile& destination) {
    std::uint8_t block[kCopyBlockBytes];
    // The size is taken once at the start: 10000 bytes go as 4096, 4096 and 1808.
    for (std::int32_t left = source.size; left > 0;) {
        const std::int32_t count = std::min(left, kCopyBlockBytes);
        const std::int32_t before = source.position;
        // Read can succeed with fewer bytes when a memory file runs out, so the distance the
        // position moved is checked as well.
        if (!source.Read(block, count) || source.position - before != count) return false;
        if (!destination.Write(block, count)) return false;
        left -= count;
    }
    return true;
}

// The two lists of a directory listing as it is read.
struct Listing {
    // Borrowed from the caller's text, which must outlive the listing.
    const char* pattern;
    GrowArray<RtString> directories{128, 512};
    GrowArray<RtString> files{128, 512};
};

// The visitor for DiskListWorkingDir; context is the Listing. The pattern is applied to files
// only, so directories are kept whatever their names.
void AddEntry(void* context, const char* name, bool isDirectory) {
    Listing& listing = *static_cast<Listing*>(context);
    if (isDirectory) {
        listing.directories.Append(RtString(name));
    } else if (MatchWildcard(listing.pattern, name)) {
        listing.files.Append(RtString(name));
    }
}

// SortStrings takes a pointer to the last element, not one past it. The count test keeps an empty
// array from forming a pointer before its start.
void SortNames(GrowArray<RtString>& names) {
    if (names.count > 1) SortStrings(names.data, names.data + names.count - 1, CompareNamesNoCase);
}

}  // namespace

RtInteger GetFileLength(const RtString& name) {
    ClearRuntimeError();
    RtFile file;
    if (!file.OpenRead(name.buf)) {
        SetRuntimeError(kErrorNoSuchFile);
        return 0;
    }
    return file.size;
}

RtInteger DoesFileExist(const RtString& name) {
    RtFile file;
    return file.OpenRead(name.buf) ? 1 : 0;
}

// The limit is tested first because the Disk functions expect names that fit it; the other
// commands here that call them with a caller's path follow the same order.
RtInteger IsDirectory(const RtString& path) { return FitsPathLimit(path.buf) && DiskIsDirectory(path.buf) ? 1 : 0; }

RtInteger DeleteDiskFile(const RtString& name) { return FitsPathLimit(name.buf) && DiskDeleteFile(name.buf) ? 1 : 0; }

RtInteger ReplaceDiskFile(const RtString& source, const RtString& destination) {
    return FitsPathLimit(source.buf) && FitsPathLimit(destination.buf) && DiskReplaceFile(source.buf, destination.buf)
               ? 1
               : 0;
}

RtInteger MakeDirectory(const RtString& path) {
    return FitsPathLimit(path.buf) && DiskMakeDirectory(path.buf) ? 1 : 0;
}

void CopyDiskFile(const RtString& source, const RtString& destination) {
    RtFile from;
    RtFile to;
    // The source is opened first, so a missing source leaves an existing destination untouched.
    if (!from.OpenRead(source.buf) || !to.OpenWrite(destination.buf)) {
        SetRuntimeError(kErrorNoSuchFile);
        return;
    }
    const bool copied = CopyBlocks(from, to);
    // A copy whose last bytes the system did not take at the close is no copy either.
    if (!to.Close() || !copied) DiskDeleteFile(destination.buf);
}

// Separators are converted before the last character is tested, so "C:\" becomes "C:/" without a
// second slash, while "C:\Games" becomes "C:/Games/". The result is empty when the directory
// cannot be had.
RtString GetWorkingDir() {
    char directory[kMaxPathBytes + 1];
    if (!DiskGetWorkingDir(directory, sizeof directory)) return RtString();
    RtString text(directory);
    ConvertToSlashes(text);
    if (text.length == 0 || text.buf[text.length - 1] != '/') text += "/";
    return text;
}

RtNumber SetWorkingDir(const RtString& path) {
    ClearRuntimeError();
    if (FitsPathLimit(path.buf) && DiskSetWorkingDir(path.buf)) return 1;
    SetRuntimeError(kErrorNoSuchFile);
    return 0;
}

void ConvertToSlashes(RtString& text) { std::replace(text.buf, text.buf + text.length, '\\', '/'); }

// Walks both texts once and, on a mismatch, goes back only to the last '*', letting it swallow one
// more character. With "a*b" and "acbb" the star first takes nothing, then "c", then "cb", after
// which the final 'b' ends both texts. The test for "*.*" comes first because the general rule
// would demand a dot and miss "README".
int MatchWildcard(const char* pattern, const char* name) {
    if (std::strcmp(pattern, "*.*") == 0) return 1;
    const char* star = nullptr;       // the pattern just after the last '*'
    const char* starName = nullptr;   // the name where that '*' stopped swallowing
    while (*name != '\0') {
        if (*pattern == '*') {
            while (*pattern == '*') ++pattern;
            // A new star replaces the earlier one: the earlier part already matched as early as
            // possible, which leaves the most name for the rest.
            star = pattern;
            starName = name;
        } else if (*pattern == '?' ? *name != '.' : *pattern != '\0' && SameCharacter(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star;
            name = ++starName;
        } else {
            return 0;
        }
    }
    while (*pattern == '*') ++pattern;
    // Only stars may be left over when the name ends: "save*" matches "save", but "save?" does
    // not.
    return *pattern == '\0' ? 1 : 0;
}

// The loop needs no end test for the second text, since its terminator differs from any character
// still left in the first. "Ab" against "abc" gives 0 - 99 = -99, so the shorter name sorts first.
RtNumber CompareNamesNoCase(const RtString& first, const RtString& second) {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(first.buf);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(second.buf);
    while (*a != '\0' && FoldLetter(*a) == FoldLetter(*b)) {
        ++a;
        ++b;
    }
    return static_cast<RtNumber>(FoldLetter(*a) - FoldLetter(*b));
}

RtNumber GetFileList(const RtString& pattern, RtArray<RtString>& list) {
    Listing listing{pattern.buf};
    if (!DiskListWorkingDir(AddEntry, &listing)) {
        list.Dim(0, 0, 0, 0);
        return 0;
    }
    SortNames(listing.directories);
    SortNames(listing.files);
    const std::int32_t directories = listing.directories.count;
    const std::int32_t files = listing.files.count;
    list.Dim(directories + files, 0, 0, 0);
    // Swap hands the strings over without copying them; the listing is discarded afterwards.
    for (std::int32_t i = 0; i < directories; ++i) list.data[i].Swap(listing.directories[i]);
    for (std::int32_t i = 0; i < files; ++i) list.data[directories + i].Swap(listing.files[i]);
    // 3 files and 2 directories give 131075. The double constant keeps the product from
    // overflowing 32 bits.
    return static_cast<RtNumber>(files + 65536.0 * directories);
}
