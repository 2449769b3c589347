// Bench-only: wraps IMAGE::GifInto at link time (-Wl,--wrap) to report on
// the error stream how many shapes the map holds, then renders as usual.
// The program itself never prints this.
#include <cstdio>
#include <iosfwd>

#include "Image.h"

extern "C" void __real__ZN5IMAGE7GifIntoEPKcS1_RSiRSo(IMAGE* self, const char* path,
                                                       const char* fileName, std::istream& answers,
                                                       std::ostream& questions);

extern "C" void __wrap__ZN5IMAGE7GifIntoEPKcS1_RSiRSo(IMAGE* self, const char* path,
                                                       const char* fileName, std::istream& answers,
                                                       std::ostream& questions)
{
    std::fprintf(stderr, "shapes: %d\n", self->objectCount);
    __real__ZN5IMAGE7GifIntoEPKcS1_RSiRSo(self, path, fileName, answers, questions);
}
