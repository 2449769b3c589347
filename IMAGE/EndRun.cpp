/*
 * Ends the process: calls the hook if one is set, flushes standard output, then exits.
 */
#include "EndRun.h"

#include <cstdlib>
#include <iostream>

void (*endRunHook)(int) = nullptr;

void endRun(int status)
{
    if (endRunHook)
        endRunHook(status);
    std::cout.flush();
    std::exit(status);
}
