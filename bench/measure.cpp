// Runs a command several times after warm-up runs and prints the median
// wall time (seconds), the median peak resident memory (KiB), the exit
// status (the last non-zero one, else 0) and the median processor time
// (user + system, seconds) of the child, measured with wait4.
//
//   measure RUNS WARMUP [--stdin FILE] [--quiet] -- command args... [--vs command args...]
//
// With --vs, the two commands run in turn (A B A B ...), so that both meet
// the same load of the machine, and one line is printed for each.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample {
    double wall;
    long rssKiB;
    int status;
    double cpu;
};

Sample runOnce(char** argv, const char* stdinFile, bool quiet)
{
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(stdinFile ? stdinFile : "/dev/null", O_RDONLY);
        if (in >= 0)
            dup2(in, 0);
        if (quiet) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    auto t1 = std::chrono::steady_clock::now();
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(t1 - t0).count(), ru.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            seconds(ru.ru_utime) + seconds(ru.ru_stime)};
}

template <class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}   // namespace

struct Series {
    std::vector<double> walls, cpus;
    std::vector<long> rss;
    int status = 0;
    void add(const Sample& s)
    {
        walls.push_back(s.wall);
        cpus.push_back(s.cpu);
        rss.push_back(s.rssKiB);
        if (s.status != 0)
            status = s.status;
    }
    void print() const
    {
        std::printf("%.4f %ld %d %.4f\n", median(walls), median(rss), status, median(cpus));
    }
};

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: measure RUNS WARMUP [--stdin FILE] [--quiet] -- command... [--vs command...]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    int warm = std::atoi(argv[2]);
    const char* stdinFile = nullptr;
    bool quiet = false;
    int i = 3;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--stdin") == 0 && i + 1 < argc)
            stdinFile = argv[++i];
        else if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = true;
    }
    if (i + 1 >= argc)
        return 2;
    std::vector<char*> a, b;
    bool second = false;
    for (int k = i + 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--vs") == 0 && !second) {
            second = true;
            continue;
        }
        (second ? b : a).push_back(argv[k]);
    }
    if (a.empty() || (second && b.empty()))
        return 2;
    a.push_back(nullptr);
    b.push_back(nullptr);
    for (int k = 0; k < warm; ++k) {
        runOnce(a.data(), stdinFile, quiet);
        if (second)
            runOnce(b.data(), stdinFile, quiet);
    }
    Series sa, sb;
    for (int k = 0; k < runs; ++k) {
        sa.add(runOnce(a.data(), stdinFile, quiet));
        if (second)
            sb.add(runOnce(b.data(), stdinFile, quiet));
    }
    sa.print();
    if (second)
        sb.print();
    return 0;
}
