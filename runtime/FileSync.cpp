/*
 * Holds one optional step and runs it on request; null means none.
 */
#include "runtime/FileSync.h"

namespace {

constinit FileSyncStep g_step = nullptr;

}  // namespace

void SetFileSyncStep(FileSyncStep step) { g_step = step; }

void SyncWrittenFiles() {
    if (g_step != nullptr) g_step();
}
