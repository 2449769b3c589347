// The floor of the results-file work: reads the file in 1 MiB blocks and
// parses every number once with std::from_chars (the head included, as
// numbers where they are numbers). Prints the count and the sum so the
// work cannot be optimised away.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor RESULTS-FILE\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    if (!f)
        return 1;
    const size_t block = 1 << 20;
    std::vector<char> buf(block + 64);
    size_t keep = 0;
    long long count = 0;
    double sum = 0;
    bool inTitle = true;
    for (;;) {
        size_t got = std::fread(buf.data() + keep, 1, block, f);
        size_t end = keep + got;
        bool last = got == 0;
        const char* p = buf.data();
        const char* e = buf.data() + end;
        if (inTitle) {
            const char* hash = static_cast<const char*>(std::memchr(p, '#', end));
            if (!hash) {
                keep = 0;
                if (last)
                    break;
                continue;
            }
            p = hash + 1;
            inTitle = false;
        }
        for (;;) {
            while (p < e && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r'))
                ++p;
            const char* q = p;
            while (q < e && !(*q == ' ' || *q == '\n' || *q == '\t' || *q == '\r'))
                ++q;
            if (q == e && !last)
                break;   // token may continue in the next block
            if (p == q)
                break;
            double v;
            auto r = std::from_chars(p, q, v);
            if (r.ec == std::errc())
                sum += v;
            ++count;
            p = q;
        }
        keep = static_cast<size_t>(e - p);
        std::memmove(buf.data(), p, keep);
        if (last)
            break;
    }
    std::fclose(f);
    std::printf("%lld %.6f\n", count, sum);
    return 0;
}
