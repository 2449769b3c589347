// Fast reading of the probability records of a ZORV results file.
//
// The records are whitespace-separated decimal numbers, millions of them in
// a large file. RecordReader reads them in large blocks straight from the
// stream's buffer and converts them with std::from_chars, while judging
// every value exactly as the stream's own `>>` extraction would:
//   - blanks, tabs, ends of line (CR included), vertical tabs and form
//     feeds are skipped first;
//   - the characters taken are an optional sign, digits with at most one
//     decimal point, then optionally e or E with an optional sign and
//     digits (the exponent only once at least one digit was seen); they
//     must form a whole number ("1e", "." or "+" do not), and a value too
//     large for the type is refused too;
//   - reaching the end of the data while skipping blanks or while taking
//     the characters of a value counts as the end of the file, so a value
//     that ends exactly at the end of the file is missing.
// A value that is not a number leaves the reader failed: nothing is read
// after it.
//
// The reader reads ahead. release() (also run by the destructor) hands the
// unread bytes back: the stream then stands just after the last character
// taken, with the end-of-file and failure states that `>>` would have left.
// A stream that cannot tell its position (a pipe) is read one character at
// a time so that at most one character needs putting back.
#ifndef SEQGFX_ZORVRECORDS_H
#define SEQGFX_ZORVRECORDS_H

#include <cstddef>
#include <istream>
#include <vector>

namespace zorv {

enum class ValueStatus {
    Ok,           // a value was read
    End,          // the end of the file came first (the value is missing)
    NotANumber    // the next characters are not a number
};

class RecordReader {
public:
    static const std::size_t DefaultBlockSize = 256 * 1024;

    explicit RecordReader(std::istream& in, std::size_t blockSize = DefaultBlockSize);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    ValueStatus read(double& value);
    ValueStatus read(float& value);
    // Passes over one value, judged as read(double&) would judge it.
    ValueStatus skip();

    // Gives the bytes read ahead back to the stream; the reader is done.
    void release();

    // The stream the reader was made on.
    const std::istream& stream() const { return in_; }

private:
    struct Token {
        std::size_t numberStart;   // offset of the text handed to from_chars
        std::size_t length;        // characters taken
        bool valid;                // a whole number
        bool exponent;             // has an exponent part
        std::size_t digits;        // mantissa digits after the leading zeros
    };

    ValueStatus scan(Token& token);
    bool charAt(std::size_t offset, char& c);
    bool more();
    template <typename T> ValueStatus convert(const Token& token, T& value);

    std::istream& in_;
    std::size_t blockSize_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;          // next unread byte of buf_
    std::size_t end_ = 0;          // end of the valid bytes of buf_
    std::size_t tokStart_ = 0;     // first byte of the value being scanned
    long long bufOffset_ = 0;      // stream offset of buf_[0], from base_
    long long base_ = -1;          // stream position at construction, -1 unknown
    bool exhausted_ = false;       // the stream has no more bytes
    bool failed_ = false;          // a value was not a number
    bool sawEnd_ = false;          // a read met the end of the file
    bool endFail_ = false;         // ... and the value it was taking is not whole
    bool released_ = false;
};

}   // namespace zorv

#endif
