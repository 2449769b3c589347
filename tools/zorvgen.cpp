// zorvgen: writes segmentation results files, deterministically.
//
//   zorvgen [options] -length N            synthetic probabilities: the
//                                          regimes take turns every few
//                                          hundred to few thousand bases
//   zorvgen [options] -mode smooth -length N
//                                          smooth probabilities: segments of
//                                          300 to 5000 bases (log-uniform),
//                                          each led by one regime, smooth
//                                          logistic steps between them and a
//                                          slowly drifting background of the
//                                          minor regimes (1e-2 to 1e-6); the
//                                          same bytes as the shared Python
//                                          generator make_results.py given
//                                          the same length, regimes and seed
//   zorvgen [options] -gb FILE             posterior probabilities of a small
//                                          hidden Markov model (GC-rich,
//                                          AT-rich and, with 3 regimes, a
//                                          balanced regime) fitted by a few
//                                          EM iterations to the DNA of the
//                                          ORIGIN section of a GenBank file
//
// Options:
//   -o FILE        output file (default: standard output)
//   -regimes N     number of regimes, 1 to 10 (synthetic, default 3) or
//                  2 to 3 (-gb, default 2)
//   -seed S        seed of the synthetic generator (default 1)
//   -mode M        synthetic data: "steps" (default) or "smooth"
//   -minseg A, -maxseg B   segment lengths of the smooth mode (300, 5000)
//   -title TEXT    title ("#" is not allowed in it and becomes "-")
//   -iter K        EM iterations with -gb (default 10)
//   -type T, -order K, -alg A   model type, order and algorithm code written
//                  in the head (defaults 1, 0, 0)
//   -auto N        number of autocomplementary regimes (default 0)
//
// The file: title, "#", the length, the head (type, a second integer, order,
// number of regimes, algorithm code, letter code, autocomplementary regimes,
// one more integer, output kind 0 and, for an algorithm other than 0, one
// more integer), then one record per base: the probability of each regime,
// six significant digits, one record per line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string out;
    std::string gb;
    std::string title;
    long long length = -1;
    int regimes = 0;
    std::uint64_t seed = 1;
    int iterations = 10;
    int type = 1, order = 0, alg = 0, autocompl = 0;
    bool smooth = false;
    long long minSeg = 300, maxSeg = 5000;
};

[[noreturn]] void usage(const char* why)
{
    std::cerr
        << "zorvgen: " << why << "\n"
        << "usage: zorvgen [-o FILE] [-title TEXT] [-regimes N] [-seed S] [-mode steps|smooth] -length N\n"
        << "       zorvgen [-o FILE] [-title TEXT] [-regimes 2|3] [-iter K] -gb FILE\n"
        << "       (also -type T -order K -alg A -auto N for the head)\n";
    std::exit(2);
}

long long number(const char* text, long long low, long long high, const char* what)
{
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high)
        usage((std::string("bad value for ") + what).c_str());
    return v;
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc)
            usage(("missing value after " + a).c_str());
        const char* v = argv[++i];
        if (a == "-o")
            o.out = v;
        else if (a == "-gb")
            o.gb = v;
        else if (a == "-title")
            o.title = v;
        else if (a == "-length")
            o.length = number(v, 1, 2000000000, "-length");
        else if (a == "-regimes")
            o.regimes = static_cast<int>(number(v, 1, 10, "-regimes"));
        else if (a == "-seed")
            o.seed = static_cast<std::uint64_t>(number(v, 0, 9223372036854775807LL, "-seed"));
        else if (a == "-iter")
            o.iterations = static_cast<int>(number(v, 0, 1000, "-iter"));
        else if (a == "-type")
            o.type = static_cast<int>(number(v, -1000000, 1000000, "-type"));
        else if (a == "-order")
            o.order = static_cast<int>(number(v, 0, 1000, "-order"));
        else if (a == "-alg")
            o.alg = static_cast<int>(number(v, 0, 5, "-alg"));
        else if (a == "-mode") {
            if (std::strcmp(v, "smooth") == 0)
                o.smooth = true;
            else if (std::strcmp(v, "steps") == 0)
                o.smooth = false;
            else
                usage("-mode is steps or smooth");
        } else if (a == "-minseg")
            o.minSeg = number(v, 1, 1000000000, "-minseg");
        else if (a == "-maxseg")
            o.maxSeg = number(v, 1, 1000000000, "-maxseg");
        else if (a == "-auto")
            o.autocompl = static_cast<int>(number(v, 0, 10, "-auto"));
        else
            usage(("unknown option " + a).c_str());
    }
    if (o.gb.empty() == (o.length < 0))
        usage("give exactly one of -length and -gb");
    if (o.regimes == 0)
        o.regimes = o.gb.empty() ? 3 : 2;
    if (!o.gb.empty() && (o.regimes < 2 || o.regimes > 3))
        usage("-gb takes 2 or 3 regimes");
    if (o.smooth && !o.gb.empty())
        usage("-mode smooth makes synthetic data: give -length, not -gb");
    if (o.minSeg > o.maxSeg)
        usage("-minseg exceeds -maxseg");
    if (o.autocompl > o.regimes)
        usage("-auto exceeds -regimes");
    for (char& c : o.title)
        if (c == '#')
            c = '-';
    return o;
}

// Buffered output of records.
class Writer {
public:
    explicit Writer(std::FILE* f) : f_(f) { buf_.reserve(1 << 20); }
    ~Writer() { flush(); }
    void text(const std::string& s)
    {
        buf_ += s;
        if (buf_.size() > (1 << 20))
            flush();
    }
    void record(const double* p, int n)
    {
        char tmp[64];
        for (int i = 0; i < n; ++i) {
            std::to_chars_result r =
                std::to_chars(tmp, tmp + sizeof tmp, p[i], std::chars_format::general, 6);
            buf_.append(tmp, r.ptr);
            buf_ += i + 1 < n ? ' ' : '\n';
        }
        if (buf_.size() > (1 << 20))
            flush();
    }
    void flush()
    {
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size()) {
            std::cerr << "zorvgen: write error\n";
            std::exit(1);
        }
        buf_.clear();
    }

private:
    std::FILE* f_;
    std::string buf_;
};

void head(Writer& w, const Options& o, const std::string& title, long long length, int regimes)
{
    std::string h = title + "#\n" + std::to_string(length) + "\n" + std::to_string(o.type) + " 0 " +
                    std::to_string(o.order) + " " + std::to_string(regimes) + " " +
                    std::to_string(o.alg);
    if (o.autocompl > 0)
        h += " A " + std::to_string(o.autocompl) + " 0";
    else
        h += " N 0 0";
    h += " 0";   // output kind: the main results only
    if (o.alg != 0)
        h += " 0";
    w.text(h + "\n");
}

// splitmix64: small, fast and the same everywhere.
struct Random {
    std::uint64_t s;
    std::uint64_t next()
    {
        std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    long long between(long long lo, long long hi)
    {
        return lo + static_cast<long long>(next() % (hi - lo + 1));
    }
};

void synthetic(Writer& w, const Options& o)
{
    const int n = o.regimes;
    std::string title = o.title.empty() ? "Synthetic segmentation, " + std::to_string(n) +
                                              " regimes, " + std::to_string(o.length) + " bases"
                                        : o.title;
    head(w, o, title, o.length, n);
    Random rng{o.seed};
    std::vector<double> weights(n), p(n);
    int regime = 0;
    long long left = 0;
    double level = 0.8;
    for (long long pos = 0; pos < o.length; ++pos) {
        if (left == 0) {
            // a new stretch: another regime, its length, how the rest share
            if (n > 1 && pos > 0)
                regime = (regime + 1 + static_cast<int>(rng.between(0, n - 2))) % n;
            left = rng.between(300, 3000);
            for (double& x : weights)
                x = 0.2 + rng.uniform();
        }
        --left;
        level += (rng.uniform() - 0.5) * 0.04;
        level = std::min(0.98, std::max(0.55, level));
        if (n == 1) {
            p[0] = 1.0;
        } else {
            double rest = 0;
            for (int r = 0; r < n; ++r)
                if (r != regime)
                    rest += weights[r];
            for (int r = 0; r < n; ++r)
                p[r] = r == regime ? level : (1.0 - level) * weights[r] / rest;
        }
        w.record(p.data(), n);
    }
}

// The Mersenne Twister seeded and drawn from as Python's random module does
// it, so that the smooth mode writes the bytes of the Python generator.
class PyRandom {
public:
    explicit PyRandom(std::uint64_t seed)
    {
        std::uint32_t key[2] = {static_cast<std::uint32_t>(seed),
                                static_cast<std::uint32_t>(seed >> 32)};
        initByArray(key, key[1] ? 2 : 1);
    }
    std::uint32_t next()
    {
        if (i_ >= N)
            twist();
        std::uint32_t y = mt_[i_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680U;
        y ^= (y << 15) & 0xefc60000U;
        y ^= y >> 18;
        return y;
    }
    double random()
    {
        std::uint32_t a = next() >> 5, b = next() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }
    double uniform(double a, double b) { return a + (b - a) * random(); }
    // randint(a, b) for b - a + 1 below 2^32.
    long long randint(long long a, long long b)
    {
        std::uint32_t n = static_cast<std::uint32_t>(b - a + 1);
        int k = 0;
        while (k < 32 && (n >> k) != 0)
            ++k;
        std::uint32_t r;
        do
            r = k == 0 ? 0 : next() >> (32 - k);
        while (r >= n);
        return a + r;
    }

private:
    static const int N = 624, M = 397;
    std::uint32_t mt_[N];
    int i_ = N + 1;

    void initGenrand(std::uint32_t s)
    {
        mt_[0] = s;
        for (i_ = 1; i_ < N; ++i_)
            mt_[i_] =
                1812433253U * (mt_[i_ - 1] ^ (mt_[i_ - 1] >> 30)) + static_cast<std::uint32_t>(i_);
    }
    void initByArray(const std::uint32_t* key, int length)
    {
        initGenrand(19650218U);
        int i = 1, j = 0;
        for (int k = N > length ? N : length; k; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + key[j] +
                     static_cast<std::uint32_t>(j);
            ++i;
            ++j;
            if (i >= N) {
                mt_[0] = mt_[N - 1];
                i = 1;
            }
            if (j >= length)
                j = 0;
        }
        for (int k = N - 1; k; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) -
                     static_cast<std::uint32_t>(i);
            ++i;
            if (i >= N) {
                mt_[0] = mt_[N - 1];
                i = 1;
            }
        }
        mt_[0] = 0x80000000U;
        i_ = N;
    }
    void twist()
    {
        for (int k = 0; k < N; ++k) {
            std::uint32_t y = (mt_[k] & 0x80000000U) | (mt_[(k + 1) % N] & 0x7fffffffU);
            mt_[k] = mt_[(k + M) % N] ^ (y >> 1) ^ ((y & 1U) ? 0x9908b0dfU : 0U);
        }
        i_ = 0;
    }
};

double logistic(double z)
{
    if (z < -40.0)
        return 0.0;
    if (z > 40.0)
        return 1.0;
    return 1.0 / (1.0 + std::exp(-z));
}

// Segments led by one regime each, smooth logistic steps between them, and
// a background of the minor regimes drifting slowly between about 1e-2 and
// 1e-6 (so the values span several magnitudes).
void smooth(Writer& w, const Options& o)
{
    const int n = o.regimes;
    const long long length = o.length;
    PyRandom rng(o.seed);
    struct Segment {
        long long start, end;
        int regime;
        double width;
    };
    std::vector<Segment> segs;
    const double lo = std::log(static_cast<double>(o.minSeg)),
                 hi = std::log(static_cast<double>(o.maxSeg));
    for (long long pos = 1, regime = 0; pos <= length;) {
        long long seg = static_cast<long long>(std::exp(rng.uniform(lo, hi)));
        long long end = std::min(length, pos + seg - 1);
        segs.push_back({pos, end, static_cast<int>(regime), rng.uniform(20.0, 120.0) / 8.0});
        pos = end + 1;
        regime = n > 1 ? (regime + rng.randint(1, n - 1)) % n : 0;
    }
    std::vector<double> phase(n), period(n), v(n);
    for (double& x : phase)
        x = rng.uniform(0.0, 2.0 * M_PI);
    for (double& x : period)
        x = rng.uniform(700.0, 3000.0);

    char title[200];
    std::snprintf(title, sizeof title, "Synthetic results: %lld bases, %d regimes, seed %llu\n",
                  length, n, static_cast<unsigned long long>(o.seed));
    std::string t = o.title.empty() ? std::string(title) : o.title + "\n";
    w.text(t + "#\n" + std::to_string(length) + " 1 0 2 " + std::to_string(n) + " 0 N 0 0 0\n");
    for (std::size_t k = 0; k < segs.size(); ++k) {
        const Segment& s = segs[k];
        int prevR = k > 0 ? segs[k - 1].regime : s.regime;
        int nextR = k + 1 < segs.size() ? segs[k + 1].regime : s.regime;
        double prevW = k > 0 ? segs[k - 1].width : s.width;
        for (long long x = s.start; x <= s.end; ++x) {
            const double dx = static_cast<double>(x);
            for (int r = 0; r < n; ++r)
                v[r] = std::pow(10.0, -4.0 + 2.0 * std::sin(dx / period[r] + phase[r]));
            double intoNext = logistic((static_cast<double>(x - s.end) - 0.5) / s.width);
            double fromPrev = logistic((static_cast<double>(s.start) - 0.5 - dx) / prevW);
            v[s.regime] += 1.0 - intoNext - fromPrev;
            v[nextR] += intoNext;
            v[prevR] += fromPrev;
            double total = 0;
            for (int r = 0; r < n; ++r)
                total += v[r];
            for (int r = 0; r < n; ++r)
                v[r] /= total;
            w.record(v.data(), n);
        }
    }
}

// The bases of the ORIGIN section: 0 a, 1 c, 2 g, 3 t, 4 anything else.
std::vector<unsigned char> originBases(const std::string& path, std::string& locus)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "zorvgen: cannot read " << path << "\n";
        std::exit(1);
    }
    std::vector<unsigned char> bases;
    std::string line;
    bool inOrigin = false;
    while (std::getline(in, line)) {
        if (!inOrigin) {
            if (line.compare(0, 5, "LOCUS") == 0 && locus.empty()) {
                std::size_t b = line.find_first_not_of(' ', 5);
                std::size_t e = line.find(' ', b == std::string::npos ? line.size() : b);
                if (b != std::string::npos)
                    locus = line.substr(b, e - b);
            }
            if (line.compare(0, 6, "ORIGIN") == 0)
                inOrigin = true;
            continue;
        }
        if (line.compare(0, 2, "//") == 0)
            break;
        for (char c : line) {
            switch (c | 0x20) {
            case 'a': bases.push_back(0); break;
            case 'c': bases.push_back(1); break;
            case 'g': bases.push_back(2); break;
            case 't': bases.push_back(3); break;
            default:
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    bases.push_back(4);
            }
        }
    }
    if (bases.empty()) {
        std::cerr << "zorvgen: no sequence in the ORIGIN section of " << path << "\n";
        std::exit(1);
    }
    return bases;
}

// Posterior regime probabilities by scaled forward-backward, the emissions
// and transitions refitted by EM (Baum-Welch) a few times.
std::vector<float> posteriors(const std::vector<unsigned char>& x, int K, int iterations)
{
    const std::size_t N = x.size();
    double e[3][5], a[3][3], pi[3];
    const double start[3][4] = {
        {0.20, 0.30, 0.30, 0.20}, {0.30, 0.20, 0.20, 0.30}, {0.25, 0.25, 0.25, 0.25}};
    for (int i = 0; i < K; ++i) {
        for (int s = 0; s < 4; ++s)
            e[i][s] = start[i][s];
        e[i][4] = 1.0;   // an unknown base tells nothing
        for (int j = 0; j < K; ++j)
            a[i][j] = i == j ? 0.999 : 0.001 / (K - 1);
        pi[i] = 1.0 / K;
    }
    std::vector<double> alpha(N * K), scale(N);
    std::vector<float> gamma(N * K);
    for (int it = 0; it <= iterations; ++it) {
        // forward
        for (std::size_t t = 0; t < N; ++t) {
            double sum = 0;
            for (int j = 0; j < K; ++j) {
                double v;
                if (t == 0) {
                    v = pi[j];
                } else {
                    v = 0;
                    for (int i = 0; i < K; ++i)
                        v += alpha[(t - 1) * K + i] * a[i][j];
                }
                v *= e[j][x[t]];
                alpha[t * K + j] = v;
                sum += v;
            }
            scale[t] = sum;
            for (int j = 0; j < K; ++j)
                alpha[t * K + j] /= sum;
        }
        // backward, with the posteriors and the expected counts
        double counts[3][5] = {}, trans[3][3] = {}, first[3] = {};
        std::vector<double> beta(K, 1.0), prev(K);
        for (std::size_t t = N; t-- > 0;) {
            double norm = 0;
            for (int i = 0; i < K; ++i)
                norm += alpha[t * K + i] * beta[i];
            for (int i = 0; i < K; ++i) {
                double g = alpha[t * K + i] * beta[i] / norm;
                gamma[t * K + i] = static_cast<float>(g);
                counts[i][x[t]] += g;
                if (t == 0)
                    first[i] = g;
            }
            if (t == 0)
                break;
            // xi(t-1, i, j) and beta(t-1)
            for (int i = 0; i < K; ++i) {
                double b = 0;
                for (int j = 0; j < K; ++j) {
                    double f = a[i][j] * e[j][x[t]] * beta[j];
                    b += f;
                    trans[i][j] += alpha[(t - 1) * K + i] * f / scale[t];
                }
                prev[i] = b / scale[t];
            }
            beta.swap(prev);
        }
        if (it == iterations)
            break;
        for (int i = 0; i < K; ++i) {
            double total = 0, out = 0;
            for (int s = 0; s < 4; ++s)
                total += counts[i][s];
            for (int s = 0; s < 4; ++s)
                e[i][s] = (counts[i][s] + 1) / (total + 4);
            for (int j = 0; j < K; ++j)
                out += trans[i][j];
            for (int j = 0; j < K; ++j)
                a[i][j] = (trans[i][j] + (i == j ? 1 : 0.01)) / (out + 1 + 0.01 * (K - 1));
            pi[i] = (first[i] + 0.1) / (1 + 0.1 * K);
        }
    }
    return gamma;
}

void fromGenBank(Writer& w, const Options& o)
{
    std::string locus;
    std::vector<unsigned char> bases = originBases(o.gb, locus);
    const int K = o.regimes;
    std::string title = o.title.empty()
                            ? (locus.empty() ? std::string("Sequence") : locus) +
                                  ": posterior probabilities of " + std::to_string(K) +
                                  " regimes (GC-rich, AT-rich" + (K == 3 ? ", balanced" : "") + ")"
                            : o.title;
    std::vector<float> gamma = posteriors(bases, K, o.iterations);
    head(w, o, title, static_cast<long long>(bases.size()), K);
    double p[3];
    for (std::size_t t = 0; t < bases.size(); ++t) {
        for (int i = 0; i < K; ++i)
            p[i] = gamma[t * K + i];
        w.record(p, K);
    }
}

}   // namespace

int main(int argc, char** argv)
{
    Options o = parse(argc, argv);
    std::FILE* f = stdout;
    if (!o.out.empty()) {
        f = std::fopen(o.out.c_str(), "wb");
        if (!f) {
            std::cerr << "zorvgen: cannot write " << o.out << "\n";
            return 1;
        }
    }
    {
        Writer w(f);
        if (o.smooth)
            smooth(w, o);
        else if (o.gb.empty())
            synthetic(w, o);
        else
            fromGenBank(w, o);
    }
    if (f != stdout && std::fclose(f) != 0) {
        std::cerr << "zorvgen: write error\n";
        return 1;
    }
    return 0;
}
