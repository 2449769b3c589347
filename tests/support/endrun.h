// A run that ends on an error (endRun) turned into an exception, so that a
// test sees the status and goes on:
//
//   support::EndRunThrows hook;           // for the life of the object
//   try { image.Gif(...); } catch (const support::RunEnded& e) { e.status; }
#ifndef TESTS_SUPPORT_ENDRUN_H
#define TESTS_SUPPORT_ENDRUN_H

#include "EndRun.h"

namespace support {

struct RunEnded {
    int status;
};

[[noreturn]] inline void throwRunEnded(int status) { throw RunEnded{status}; }

// Sets endRunHook to throw RunEnded, and puts the previous hook back.
class EndRunThrows : public EndRunHookScope {
public:
    EndRunThrows() : EndRunHookScope(throwRunEnded) {}
};

}   // namespace support

#endif
