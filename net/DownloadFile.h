// The file that a download is written to: a new file of a unique name in the
// target's folder, made by the system in one step (so no file of the user's
// is ever taken for it), put in the target's place once the download is
// complete and deleted otherwise. The folder is the target's, so that the
// final rename stays on one file system.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/RtString.h"

class DownloadFile {
public:
    DownloadFile() = default;
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;
    // An unfinished file is deleted.
    ~DownloadFile() { Discard(); }

    // False when no file can be made beside the target.
    bool Create(const RtString& target);
    // False when the system did not take every byte.
    bool Write(const void* bytes, int count);
    // Closes the file and puts it in the target's place: true when every byte
    // reached it and the target was replaced; otherwise the file is deleted.
    bool Finish(const RtString& target);
    // Closes and deletes the file.
    void Discard();

private:
    std::string name_;
    std::intptr_t handle_ = -1;
    bool failed_ = false;
};

// The platform's part. A new empty file of a unique name in the folder of
// target, open for writing: its name and handle; false when none was made.
bool CreateFileBeside(const char* target, std::string& name, std::intptr_t& handle);
bool WriteWholly(std::intptr_t handle, const void* bytes, int count);
// False when bytes written did not reach the file.
bool CloseWritten(std::intptr_t handle);
