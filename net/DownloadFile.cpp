// A download's file, from its unique name to its place as the target.
#include "net/DownloadFile.h"

#include "runtime/FilesAndDirectories.h"

bool DownloadFile::Create(const RtString& target) {
    Discard();
    // Discard leaves this flag alone, so a reused object must clear it here.
    failed_ = false;
    return CreateFileBeside(target.buf, name_, handle_);
}

bool DownloadFile::Write(const void* bytes, int count) {
    // A failure sticks: later writes still return false, and Finish then deletes the file.
    if (handle_ == -1 || !WriteWholly(handle_, bytes, count)) failed_ = true;
    return !failed_;
}

bool DownloadFile::Finish(const RtString& target) {
    if (handle_ == -1) return false;
    const bool closed = CloseWritten(handle_);
    // Cleared before Discard can run, so the handle is not closed twice.
    handle_ = -1;
    if (closed && !failed_ && ReplaceDiskFile(RtString(name_.c_str()), target) == 1) {
        // With the name forgotten, the destructor's Discard has nothing to delete.
        name_.clear();
        return true;
    }
    Discard();
    return false;
}

void DownloadFile::Discard() {
    if (handle_ != -1) CloseWritten(handle_);
    handle_ = -1;
    if (!name_.empty()) DeleteDiskFile(RtString(name_.c_str()));
    name_.clear();
}
