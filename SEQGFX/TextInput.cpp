#include "TextInput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <ios>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace {

const char ByteOrderMark[] = "\xef\xbb\xbf";
const std::size_t MarkLength = 3;
// CRs in a row held back at the end of a piece while the line ends are
// not known yet; a longer run means lines ended by CR alone.
const std::size_t MaxHeldCRs = 16;

const char Truncated[] = "donn\xe9"
                         "es compress\xe9"
                         "es (gzip) tronqu\xe9"
                         "es";
const char Corrupt[] = "donn\xe9"
                       "es compress\xe9"
                       "es (gzip) corrompues";

[[noreturn]] void damaged(const char* description) { throw CompressedDataError(description); }

// Turns every CR of [begin, end - 1) that is not followed by LF into LF.
// The last byte is left to the caller, who knows what comes after it.
void endLoneCRs(char* begin, char* end)
{
    char* p = begin;
    while (end - p > 1) {
        p = static_cast<char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p - 1)));
        if (!p)
            return;
        if (p[1] != '\n')
            *p = '\n';
        ++p;
    }
}

}   // namespace

// zlib's stream, for gzip members.
struct TextInput::Inflater {
    z_stream z;
    bool memberEnded = false;

    Inflater()
    {
        std::memset(&z, 0, sizeof z);
        // 16 + window bits: gzip wrapping only, with its checksum and length.
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&z); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

// The inflating thread and the blocks it has made, handed over under the
// mutex: the thread waits while Depth blocks are ready, the reader while
// none is. The thread ends at the end of the data, on a failure (kept, to
// be thrown to the reader after the blocks made before it) or when asked.
struct TextInput::ReadAhead {
    static constexpr std::size_t Depth = 4;
    struct Block {
        std::vector<char> bytes;
        std::size_t size = 0;
    };
    std::mutex m;
    std::condition_variable cv;
    std::deque<Block> ready;
    std::vector<Block> spare;   // taken blocks, to be filled again
    std::size_t pos = 0;        // the reader's place in ready.front()
    bool finished = false;
    std::atomic<bool> stopping{false};
    std::exception_ptr failure;
    std::thread worker;
};

TextInput::TextInput(std::size_t blockSize, bool inflateAhead)
    : block_(std::max<std::size_t>(blockSize, 1)), inflateAhead_(inflateAhead),
      text_(block_ + MarkLength + MaxHeldCRs), raw_(std::max<std::size_t>(block_, 2)), stream_(this)
{
    setg(text_.data(), text_.data(), text_.data());
}

TextInput::~TextInput() { reset(); }

void TextInput::reset()
{
    stopReadAhead();
    if (ownsFd_ && fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ownsFd_ = false;
    standardInput_ = false;
    memory_ = false;
    bytes_.clear();
    bytesPos_ = 0;
    rawPos_ = rawLen_ = 0;
    rawEnded_ = false;
    sniffed_ = false;
    compressed_ = false;
    atStart_ = true;
    lineEnds_ = LineEnds::Unknown;
    heldCRs_ = 0;
    inflater_.reset();
    error_.clear();
    setg(text_.data(), text_.data(), text_.data());
    stream_.clear();
}

bool TextInput::open(const std::string& path)
{
    reset();
    if (path == "-") {
        fd_ = 0;
        standardInput_ = true;
        return true;
    }
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    fd_ = fd;
    ownsFd_ = true;
    return true;
}

void TextInput::openBytes(std::string bytes)
{
    reset();
    memory_ = true;
    bytes_ = std::move(bytes);
}

// At most n bytes of the file, 0 at its end.
std::size_t TextInput::readRaw(char* dest, std::size_t n)
{
    if (rawEnded_ || n == 0)
        return 0;
    if (memory_) {
        std::size_t k = std::min(n, bytes_.size() - bytesPos_);
        std::memcpy(dest, bytes_.data() + bytesPos_, k);
        bytesPos_ += k;
        rawEnded_ = k == 0;
        return k;
    }
    for (;;) {
        if (ahead_ && !waitReadable()) {   // stopped: the thread ends
            rawEnded_ = true;
            return 0;
        }
        ssize_t k = ::read(fd_, dest, n);
        if (k > 0)
            return static_cast<std::size_t>(k);
        if (k == 0) {
            rawEnded_ = true;
            return 0;
        }
        if (errno != EINTR)
            throw std::ios_base::failure("TextInput: read error");
    }
}

// In the read-ahead thread, the file is waited for in slices of 100 ms, so
// that a stop asked meanwhile is seen even if the file is a pipe left open
// with nothing more in it. False when stopped; true when a read will not
// wait (data, the end, or an error that the read reports).
bool TextInput::waitReadable()
{
    pollfd p{fd_, POLLIN, 0};
    while (!ahead_->stopping) {
        const int r = ::poll(&p, 1, 100);
        if (r > 0 || (r < 0 && errno != EINTR))
            return true;
    }
    return false;
}

// Looks at the first two bytes of the file, kept in raw_ to be read again.
void TextInput::sniff()
{
    rawPos_ = rawLen_ = 0;
    while (rawLen_ < 2) {
        std::size_t k = readRaw(raw_.data() + rawLen_, std::min(block_, raw_.size() - rawLen_));
        if (k == 0)
            break;
        rawLen_ += k;
    }
    sniffed_ = true;
    if (rawLen_ >= 2 && static_cast<unsigned char>(raw_[0]) == 0x1f &&
        static_cast<unsigned char>(raw_[1]) == 0x8b) {
        compressed_ = true;
        inflater_.reset(new Inflater());
        inflater_->z.next_in = reinterpret_cast<Bytef*>(raw_.data());
        inflater_->z.avail_in = static_cast<uInt>(rawLen_);
        rawLen_ = 0;
        if (inflateAhead_) {
            ahead_.reset(new ReadAhead());
            try {
                ahead_->worker = std::thread(&TextInput::inflateAhead, this);
            } catch (const std::system_error&) {
                ahead_.reset();   // no thread to be had: inflated here
            }
        }
    }
}

// At most n bytes of the text (inflated if need be), 0 at its end.
std::size_t TextInput::decode(char* dest, std::size_t n)
{
    if (!sniffed_)
        sniff();
    if (compressed_)
        return ahead_ ? takeAhead(dest, n) : inflateSome(dest, n);
    if (rawPos_ < rawLen_) {   // the bytes read to look at the file's kind
        std::size_t k = std::min(n, rawLen_ - rawPos_);
        std::memcpy(dest, raw_.data() + rawPos_, k);
        rawPos_ += k;
        return k;
    }
    return readRaw(dest, n);
}

std::size_t TextInput::inflateSome(char* dest, std::size_t n)
{
    z_stream& z = inflater_->z;
    const uInt room = static_cast<uInt>(std::min<std::size_t>(n, 1u << 30));
    z.next_out = reinterpret_cast<Bytef*>(dest);
    z.avail_out = room;
    for (;;) {
        if (z.avail_in == 0 && !rawEnded_) {
            z.next_in = reinterpret_cast<Bytef*>(raw_.data());
            z.avail_in = static_cast<uInt>(readRaw(raw_.data(), std::min(block_, raw_.size())));
        }
        if (inflater_->memberEnded) {
            if (z.avail_in == 0)
                return 0;   // the last member has ended: the end of the text
            // More bytes: another member begins.
            inflateReset(&z);
            inflater_->memberEnded = false;
        }
        const int r = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = room - z.avail_out;
        if (r == Z_STREAM_END) {
            inflater_->memberEnded = true;
            if (produced > 0)
                return produced;
        } else if (r == Z_OK || r == Z_BUF_ERROR) {
            if (produced > 0)
                return produced;
            // Nothing came out: zlib wants more input, and there is none.
            if (z.avail_in == 0 && rawEnded_)
                damaged(Truncated);
        } else if (r == Z_MEM_ERROR) {
            throw std::bad_alloc();
        } else {
            damaged(Corrupt);
        }
    }
}

// The read-ahead thread: blocks inflated in turn until the end, a failure
// or the stop.
void TextInput::inflateAhead()
{
    ReadAhead& a = *ahead_;
    for (;;) {
        ReadAhead::Block block;
        {
            std::unique_lock<std::mutex> lock(a.m);
            a.cv.wait(lock, [&] { return a.stopping || a.ready.size() < ReadAhead::Depth; });
            if (a.stopping)
                return;
            if (!a.spare.empty()) {
                block = std::move(a.spare.back());
                a.spare.pop_back();
            }
        }
        if (block.bytes.size() < block_)
            block.bytes.resize(block_);
        std::exception_ptr failure;
        try {
            block.size = inflateSome(block.bytes.data(), block_);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(a.m);
        if (failure || block.size == 0) {
            a.failure = failure;
            a.finished = true;
            a.cv.notify_all();
            return;
        }
        a.ready.push_back(std::move(block));
        a.cv.notify_all();
    }
}

// At most n bytes of the blocks the thread has made, 0 at the end; its
// failure is thrown once the blocks before it are taken.
std::size_t TextInput::takeAhead(char* dest, std::size_t n)
{
    ReadAhead& a = *ahead_;
    std::unique_lock<std::mutex> lock(a.m);
    a.cv.wait(lock, [&] { return !a.ready.empty() || a.finished; });
    if (a.ready.empty()) {
        if (a.failure)
            std::rethrow_exception(a.failure);
        return 0;
    }
    ReadAhead::Block& front = a.ready.front();
    const std::size_t k = std::min(n, front.size - a.pos);
    std::memcpy(dest, front.bytes.data() + a.pos, k);
    a.pos += k;
    if (a.pos == front.size) {
        a.spare.push_back(std::move(front));
        a.ready.pop_front();
        a.pos = 0;
        a.cv.notify_all();
    }
    return k;
}

// Asks the thread to end and waits for it: it ends when the block it is
// inflating is done.
void TextInput::stopReadAhead()
{
    if (!ahead_)
        return;
    {
        std::lock_guard<std::mutex> lock(ahead_->m);
        ahead_->stopping = true;
    }
    ahead_->cv.notify_all();
    if (ahead_->worker.joinable())
        ahead_->worker.join();
    ahead_.reset();
}

TextInput::int_type TextInput::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!error_.empty())
        throw CompressedDataError(error_);
    try {
        if (fill())
            return traits_type::to_int_type(*gptr());
    } catch (const CompressedDataError& e) {
        error_ = e.what();
        throw;
    }
    return traits_type::eof();
}

// Tells how the lines end from the first line end of text[0, len): a run
// of CRs followed by LF (CR LF, or CR CR LF) is an ordinary line end, CRs
// followed by anything else are lines ended by CR alone. A run of CRs that
// ends the piece is held back for the next one to decide, unless the text
// ends there or the run is long; returns how many CRs were held back.
std::size_t TextInput::lineEndsOf(const char* text, std::size_t len, bool ended)
{
    const char* end = text + len;
    const char* nl = static_cast<const char*>(std::memchr(text, '\n', len));
    const char* cr = static_cast<const char*>(std::memchr(text, '\r', len));
    if (!cr || (nl && nl < cr)) {
        if (nl)
            lineEnds_ = LineEnds::Usual;
        return 0;
    }
    const char* q = cr;
    while (q < end && *q == '\r')
        ++q;
    if (q < end) {
        lineEnds_ = *q == '\n' ? LineEnds::Usual : LineEnds::CrAlone;
        return 0;
    }
    if (ended || static_cast<std::size_t>(q - cr) >= MaxHeldCRs) {
        lineEnds_ = LineEnds::CrAlone;
        return 0;
    }
    heldCRs_ = static_cast<std::size_t>(q - cr);
    return heldCRs_;
}

// The get area filled with the next piece of text; false at its end.
bool TextInput::fill()
{
    char* text = text_.data();
    for (;;) {
        std::size_t len = 0;
        for (; heldCRs_ > 0; --heldCRs_)
            text[len++] = '\r';
        std::size_t n = decode(text + len, block_);
        bool ended = n == 0;
        len += n;
        if (atStart_) {
            // The mark is looked for in the first three bytes, however
            // small the pieces they come in.
            while (!ended && len < MarkLength) {
                n = decode(text + len, block_);
                ended = n == 0;
                len += n;
            }
            atStart_ = false;
            if (len >= MarkLength && std::memcmp(text, ByteOrderMark, MarkLength) == 0) {
                std::memmove(text, text + MarkLength, len - MarkLength);
                len -= MarkLength;
            }
        }
        if (len == 0) {
            if (ended)
                return false;
            continue;
        }
        if (lineEnds_ == LineEnds::Unknown)
            len -= lineEndsOf(text, len, ended);
        if (lineEnds_ == LineEnds::CrAlone) {
            endLoneCRs(text, text + len);
            if (text[len - 1] == '\r') {
                if (ended)
                    text[len - 1] = '\n';   // a CR at the very end stands alone
                else {
                    heldCRs_ = 1;   // decided by the first byte of the next block
                    --len;
                }
            }
        }
        if (len > 0) {
            setg(text, text, text + len);
            return true;
        }
    }
}

void TextInput::readRest()
{
    if (!error_.empty())
        throw CompressedDataError(error_);
    if (!sniffed_)
        sniff();
    if (!compressed_ && !standardInput_)
        return;
    char* text = text_.data();
    setg(text, text, text);
    heldCRs_ = 0;
    atStart_ = false;
    if (compressed_) {
        try {
            while (decode(text, block_) > 0) {
            }
        } catch (const CompressedDataError& e) {
            error_ = e.what();
            throw;
        }
    } else {
        rawPos_ = rawLen_ = 0;
        while (readRaw(text, block_) > 0) {
        }
    }
}
