// The handhelds' folder for extracted files ("/mnt/sd/" below the console root
// directory, QVX_CONSOLE_ROOT; unset or empty: the real root) and their
// exclusive creation; names matched to disk files ignoring case.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/FileWriteReport.h"
#include "runtime/PathIgnoringCase.h"
#include "runtime/RtPackResolver.h"

static_assert(kCasePathBytes == kPackPathBytes, "a matched name must fit the resolver's buffer");

void MatchDiskFileName(char* name) {
    char found[kCasePathBytes];
    // A match differs from name only in letter case, so it has the same length and fits where name
    // stood.
    if (FindPathIgnoringCase(name, found)) std::strcpy(name, found);
}

bool GetPackTempFolder(char (&folder)[kPackPathBytes]) {
    const char* root = std::getenv("QVX_CONSOLE_ROOT");
    if (root == nullptr) root = "";
    // Trailing slashes are dropped because the format brings its own: "/data//" gives
    // "/data/mnt/sd/", and "/" gives "/mnt/sd/".
    std::size_t length = std::strlen(root);
    while (length > 0 && root[length - 1] == '/') --length;
    if (length >= kPackPathBytes) return false;
    const int written = std::snprintf(folder, kPackPathBytes, "%.*s/mnt/sd/", static_cast<int>(length), root);
    // snprintf returns the length the whole text needs, so a result of kPackPathBytes or more
    // means the folder was cut off.
    return written > 0 && written < kPackPathBytes;
}

TempFileResult WriteNewTempFile(const char* path, const std::uint8_t* bytes, std::size_t count) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is never
    // overwritten.
    const int file = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        if (errno == EEXIST) return TempFileResult::kExists;
        ReportUnwritableFile(path);
        return TempFileResult::kFailed;
    }
    bool whole = true;
    while (count > 0) {
        // write may take only part of the bytes; the loop goes on from there, and a signal before
        // any byte just repeats the call.
        const ssize_t done = write(file, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            whole = false;
            break;
        }
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    // close can still report a failed write, so it counts towards whole.
    if (close(file) != 0) whole = false;
    if (whole) return TempFileResult::kCreated;
    unlink(path);
    ReportUnwritableFile(path);
    return TempFileResult::kFailed;
}
