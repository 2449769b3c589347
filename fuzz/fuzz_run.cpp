// A whole run of the program on a fuzzed GenBank file, configuration file
// and, optionally, results file: the input is the three texts in that
// order, separated by lines "@@@". Everything the run does is done but
// writing the GIF file: the image is rendered in memory instead; the SVG
// is written.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Image.h"
#include "harness.h"
#include "varnelrun.h"

namespace {

const char Separator[] = "\n@@@\n";

std::string scratch()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/varnel-fuzz-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        std::abort();
    return std::string(buf.data());
}

void put(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        std::abort();
}

void renderOnly(IMAGE& image, const char*) { fuzz::render(image); }

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string dir = scratch();
    static const std::string gbPath = dir + "/seq.gb", confPath = dir + "/conf",
                             zorvPath = dir + "/res.zorv", plagePath = dir + "/ranges";

    std::string input = fuzz::text(data, size);
    std::string parts[3];
    int count = 0;
    size_t from = 0;
    for (; count < 2; ++count) {
        size_t at = input.find(Separator, from);
        if (at == std::string::npos)
            break;
        parts[count] = input.substr(from, at - from);
        from = at + sizeof Separator - 1;
    }
    parts[count++] = input.substr(from);

    // The SVG too, each feature a link: names and titles from the input go
    // through its escaping and encoding.
    std::vector<std::string> args = {"varnel",
                                     "-gif",
                                     dir + "/map.gif",
                                     "-o",
                                     dir + "/map.svg",
                                     "-link",
                                     "https://x/{accession}/{locus}/{name}?{kind}"};
    if (!parts[0].empty() || count < 3) {
        put(gbPath, parts[0]);
        args.insert(args.end(), {"-seq", gbPath});
    }
    if (count >= 2) {
        put(confPath, parts[1]);
        args.insert(args.end(), {"-conf", confPath});
    }
    if (count >= 3) {
        put(zorvPath, parts[2]);
        args.insert(args.end(), {"-zorv", zorvPath, "-plage", plagePath});
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    fuzz::Quiet quiet;
    int status = 0;
    try {
        status = varnelRun(static_cast<int>(args.size()), argv.data(), renderOnly);
    } catch (const fuzz::RunEnded& e) {
        status = e.status;
    }
    // Status 0 with a map, or status 1 with a message that says why.
    if (status != 0 && status != 1)
        std::abort();
    if (status == 1 && !quiet.explains())
        std::abort();
    return 0;
}
