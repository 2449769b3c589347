// A stream's text in large blocks, searched for the lines that begin the
// records of a GenBank file without reading it character by character.
//
// The scan is a stream buffer put between a stream and its own buffer
// (attach): it reads the source in blocks of Block characters, a search
// moves its read position at the speed of a memory search, and the
// stream's reads (the GenBank reader's) take their characters from the
// same blocks at no cost of their own. Once the source is read to its end
// the stream gets its own buffer back (detach).
//
// While attached, the stream reads through this object: the object must
// outlive the stream's reads.
#ifndef SEQGFX_RECORDSCAN_H
#define SEQGFX_RECORDSCAN_H

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>

class RecordScan : public std::streambuf {
public:
    static constexpr std::size_t Block = std::size_t(1) << 16;

    RecordScan() = default;
    RecordScan(const RecordScan&) = delete;
    RecordScan& operator=(const RecordScan&) = delete;

    // Puts the scan between in and its buffer, unless it stands there
    // already; the stream keeps its state.
    void attach(std::istream& in);
    // Gives in its own buffer back, the text read ahead dropped.
    void detach(std::istream& in);

    // Moves the read position on to the next line that begins with word:
    // to its first character. atLineStart tells whether the position is at
    // the beginning of a line (otherwise the line it stands in is not
    // looked at). False when there is none: the source is then read to its
    // end, the stream has its own buffer back and its end flag is set.
    // Damaged compressed data (CompressedDataError) goes on to the caller;
    // any other failure of the source ends the text, the stream marked bad.
    bool seekLine(std::istream& in, const std::string& word, bool atLineStart);

    // The characters from the read position on that are read already.
    std::size_t available() const { return static_cast<std::size_t>(egptr() - gptr()); }
    const char* position() const { return gptr(); }
    // Moves the read position on by n of the available characters.
    void skip(std::size_t n) { gbump(static_cast<int>(n)); }
    // Reads one more block after the available characters, which stay
    // (position() may change); false at the end of the source. Errors as
    // for seekLine.
    bool more(std::istream& in);

protected:
    int_type underflow() override;

private:
    std::size_t read(std::size_t n);

    std::streambuf* source_ = nullptr;
    std::string block_;   // the get area: the text not read yet, then a block
};

#endif
