// Death-test helpers for commands that end the program through a run-time error.
#pragma once

#include <gtest/gtest.h>

namespace qvxtest {

// Registers an exit handler that prints the error state to the standard error
// stream as "run-time error <code> at line <errorLine>", where a death test's
// regular expression can see it.
void ReportErrorStateAtExit();

}  // namespace qvxtest

// The statement must end the program with status 0 and run-time error `code`.
#define EXPECT_ENDS_WITH_ERROR(statement, code)                                    \
    EXPECT_EXIT(                                                                   \
        {                                                                          \
            ::qvxtest::ReportErrorStateAtExit();                                   \
            statement;                                                             \
        },                                                                         \
        ::testing::ExitedWithCode(0), "run-time error " #code " at line")
