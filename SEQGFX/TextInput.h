// The text of an input file as the GenBank reader sees it: a file named by
// its path, or standard input for "-", read in large blocks.
//
// On its way to the reader the text is
// - inflated when it is gzip data (recognised by its first two bytes, 1f 8b,
//   whatever the file's name); members written one after the other, as
//   `cat a.gz b.gz` or bgzip make them, are read as one text;
// - rid of a UTF-8 byte-order mark (EF BB BF) at its very beginning;
// - given line ends where a CR stands alone (old Mac files): a CR not
//   followed by LF becomes LF. A CR before LF stays as it is.
//
// The object is the stream's buffer: stream() reads through it, and the
// reader's own sbumpc/sgetc calls take the characters straight from a get
// area of one block. Only forward reading is supported (no seeking).
//
// Inflating costs about as much as the rest of a run. Asked for (inflateAhead),
// gzip data is inflated by a second thread a few blocks ahead of the
// reader, so that both cores work; the text is the same either way.
//
// Damaged compressed data (a truncated file, a corrupt block, a wrong
// checksum, bytes after the last member that are not another member) ends
// the text: the read that meets it throws CompressedDataError, and so does
// every read after it; error() keeps the description. A read error of the
// file itself throws std::ios_base::failure, as a file stream's buffer
// does, and is not recorded.
#ifndef SEQGFX_TEXTINPUT_H
#define SEQGFX_TEXTINPUT_H

#include <cstddef>
#include <istream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

// Thrown by a read that meets damaged compressed data; what() is the
// description, in French and Latin-1, to follow the file's name.
class CompressedDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextInput : public std::streambuf {
public:
    static constexpr std::size_t DefaultBlockSize = std::size_t(1) << 17;

    // blockSize: the size of each read of the file and of each piece of
    // inflated text (at least 1). inflateAhead: gzip data is inflated by a
    // thread of its own, ahead of the reader.
    explicit TextInput(std::size_t blockSize = DefaultBlockSize, bool inflateAhead = false);
    ~TextInput() override;
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Opens the file at path, or standard input when path is "-". False
    // when the file cannot be opened (it does not exist, it may not be
    // read); a directory opens, and its first read fails.
    bool open(const std::string& path);
    // Reads these bytes instead of a file (tests, fuzzing).
    void openBytes(std::string bytes);

    std::istream& stream() { return stream_; }
    bool isStandardInput() const { return standardInput_; }
    // True once the first read has found gzip data.
    bool isCompressed() const { return compressed_; }
    // The description of the damage met in compressed data; empty if none.
    const std::string& error() const { return error_; }

    // Reads what is left, without handing it to anybody: a compressed
    // input is inflated to its end, so that damage after the part the
    // reader needed (the sequence after the feature table) is found
    // (CompressedDataError); standard input is read to its end, so that the
    // program writing into it is not cut off. A plain file is left as it
    // is. The stream is at its end afterwards. A read error of the file
    // throws std::ios_base::failure.
    void readRest();

protected:
    int_type underflow() override;

private:
    struct Inflater;    // zlib's state, kept out of this header
    struct ReadAhead;   // the inflating thread and the blocks it made

    void reset();
    std::size_t readRaw(char* dest, std::size_t n);
    bool waitReadable();
    void sniff();
    std::size_t lineEndsOf(const char* text, std::size_t len, bool ended);
    std::size_t decode(char* dest, std::size_t n);
    std::size_t inflateSome(char* dest, std::size_t n);
    void inflateAhead();
    std::size_t takeAhead(char* dest, std::size_t n);
    void stopReadAhead();
    bool fill();

    std::size_t block_;
    bool inflateAhead_;
    std::vector<char> text_;   // the get area: a block and room for a held CR and a mark
    std::vector<char> raw_;    // compressed bytes, or the first bytes of a plain file
    std::size_t rawPos_ = 0, rawLen_ = 0;

    int fd_ = -1;
    bool ownsFd_ = false;
    bool standardInput_ = false;
    bool memory_ = false;
    std::string bytes_;   // the input given by openBytes
    std::size_t bytesPos_ = 0;
    bool rawEnded_ = false;

    bool sniffed_ = false;
    bool compressed_ = false;
    bool atStart_ = true;   // the byte-order mark is still to be looked for
    // How the lines end, told by the first line end: CR alone (an old Mac
    // file: every lone CR becomes LF), or LF and CR LF (CRs left as they
    // are, as the reader always had them).
    enum class LineEnds { Unknown, CrAlone, Usual };
    LineEnds lineEnds_ = LineEnds::Unknown;
    // CRs that ended the last block: the byte after them decides.
    std::size_t heldCRs_ = 0;
    std::unique_ptr<Inflater> inflater_;   // with a read-ahead, its thread's alone
    std::unique_ptr<ReadAhead> ahead_;
    std::string error_;

    std::istream stream_;
};

#endif
