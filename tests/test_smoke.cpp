/*
 * Runs the program with no arguments; any status below 128 passes.
 */
#include <gtest/gtest.h>

#include "cli.h"

TEST(Build, ProgramRuns)
{
    RunResult r = runVarnel({});
    EXPECT_LT(r.status, 128);
}
