// How the map library ends the run on an error it cannot hand back.
#ifndef SEQGFX_ENDRUN_H
#define SEQGFX_ENDRUN_H

// Ends the process with status, after flushing standard output. A program
// that embeds the readers (a test or fuzzing harness) may set endRunHook to
// a function that throws, to unwind instead of ending the process.
[[noreturn]] void endRun(int status);
extern void (*endRunHook)(int status);

#endif
