// Files and directories through POSIX calls; an entry's kind comes from its status.
#include "runtime/DirectoryOps.h"

#include <dirent.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>


bool DiskDeleteFile(const char* name) { return unlink(name) == 0; }

bool DiskReplaceFile(const char* source, const char* destination) {
    struct stat status;
    // lstat looks at the name itself, so a symbolic link is refused like a folder, even when it
    // leads to a regular file. A destination that doesn't exist fails lstat and goes on to the
    // rename.
    if (lstat(destination, &status) == 0 && !S_ISREG(status.st_mode)) return false;
    return std::rename(source, destination) == 0;
}

bool DiskMakeDirectory(const char* path) { return mkdir(path, 0777) == 0; }

bool DiskIsDirectory(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool DiskSetWorkingDir(const char* path) { return chdir(path) == 0; }

bool DiskGetWorkingDir(char* destination, std::size_t capacity) { return getcwd(destination, capacity) != nullptr; }

bool DiskListWorkingDir(DirectoryVisitor visit, void* context) {
    DIR* directory = opendir(".");
    if (directory == nullptr) return false;
    while (const dirent* entry = readdir(directory)) {
        // Entry names are relative to ".", so their kind is right only while visit leaves the
        // working directory unchanged. "." and ".." are passed on too.
        visit(context, entry->d_name, DiskIsDirectory(entry->d_name));
    }
    closedir(directory);
    return true;
}
