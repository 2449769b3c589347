// Helpers shared by the tests: a GIF written by the program, read back with
// gd so that its pixels and palette can be checked.
#ifndef TESTS_GIF_H
#define TESTS_GIF_H

#include <gd.h>

#include <cstdio>
#include <memory>
#include <string>

struct GdDeleter {
    void operator()(gdImagePtr p) const
    {
        if (p)
            gdImageDestroy(p);
    }
};
using GdImage = std::unique_ptr<gdImage, GdDeleter>;

// The picture in path, or null when it cannot be opened or read.
inline GdImage readGif(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    gdImagePtr im = gdImageCreateFromGif(f);
    std::fclose(f);
    return GdImage(im);
}

#endif
