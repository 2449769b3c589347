// Shared pieces of the fuzz targets: fatal paths unwind instead of ending
// the process, the program's own output is discarded, and the finished
// image is rendered in memory instead of being written.
#ifndef FUZZ_HARNESS_H
#define FUZZ_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "Color.h"
#include "EndRun.h"
#include "GifRenderer.h"
#include "GraphicUnit.h"
#include "Image.h"

namespace fuzz {

// Thrown by the run's end hook; carries the status the process would have
// ended with.
struct RunEnded {
    int status;
};

inline void throwEnd(int status) { throw RunEnded{status}; }

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Installs the end hook and, unless FUZZ_VERBOSE is set, silences the
// standard streams for the life of the object; what goes to the error
// stream is kept for explains().
class Quiet {
public:
    Quiet()
    {
        endRunHook = throwEnd;
        if (!std::getenv("FUZZ_VERBOSE")) {
            out_ = std::cout.rdbuf(&null_);
            err_ = std::cerr.rdbuf(&kept_);
        }
    }
    // True when the error stream holds a line that is neither blank nor a
    // remark: a run that fails must say why. Always true when verbose.
    bool explains() const
    {
        if (!err_)
            return true;
        const std::string text = kept_.str();
        size_t b = 0;
        while (b < text.size()) {
            size_t e = text.find('\n', b);
            if (e == std::string::npos)
                e = text.size();
            const std::string line = text.substr(b, e - b);
            const size_t w = line.find_first_not_of(" \t\r");
            if (w != std::string::npos && line.compare(w, 8, "Remarque") != 0)
                return true;
            b = e + 1;
        }
        return false;
    }
    ~Quiet()
    {
        if (out_)
            std::cout.rdbuf(out_);
        if (err_)
            std::cerr.rdbuf(err_);
        std::cout.clear();
        std::cerr.clear();
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    NullBuffer null_;
    std::stringbuf kept_;
    std::streambuf* out_ = nullptr;
    std::streambuf* err_ = nullptr;
};

// Draws every unit of the image into a raster of its size, as IMAGE::Gif
// does before writing the file, when the picture is of a sensible size.
// The units stay with the image.
inline void render(IMAGE& image)
{
    const long long w = image.width > 0 ? image.width : 1;
    const long long h = image.height > 0 ? image.height : 1;
    if (w * h > 4000000LL || image.objectCount > 200000)
        return;
    gdImagePtr raster = gdImageCreate(static_cast<int>(w), static_cast<int>(h));
    if (!raster)
        return;
    gdImageColorAllocate(raster, 255, 255, 255);
    for (Color* c = image.firstColor; c; c = c->next)
        c->gifIndex = gdImageColorAllocate(raster, c->red, c->green, c->blue);
    GifRenderer renderer(raster, image);
    image.render(renderer);
    gdImageDestroy(raster);
}

inline std::string text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

}   // namespace fuzz

#endif
