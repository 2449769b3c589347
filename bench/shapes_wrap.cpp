// Bench-only: wraps IMAGE::Gif at link time (-Wl,--wrap) to report on the
// error stream how many shapes the map holds, then renders as usual. The
// program itself never prints this.
#include <cstdio>

#include "Image.h"

extern "C" void __real__ZN5IMAGE3GifEPKc(IMAGE* self, const char* fileName);

extern "C" void __wrap__ZN5IMAGE3GifEPKc(IMAGE* self, const char* fileName)
{
    std::fprintf(stderr, "shapes: %d\n", self->objectCount);
    __real__ZN5IMAGE3GifEPKc(self, fileName);
}
