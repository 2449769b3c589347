#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The temporary files not yet committed, removed at exit and by a signal
// handler: fixed slots holding the path itself, so that the handler reads
// no memory the run may be freeing. A slot is Free, being Filled, or Live.
enum SlotState { Free, Filling, Live };
struct Pending {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
const int PendingSlots = 64;
Pending pending[PendingSlots];

void removePending()
{
    for (Pending& p : pending)
        if (p.state.load() == Live)
            unlink(p.path);
}

extern "C" void removePendingAtExit() { removePending(); }

// Removes the temporary files, then lets the signal end the process as it
// would have (the same status for whoever waits for it).
extern "C" void removePendingOnSignal(int sig)
{
    removePending();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Once in the process: the removal at exit, and on the signals that end a
// process whose handling is still the default one (a signal the caller
// ignores or handles is left alone).
void installRemoval()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(removePendingAtExit);
    for (int sig : {SIGHUP, SIGINT, SIGPIPE, SIGTERM, SIGXFSZ}) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = removePendingOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

// The slot now holding path, or -1 when none is free (the file is then
// removed by the destructor alone) or the path is too long for one.
int registerPending(const std::string& path)
{
    installRemoval();
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < PendingSlots; ++i) {
        int expected = Free;
        if (pending[i].state.compare_exchange_strong(expected, Filling)) {
            std::memcpy(pending[i].path, path.c_str(), path.size() + 1);
            pending[i].state.store(Live);
            return i;
        }
    }
    return -1;
}

void releasePending(int& slot)
{
    if (slot >= 0)
        pending[slot].state.store(Free);
    slot = -1;
}

// Six letters or digits, different from one call to the next; a name
// already taken is tried again with others.
std::string randomLetters()
{
    static std::uint64_t counter = 0;
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    // splitmix64's finaliser: every bit of the input stirs every bit.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 6; ++i) {
        s += letters[x % 62];
        x /= 62;
    }
    return s;
}

}   // namespace

ReplacingFile::ReplacingFile(std::string target) : path_(std::move(target))
{
    // What the target is: a regular file (or a link to one) is replaced;
    // nothing yet, made; anything else is written in place.
    std::string destination = path_;
    struct stat st;
    bool existing = false;
    if (lstat(path_.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return;
            char* real = realpath(path_.c_str(), nullptr);
            if (!real)
                return;
            destination = real;
            std::free(real);
        } else if (!S_ISREG(st.st_mode)) {
            return;
        }
        existing = true;
    } else if (errno != ENOENT) {
        return;
    }

    const std::string::size_type slash = destination.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
    const std::string base =
        slash == std::string::npos ? destination : destination.substr(slash + 1);
    if (base.empty())
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = directory + "." + base + "." + randomLetters();
        // Made here, exclusively, with the permissions a new file gets.
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;   // no new file there: written in place
        }
        if (existing && fchmod(fd, st.st_mode & 07777) != 0) {
            // The new file keeps a new file's permissions.
        }
        close(fd);
        temp_ = candidate;
        destination_ = destination;
        path_ = temp_;
        slot_ = registerPending(temp_);
        return;
    }
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard()
{
    if (temp_.empty())
        return;
    unlink(temp_.c_str());
    releasePending(slot_);
    temp_.clear();
}

bool ReplacingFile::commit()
{
    if (temp_.empty())
        return destination_.empty();   // in place, or already discarded
    if (std::rename(temp_.c_str(), destination_.c_str()) != 0) {
        discard();
        return false;
    }
    releasePending(slot_);
    temp_.clear();
    return true;
}
