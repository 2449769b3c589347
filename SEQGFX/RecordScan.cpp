#include "RecordScan.h"

#include <cstring>
#include <string_view>

#include "TextInput.h"

void RecordScan::attach(std::istream& in)
{
    if (in.rdbuf() == this)
        return;
    const std::ios::iostate state = in.rdstate();
    source_ = in.rdbuf();
    setg(nullptr, nullptr, nullptr);
    in.rdbuf(this);
    in.clear(state);
}

void RecordScan::detach(std::istream& in)
{
    if (in.rdbuf() != this)
        return;
    const std::ios::iostate state = in.rdstate();
    in.rdbuf(source_);
    in.clear(state);
    source_ = nullptr;
    setg(nullptr, nullptr, nullptr);
}

// Appends up to n characters of the source after the characters not read
// yet, which move to the beginning of the block; the number appended.
std::size_t RecordScan::read(std::size_t n)
{
    const std::size_t kept = available();
    if (kept > 0 && gptr() != block_.data())
        std::memmove(&block_[0], gptr(), kept);
    block_.resize(kept + n);
    char* b = &block_[0];
    setg(b, b, b + kept);   // as it stands if the source fails
    if (!source_ || n == 0)
        return 0;
    std::streamsize got = source_->sgetn(b + kept, static_cast<std::streamsize>(n));
    if (got < 0)
        got = 0;
    setg(b, b, b + kept + got);
    return static_cast<std::size_t>(got);
}

RecordScan::int_type RecordScan::underflow()
{
    if (gptr() == egptr() && read(Block) == 0)
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

bool RecordScan::more(std::istream& in)
{
    try {
        return read(Block) > 0;
    } catch (const CompressedDataError&) {
        in.setstate(std::ios::badbit | std::ios::eofbit);
        throw;
    } catch (...) {
        in.setstate(std::ios::badbit | std::ios::eofbit);
        return false;
    }
}

bool RecordScan::seekLine(std::istream& in, const std::string& word, bool atLineStart)
{
    attach(in);
    if (atLineStart) {
        while (available() < word.size() && more(in)) {
        }
        if (available() >= word.size() && std::memcmp(gptr(), word.data(), word.size()) == 0)
            return true;
    }
    for (;;) {
        // The word is looked for first (its first letter is rare in a
        // sequence), then the line end before it.
        const std::string_view text(gptr(), available());
        for (std::size_t at = text.find(word); at != std::string_view::npos;
             at = text.find(word, at + 1)) {
            if (at > 0 && text[at - 1] == '\n') {
                skip(at);
                return true;
            }
        }
        // The last characters may be the beginning of the line looked for,
        // with the line end before it.
        if (available() > word.size())
            skip(available() - word.size());
        if (!more(in))
            break;
    }
    detach(in);
    in.setstate(std::ios::eofbit);
    return false;
}
