// The text of the GenBank file as the reader gets it: plain or gzip (one
// member or several), a byte-order mark dropped, lone CRs made line ends,
// CR LF kept; whatever the size of the blocks the text comes in. Damaged
// compressed data ends the text with an error; a file that cannot be read
// fails as a file stream does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ios>
#include <string>
#include <thread>
#include <vector>

#include "TextInput.h"
#include "cli.h"
#include "gzip.h"

namespace {

const std::string Truncated = "donn\xe9"
                              "es compress\xe9"
                              "es (gzip) tronqu\xe9"
                              "es";
const std::string Corrupt = "donn\xe9"
                            "es compress\xe9"
                            "es (gzip) corrompues";

// Block sizes: one byte (every byte its own block, so a CR ends a block
// before every LF), a few bytes (the mark and CR LF cut in every way), and
// the default.
const std::size_t Blocks[] = {1, 2, 3, 4, 5, 7, 16, TextInput::DefaultBlockSize};

// The whole text, read as the reader does: each character looked at, then
// taken.
std::string drain(TextInput& in, std::string* before = nullptr)
{
    std::string text;
    std::streambuf* sb = in.stream().rdbuf();
    for (;;) {
        if (before)
            *before = text;
        const int c = sb->sgetc();
        if (c == std::char_traits<char>::eof())
            break;
        EXPECT_EQ(sb->sbumpc(), c);
        text += static_cast<char>(c);
    }
    return text;
}

// Gzip data inflated in the reading thread, or by a thread of its own.
const bool Ahead[] = {false, true};

std::string mode(std::size_t block, bool ahead)
{
    return ", block " + std::to_string(block) + (ahead ? ", inflated ahead" : "");
}

std::string readBytes(const std::string& bytes, std::size_t block, bool ahead)
{
    TextInput in(block, ahead);
    in.openBytes(bytes);
    return drain(in);
}

struct TextCase {
    const char* name;
    std::string raw;
    std::string text;   // as the reader gets it
};

const std::vector<TextCase>& textCases()
{
    static const std::vector<TextCase> cases = {
        {"empty", "", ""},
        {"plain lines", "LOCUS       X 10 bp\nFEATURES\n//\n",
         "LOCUS       X 10 bp\nFEATURES\n//\n"},
        {"no line end at the end", "LOCUS\nORIGIN", "LOCUS\nORIGIN"},
        {"NUL and high bytes", std::string("a\0b\xe9\n", 5), std::string("a\0b\xe9\n", 5)},
        {"byte-order mark", "\xef\xbb\xbfLOCUS\n", "LOCUS\n"},
        {"byte-order mark alone", "\xef\xbb\xbf", ""},
        {"two marks: the second stays", "\xef\xbb\xbf\xef\xbb\xbfX", "\xef\xbb\xbfX"},
        {"the start of a mark stays", "\xef\xbb", "\xef\xbb"},
        {"a mark later stays", "A\xef\xbb\xbf\n", "A\xef\xbb\xbf\n"},
        {"CR-only line ends", "LOCUS\rFEATURES\r     CDS\r", "LOCUS\nFEATURES\n     CDS\n"},
        {"CR LF kept", "LOCUS\r\nFEATURES\r\n", "LOCUS\r\nFEATURES\r\n"},
        // The first line end tells how all of them end.
        {"CR CR LF: a usual line end", "a\r\r\nb\r\r\n", "a\r\r\nb\r\r\n"},
        {"a stray CR in an LF file stays", "LOCUS\n/product=\"a\rb\"\nc\n",
         "LOCUS\n/product=\"a\rb\"\nc\n"},
        {"a stray CR in a CR LF file stays", "LOCUS\r\nx\ry\r\n", "LOCUS\r\nx\ry\r\n"},
        {"CR alone first: an LF later is kept", "a\rb\nc\r", "a\nb\nc\n"},
        {"a long run of CRs", std::string(40, '\r') + "x", std::string(40, '\n') + "x"},
        {"CR at the very end", "a\r", "a\n"},
        {"a lone CR", "\r", "\n"},
        {"CRs only", "\r\r\r", "\n\n\n"},
        {"mark then CR-only",
         "\xef\xbb\xbf"
         "a\rb\r",
         "a\nb\n"},
        {"mixed line ends", "a\rb\nc\r\nd\r\re\n\r", "a\nb\nc\r\nd\n\ne\n\n"},
        {"one byte of the gzip mark", "\x1f", "\x1f"},
        {"the gzip mark reversed", "\x8b\x1f\n", "\x8b\x1f\n"},
    };
    return cases;
}

}   // namespace

TEST(TextInput, PlainTextInBlocksOfAnySize)
{
    for (const TextCase& c : textCases())
        for (std::size_t block : Blocks) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
            TextInput in(block);
            in.openBytes(c.raw);
            EXPECT_EQ(drain(in), c.text);
            EXPECT_FALSE(in.isCompressed());
            EXPECT_EQ(in.error(), "");
        }
}

TEST(TextInput, GzipGivesTheSameText)
{
    for (const TextCase& c : textCases())
        for (std::size_t block : Blocks)
            for (bool ahead : Ahead) {
                SCOPED_TRACE(c.name + mode(block, ahead));
                TextInput in(block, ahead);
                in.openBytes(gzipBytes(c.raw));
                EXPECT_EQ(drain(in), c.text);
                EXPECT_TRUE(in.isCompressed());
                EXPECT_EQ(in.error(), "");
            }
}

// Members one after the other (cat a.gz b.gz, bgzip) are one text, the
// cut between them anywhere, an empty member included; a mark or a CR LF
// split between two members is seen whole.
TEST(TextInput, ConcatenatedMembersAreOneText)
{
    for (const TextCase& c : textCases())
        for (std::size_t cut = 0; cut <= c.raw.size(); ++cut)
            for (std::size_t block : {std::size_t(1), std::size_t(3), TextInput::DefaultBlockSize})
                for (bool ahead : Ahead) {
                    SCOPED_TRACE(c.name + (", cut at " + std::to_string(cut)) + mode(block, ahead));
                    const std::string bytes = gzipBytes(c.raw.substr(0, cut)) +
                                              gzipBytes(c.raw.substr(cut)) + gzipBytes("");
                    EXPECT_EQ(readBytes(bytes, block, ahead), c.text);
                }
}

// A text of many blocks whose end falls inside a block: every line comes
// through whole, CR-only and CR LF lines alike.
TEST(TextInput, LongTextEndingInsideABlock)
{
    std::string raw, text;
    for (int i = 0; raw.size() < 3 * TextInput::DefaultBlockSize + 1000; ++i) {
        const std::string line = "     CDS             join(" + std::to_string(i) + "..99)";
        const char* end = i % 3 == 0 ? "\r" : i % 3 == 1 ? "\r\n" : "\n";
        raw += line + end;
        text += line + (i % 3 == 0 ? "\n" : end);
    }
    raw += "//";
    text += "//";
    ASSERT_NE(raw.size() % TextInput::DefaultBlockSize, 0u);
    const std::string twoMembers = gzipBytes(raw.substr(0, 200000)) + gzipBytes(raw.substr(200000));
    for (std::size_t block : {std::size_t(4096), std::size_t(4093), TextInput::DefaultBlockSize})
        for (bool ahead : Ahead) {
            SCOPED_TRACE(mode(block, ahead));
            EXPECT_EQ(readBytes(raw, block, ahead), text);
            EXPECT_EQ(readBytes(gzipBytes(raw), block, ahead), text);
            EXPECT_EQ(readBytes(twoMembers, block, ahead), text);
        }
}

// Cut anywhere after its first two bytes, a gzip file ends its text with
// the error "truncated": the text given before is a beginning of the whole
// one, every later read fails the same way, and so does reading the rest.
TEST(TextInput, TruncatedGzipEndsWithAnError)
{
    std::string raw;
    for (int i = 0; i < 60; ++i)
        raw +=
            "     gene            " + std::to_string(i * 37) + ".." + std::to_string(i * 91) + "\n";
    const std::string gz = gzipBytes(raw);
    // Inflated ahead, blocks of a byte would hand every byte between threads.
    const struct {
        std::size_t block;
        bool ahead;
    } modes[] = {{1, false},
                 {64, false},
                 {TextInput::DefaultBlockSize, false},
                 {64, true},
                 {TextInput::DefaultBlockSize, true}};
    for (const auto& m : modes)
        for (std::size_t cut = 2; cut < gz.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + mode(m.block, m.ahead));
            TextInput in(m.block, m.ahead);
            in.openBytes(gz.substr(0, cut));
            std::string before;
            EXPECT_THROW(drain(in, &before), CompressedDataError);
            EXPECT_EQ(in.error(), Truncated);
            EXPECT_EQ(raw.compare(0, before.size(), before), 0);
            EXPECT_THROW(in.stream().rdbuf()->sgetc(), CompressedDataError);
            EXPECT_THROW(in.readRest(), CompressedDataError);
        }
}

TEST(TextInput, CorruptGzipEndsWithAnError)
{
    const std::string raw = "LOCUS       X 10 bp\nFEATURES\n     CDS             1..9\n//\n";
    const std::string gz = gzipBytes(raw);
    auto changed = [&](std::size_t at) {
        std::string b = gz;
        b[at] = static_cast<char>(b[at] ^ 0x55);
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;   // empty: either error
    };
    const Case cases[] = {
        {"wrong checksum", changed(gz.size() - 8), Corrupt},
        {"wrong length", changed(gz.size() - 1), Corrupt},
        {"unknown method", changed(2), Corrupt},
        {"garbage after the member", gz + "garbage", Corrupt},
        {"zeros after the member", gz + std::string(16, '\0'), Corrupt},
        {"damaged deflate data", changed(gz.size() / 2), ""},
        {"gzip mark and nothing else", "\x1f\x8b", Truncated},
    };
    for (const Case& c : cases)
        for (std::size_t block : {std::size_t(1), TextInput::DefaultBlockSize})
            for (bool ahead : Ahead) {
                SCOPED_TRACE(c.name + mode(block, ahead));
                TextInput in(block, ahead);
                in.openBytes(c.bytes);
                EXPECT_THROW(drain(in), CompressedDataError);
                if (c.error.empty())
                    EXPECT_TRUE(in.error() == Corrupt || in.error() == Truncated) << in.error();
                else
                    EXPECT_EQ(in.error(), c.error);
            }
}

// Read through the istream, damaged data leaves the stream bad with the
// error kept; good data reads as lines, CR-only ones included. Opening
// again starts afresh, a thread inflating ahead left behind or not.
TEST(TextInput, ThroughTheStream)
{
    for (bool ahead : Ahead) {
        SCOPED_TRACE(ahead ? "inflated ahead" : "inflated here");
        TextInput in(7, ahead);
        in.openBytes(gzipBytes("one\rtwo\r\nthree\n"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in.stream(), line);)
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"one", "two\r", "three"}));
        EXPECT_FALSE(in.stream().bad());

        in.openBytes(gzipBytes("one\ntwo\n").substr(0, 20));
        lines.clear();
        for (std::string line; std::getline(in.stream(), line);)
            lines.push_back(line);
        EXPECT_TRUE(in.stream().bad());
        EXPECT_EQ(in.error(), Truncated);

        in.openBytes(gzipBytes(std::string(100000, 'a') + "\n"));
        EXPECT_EQ(in.stream().rdbuf()->sgetc(), 'a');   // the thread is still inflating
        in.openBytes("again\n");
        EXPECT_TRUE(std::getline(in.stream(), lines.emplace_back()));
        EXPECT_EQ(lines.back(), "again");
        EXPECT_EQ(in.error(), "");
    }
}

// A thread inflating ahead that waits on a pipe left open with nothing
// more in it does not hold up the end of the reading: opening another input
// (or the end of the object) stops it at once. (Should it wait for the
// pipe, the pipe is closed after 3 s and the wait shows.)
TEST(TextInput, StoppedWhileWaitingOnAPipe)
{
    std::string text;
    for (int i = 0; text.size() < 1000000; ++i)
        text += std::to_string(i * 7919 % 100003) + " " + std::to_string(i) + "\n";
    const std::string gz = gzipBytes(text);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], gz.data(), 20000), 20000);   // the rest does not come
    std::atomic<bool> done{false};
    std::thread closer([&] {
        for (int i = 0; i < 60 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        close(fds[1]);
    });
    {
        TextInput in(TextInput::DefaultBlockSize, true);
        ASSERT_TRUE(in.open("/dev/fd/" + std::to_string(fds[0])));
        EXPECT_EQ(in.stream().rdbuf()->sgetc(), text[0]);
        const auto start = std::chrono::steady_clock::now();
        in.openBytes("");
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 1000);
    }
    done = true;
    closer.join();
    close(fds[0]);
}

// A file is recognised by its content, not its name; a missing file does
// not open; a directory opens and fails at its first read as a file stream
// does, with no error of compressed data.
TEST(TextInput, Files)
{
    ScratchDir dir;
    const std::string text = "LOCUS\r\nFEATURES\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool compressed;
    };
    const Case cases[] = {
        {"gzip.txt", gzipBytes(text), true},
        {"plain.gz", text, false},
    };
    for (const Case& c : cases)
        for (bool ahead : Ahead) {
            SCOPED_TRACE(c.name + mode(TextInput::DefaultBlockSize, ahead));
            TextInput in(TextInput::DefaultBlockSize, ahead);
            ASSERT_TRUE(in.open(dir.put(c.name, c.bytes)));
            EXPECT_EQ(drain(in), text);
            EXPECT_EQ(in.isCompressed(), c.compressed);
            EXPECT_FALSE(in.isStandardInput());
        }

    TextInput in;
    EXPECT_FALSE(in.open(dir.file("missing.gb")));
    ASSERT_TRUE(in.open(dir.path()));
    EXPECT_THROW(in.stream().rdbuf()->sgetc(), std::ios_base::failure);
    EXPECT_EQ(in.error(), "");
}

// Reading the rest: a compressed text is inflated to its end, so that
// damage after the part read is found; the stream is then at its end. A
// plain file is left where it is.
TEST(TextInput, ReadingTheRest)
{
    std::string raw = "LOCUS       X\n";
    for (int i = 0; i < 2000; ++i)
        raw += "        1 acgtacgtac gtacgtacgt\n";
    const std::string gz = gzipBytes(raw);
    auto firstLine = [](TextInput& in) {
        std::string line;
        std::streambuf* sb = in.stream().rdbuf();
        for (int c; (c = sb->sbumpc()) != '\n' && c != std::char_traits<char>::eof();)
            line += static_cast<char>(c);
        return line;
    };
    for (std::size_t block : {std::size_t(5), std::size_t(1000), TextInput::DefaultBlockSize})
        for (bool ahead : Ahead) {
            SCOPED_TRACE(mode(block, ahead));
            TextInput in(block, ahead);
            in.openBytes(gz);
            EXPECT_EQ(firstLine(in), "LOCUS       X");
            EXPECT_NO_THROW(in.readRest());
            EXPECT_EQ(in.stream().rdbuf()->sgetc(), std::char_traits<char>::eof());

            in.openBytes(gz.substr(0, gz.size() - 3));
            EXPECT_EQ(firstLine(in), "LOCUS       X");
            EXPECT_THROW(in.readRest(), CompressedDataError);
            EXPECT_EQ(in.error(), Truncated);

            in.openBytes(raw);
            EXPECT_EQ(firstLine(in), "LOCUS       X");
            EXPECT_NO_THROW(in.readRest());
            EXPECT_EQ(firstLine(in), "        1 acgtacgtac gtacgtacgt");
        }
}
