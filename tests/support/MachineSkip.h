// A skip whose cause is what this machine lets a process do (a chroot's root
// is no mount point, so no namespace can make it private), not an oracle
// that a set-up could install: the test main reports it as a skip even where
// QVX_TEST_NO_SKIP makes other skips fail.
#pragma once

#include <gtest/gtest.h>

namespace qvxtest {

inline constexpr const char* kMachineSkip = "this machine does not allow it: ";

}  // namespace qvxtest

#define QVX_SKIP_FOR_MACHINE() GTEST_SKIP() << ::qvxtest::kMachineSkip
