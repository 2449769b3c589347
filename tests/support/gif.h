// Helpers shared by the tests: a GIF or a PNG written by the program, read
// back with gd so that its pixels and palette can be checked.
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

// The picture in path read by gd's reader for its format, or null when it
// cannot be opened or read.
inline GdImage readImage(const std::string& path, gdImagePtr (*reader)(FILE*))
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    gdImagePtr im = reader(f);
    std::fclose(f);
    return GdImage(im);
}

inline GdImage readGif(const std::string& path) { return readImage(path, gdImageCreateFromGif); }
inline GdImage readPng(const std::string& path) { return readImage(path, gdImageCreateFromPng); }

#endif
