// The block reader of the probability records against the stream's own
// `>>`: same values, same refusals, same end-of-file rule, and the stream
// left where and as `>>` would leave it, whatever the block size. Its
// quick path: a float taken from the double of the same text only where
// that is exact (never halfway between two floats), and one value read for
// both panels at once, judged as each panel's own read would judge it.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ZorvRecords.h"
#include "cli.h"

using zorv::RecordReader;
using zorv::ValueStatus;

namespace {

// Everything one sequence of reads leaves behind, compared field by field between the stream and
// the reader; `position` starts at -2 but `finish` always overwrites it.
template <typename T>
struct Outcome {
    std::vector<T> values;   // the values read, in order
    ValueStatus last = ValueStatus::Ok;
    long long position = -2;   // where the stream stands afterwards
    bool eof = false, fail = false;
};

// The eof test comes before the fail test, so a value that ends exactly at the end of the text
// counts as End even though `>>` parsed it: "1 2 3" gives 1 and 2, then End.
template <typename T>
ValueStatus reference(std::istream& in, T& v)
{
    in >> v;
    if (in.eof())
        return ValueStatus::End;
    return in.fail() ? ValueStatus::NotANumber : ValueStatus::Ok;
}

// The flags are taken before `clear`, because `tellg` returns -1 while failbit is set; clearing
// lets the position be compared even after a refusal or an end.
template <typename T>
void finish(std::istream& in, Outcome<T>& o)
{
    o.eof = in.eof();
    o.fail = in.fail();
    in.clear();
    o.position = static_cast<long long>(in.tellg());
}

// Reads until the first status other than Ok or until `maxValues` values; the default of 2^30
// leaves the text as the only limit.
template <typename T>
Outcome<T> byStream(const std::string& text, int maxValues = 1 << 30)
{
    std::istringstream in(text);
    Outcome<T> o;
    for (int i = 0; i < maxValues; ++i) {
        T v{};
        o.last = reference(in, v);
        if (o.last != ValueStatus::Ok)
            break;
        o.values.push_back(v);
    }
    finish(in, o);
    return o;
}

// The reader lives in the inner scope, so it is destroyed before `finish` looks at the stream;
// whatever the reader does to the stream when it goes away is part of what gets compared.
template <typename T>
Outcome<T> byReader(std::istream& in, std::size_t block, int maxValues = 1 << 30)
{
    Outcome<T> o;
    {
        RecordReader reader(in, block);
        for (int i = 0; i < maxValues; ++i) {
            T v{};
            o.last = reader.read(v);
            if (o.last != ValueStatus::Ok)
                break;
            o.values.push_back(v);
        }
    }
    finish(in, o);
    return o;
}

template <typename T>
Outcome<T> byReader(const std::string& text, std::size_t block, int maxValues = 1 << 30)
{
    std::istringstream in(text);
    return byReader<T>(in, block, maxValues);
}

// Escapes newline, carriage return and tab so a failing input shows on one trace line, and cuts it
// to 80 characters plus "...".
std::string show(const std::string& s)
{
    std::string r;
    for (char c : s) {
        if (c == '\n')
            r += "\\n";
        else if (c == '\r')
            r += "\\r";
        else if (c == '\t')
            r += "\\t";
        else
            r += c;
    }
    return r.size() > 80 ? r.substr(0, 80) + "..." : r;
}

// Values are compared with `memcmp`, so -0 and 0 count as different, which `EXPECT_EQ` would let
// pass. The size check is an ASSERT, so a length mismatch returns before the loop can index past
// the shorter vector.
template <typename T>
void expectSame(const Outcome<T>& want, const Outcome<T>& got, const std::string& text,
                std::size_t block)
{
    SCOPED_TRACE("input \"" + show(text) + "\" block " + std::to_string(block));
    ASSERT_EQ(want.values.size(), got.values.size());
    for (std::size_t i = 0; i < want.values.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&want.values[i], &got.values[i], sizeof(T))) << "value " << i;
    EXPECT_EQ(want.last, got.last);
    EXPECT_EQ(want.position, got.position);
    EXPECT_EQ(want.eof, got.eof);
    EXPECT_EQ(want.fail, got.fail);
}

// Blocks of 1, 2, 3, 5 and 16 bytes make tokens straddle block boundaries at every offset; the
// default size holds each short text in a single block.
const std::size_t Blocks[] = {1, 2, 3, 5, 16, RecordReader::DefaultBlockSize};

// Edge inputs of the number grammar: partial exponents, stray signs, hexadecimal, inf and nan,
// overflow and underflow for both types, text ending without whitespace, CR LF, vertical tab and
// form feed, a comma, and non-ASCII bytes. The expected result of each comes from `>>`, not from
// this table.
const char* const Tricky[] = {
    "0.5 0.25\n",
    "1e5 ",
    "1E-3 ",
    "-2.5e+2 ",
    "+3 ",
    "+.5 ",
    ".5 ",
    "5. ",
    "1e ",
    "1e+ ",
    "1e+x",
    "1ex ",
    ".e5 ",
    "e5 ",
    ". ",
    "+ ",
    "- ",
    "+-1 ",
    "--1 ",
    "0x1p3 ",
    "inf ",
    "nan ",
    "1.2.3 ",
    "1e5e5 ",
    "1e5.5 ",
    "5.e3 ",
    ".5e ",
    "0e ",
    "0e1 ",
    "00 ",
    "-0 ",
    "-.0 ",
    "00012.5000 ",
    "0.5",
    "0.5\n",
    "  \t\r\n  ",
    "",
    "1\r\n2\r\n",
    "1\r\n2",
    "\v1\f2 ",
    "1,5 ",
    "abc",
    "12abc ",
    "0.1234567890123456789012345 ",
    "1e400 ",
    "-1e400 ",
    "1e-400 ",
    "1e39 ",
    "-1e39 ",
    "1e-50 ",
    "3.4028235e38 ",
    "3.4028236e38 ",
    "3.5e38 ",
    "1.7976931348623157e308 ",
    "1.7976931348623159e308 ",
    "4.9e-324 ",
    "2e-324 ",
    "0.999999 0.000001 0 1\n",
    "1 2 3",
    "1 2 3 ",
    "+0.5e-1\t-0.5E+1\n",
    "1e0001 ",
    "0.25 0.75 0.5 0.5\n",
    "\xe9 ",
    "1\xe9 ",
    "#1 ",
    "1#2 ",
};

}   // namespace

TEST(RecordReader, DoublesAsTheStreamReadsThem)
{
    for (const char* t : Tricky) {
        std::string text(t);
        Outcome<double> want = byStream<double>(text);
        for (std::size_t b : Blocks)
            expectSame(want, byReader<double>(text, b), text, b);
    }
}

TEST(RecordReader, FloatsAsTheStreamReadsThem)
{
    for (const char* t : Tricky) {
        std::string text(t);
        Outcome<float> want = byStream<float>(text);
        for (std::size_t b : Blocks)
            expectSame(want, byReader<float>(text, b), text, b);
    }
}

// Each token is longer than any block in `Blocks`, so it must be assembled across many blocks;
// `longExponent` spells 1e5 with 2000 leading zeros in the exponent, followed by 0.5.
TEST(RecordReader, VeryLongTokens)
{
    std::string manyDigits = "0." + std::string(5000, '3') + " ";
    std::string hugeInteger = "1" + std::string(400, '0') + " ";   // too large for a double
    std::string longZeros = std::string(3000, '0') + "7 ";
    std::string longExponent = "1e" + std::string(2000, '0') + "5 0.5 ";
    for (const std::string& text : {manyDigits, hugeInteger, longZeros, longExponent,
                                    manyDigits + hugeInteger, longZeros + manyDigits}) {
        Outcome<double> want = byStream<double>(text);
        Outcome<float> wantF = byStream<float>(text);
        for (std::size_t b : Blocks) {
            expectSame(want, byReader<double>(text, b), text, b);
            expectSame(wantF, byReader<float>(text, b), text, b);
        }
    }
}

TEST(RecordReader, RandomTextAgainstTheStream)
{
    std::mt19937 rng(12345);
    // The digits appear twice so that number-like runs are more frequent than letters, signs and
    // whitespace.
    const std::string alphabet = "0123456789012345.eE+- \n\t\rx";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 39, so the empty text is among the inputs.
        int len = static_cast<int>(rng() % 40);
        for (int i = 0; i < len; ++i)
            text += alphabet[rng() % alphabet.size()];
        Outcome<double> want = byStream<double>(text);
        Outcome<float> wantF = byStream<float>(text);
        for (std::size_t b :
             {std::size_t(1), std::size_t(3), std::size_t(7), RecordReader::DefaultBlockSize}) {
            expectSame(want, byReader<double>(text, b), text, b);
            expectSame(wantF, byReader<float>(text, b), text, b);
        }
        // Stops at the first failing round so one mismatch does not flood the output with
        // thousands of similar reports.
        if (HasFailure())
            return;
    }
}

TEST(RecordReader, StopsWhereAskedAndLeavesTheRestToTheStream)
{
    // Reading ahead must not cost the stream its place: after two values
    // the next `>>` finds the third.
    const std::string text = "0.1 0.2\n0.3 0.4\n";
    for (std::size_t b : Blocks) {
        std::istringstream in(text);
        Outcome<double> o = byReader<double>(in, b, 2);
        EXPECT_EQ(2u, o.values.size());
        // "0.1 0.2" is seven characters, so position 7 is the newline right after the second
        // value, which is exactly where `>>` would stop.
        EXPECT_EQ(7, o.position);
        double v = 0;
        in >> v;
        EXPECT_DOUBLE_EQ(0.3, v) << "block " << b;
    }
}

TEST(RecordReader, StartsWhereTheStreamStands)
{
    std::istringstream in("title#12 skip 0.5 0.75 ");
    // Offset 15 falls on the '.' of "0.5", so the reader's first token is ".5", which is still
    // 0.5; after "0.75" the stream stands at 22, on the final space.
    in.seekg(15);
    double a = 0, b = 0;
    {
        RecordReader reader(in, 4);
        EXPECT_EQ(ValueStatus::Ok, reader.read(a));
        EXPECT_EQ(ValueStatus::Ok, reader.read(b));
    }
    EXPECT_EQ(0.5, a);
    EXPECT_EQ(0.75, b);
    EXPECT_EQ(22, static_cast<long long>(in.tellg()));
}

// A stream that is already failed before the reader is built gives End, not NotANumber, from both
// `read` and `skip`.
TEST(RecordReader, AStreamThatIsNotGoodGivesNoValue)
{
    std::istringstream in("0.5 ");
    in.setstate(std::ios::failbit);
    RecordReader reader(in);
    double v = 0;
    EXPECT_EQ(ValueStatus::End, reader.read(v));
    EXPECT_EQ(ValueStatus::End, reader.skip());
}

// After a refusal every later call keeps returning NotANumber; the 0.25 after the "x" is never
// reached.
TEST(RecordReader, NothingIsReadAfterANonNumber)
{
    std::istringstream in("0.5 x 0.25 ");
    RecordReader reader(in, 2);
    double v = 0;
    EXPECT_EQ(ValueStatus::Ok, reader.read(v));
    EXPECT_EQ(ValueStatus::NotANumber, reader.read(v));
    EXPECT_EQ(ValueStatus::NotANumber, reader.read(v));
    EXPECT_EQ(ValueStatus::NotANumber, reader.skip());
}

// Steps a reader that reads and one that skips in lockstep over the same text; both must give the
// same status at each step and leave the same state and position.
TEST(RecordReader, SkipJudgesAsReadDoes)
{
    for (const char* t : Tricky) {
        std::string text(t);
        for (std::size_t b : Blocks) {
            std::istringstream a(text), s(text);
            RecordReader ra(a, b), rs(s, b);
            for (;;) {
                double v = 0;
                ValueStatus want = ra.read(v);
                ValueStatus got = rs.skip();
                ASSERT_EQ(want, got) << show(text) << " block " << b;
                if (want != ValueStatus::Ok)
                    break;
            }
            // Both readers are released before their streams' state and position are compared.
            ra.release();
            rs.release();
            EXPECT_EQ(a.rdstate(), s.rdstate()) << show(text);
            a.clear();
            s.clear();
            EXPECT_EQ(static_cast<long long>(a.tellg()), static_cast<long long>(s.tellg()))
                << show(text);
        }
    }
}

namespace {

// A stream buffer over a string that cannot tell or change its position,
// like a pipe.
class PipeBuf : public std::streambuf {
public:
    // The whole string becomes the get area. `std::streambuf`'s default seek functions return -1,
    // so `tellg` fails on this buffer the way it would on a pipe.
    explicit PipeBuf(std::string s) : data_(std::move(s))
    {
        setg(&data_[0], &data_[0], &data_[0] + data_.size());
    }

private:
    // Owns the characters the get area points into, so the buffer must outlive any stream built on
    // it.
    std::string data_;
};

}   // namespace

// With no positions the reader cannot seek back over what it read ahead, yet the characters after
// the second value must still reach the stream's next reader.
TEST(RecordReader, AStreamWithoutPositionsLosesNoCharacter)
{
    const std::string text = "0.5 0.25\n0.125 7";
    PipeBuf buf(text);
    std::istream in(&buf);
    double a = 0, b = 0;
    {
        RecordReader reader(in);
        EXPECT_EQ(ValueStatus::Ok, reader.read(a));
        EXPECT_EQ(ValueStatus::Ok, reader.read(b));
    }
    EXPECT_EQ(0.5, a);
    EXPECT_EQ(0.25, b);
    // `istreambuf_iterator` takes raw characters without skipping whitespace, so the leading
    // newline has to be there.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("\n0.125 7", rest);
}

TEST(RecordReader, FileReadInBlocksAgainstTheStream)
{
    // A file larger than several blocks, values crossing block boundaries.
    ScratchDir dir;
    std::string text;
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Probabilities in [0, 1) in steps of one millionth; default precision prints six
        // significant digits, so tokens vary in length and land across block edges.
        double p = (rng() % 1000000) / 1e6;
        std::ostringstream v;
        v << p << ((i % 3 == 2) ? "\n" : " ");
        text += v.str();
    }
    text += "0.5";   // the last value ends the file: missing
    std::string path = dir.put("records.zorv", text);
    Outcome<double> want = byStream<double>(text);
    for (std::size_t b : {std::size_t(1000), std::size_t(4096), RecordReader::DefaultBlockSize}) {
        // Binary mode keeps the file's offsets equal to the string's, so the positions from
        // `byStream` and from the file reader can be compared directly.
        std::ifstream in(path, std::ios::binary);
        expectSame(want, byReader<double>(in, b), "records.zorv", b);
    }
    // The trailing "0.5" hits end of file and is dropped, leaving exactly the 20000 values written
    // with a separator after them.
    EXPECT_EQ(20000u, want.values.size());
    EXPECT_EQ(ValueStatus::End, want.last);
}

// ---- the quick path --------------------------------------------------------

namespace {

// The exact decimal text of a double (glibc prints every digit).
std::string exactText(double d)
{
    // 1074 decimals reach the smallest subnormal double; together with the point and the 39
    // integer digits of 2^128 the text fits in 1100 bytes.
    char buf[1100];
    std::snprintf(buf, sizeof buf, "%.1074f", d);
    std::string s = buf;
    // Trims zeros after the point and then a bare point, so 0.5 prints as "0.5" and 1 as "1";
    // zeros before the point are kept because the '.' stops the search.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// The float `>>` reads from a text; infinity when it refuses it as too large.
float floatOfText(const std::string& s)
{
    float f = 0;
    // The appended space keeps `>>` from hitting end of file, so failbit here means a refusal; it
    // is reported as infinity.
    std::istringstream in(s + " ");
    in >> f;
    return in.fail() ? INFINITY : f;
}

double doubleOfText(const std::string& s)
{
    double d = 0;
    // Failure is not checked; the caller gets whatever `>>` stored.
    std::istringstream in(s + " ");
    in >> d;
    return d;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}   // namespace

// When `floatFromDouble` returns true, the float it gives must equal the plain cast of the double.
// False is expected on exact float midpoints, beyond `FLT_MAX`, and below `FLT_MIN`, where the
// result would be subnormal or zero. Adding 2^-52 to the midpoint 1 + 2^-24 moves it off the
// midpoint, so rounding is no longer in doubt.
TEST(FloatFromDouble, ExactAwayFromHalfway)
{
    struct Case {
        double d;
        bool exact;
    } cases[] = {
        {0.0, true},
        {-0.0, true},
        {0.5, true},
        {0.996619, true},
        {7.73158e-06, true},
        {1.0 + std::ldexp(1.0, -24), false},   // halfway between 1 and the next float
        {1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -52), true},
        {-(0.5 + std::ldexp(1.0, -25)), false},   // halfway, negative
        {static_cast<double>(FLT_MAX), true},
        {std::ldexp(2.0 - std::ldexp(1.0, -24), 127), false},   // halfway to infinity
        {1e39, false},                                          // beyond the floats
        {static_cast<double>(FLT_MIN), true},
        {static_cast<double>(FLT_MIN) / 2, false},   // a subnormal float
        {1e-50, false},
    };
    for (const Case& c : cases) {
        float f = 0;
        EXPECT_EQ(c.exact, RecordReader::floatFromDouble(c.d, f)) << c.d;
        EXPECT_TRUE(!c.exact || sameBits(static_cast<float>(c.d), f)) << c.d;
    }
}

// Texts just above, at and just below float midpoints: the double of such a
// text may be the midpoint itself, where rounding it again to a float goes
// the wrong way. The reader must give the float of the text.
TEST(FloatFromDouble, TextsNearMidpointsReadAsFloats)
{
    std::mt19937_64 rng(7);
    std::vector<float> samples = {1.0f, 0.5f, 0.75f, 1e-3f, 0.999f, 123.456f, FLT_MAX, 3e-38f};
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i)
        samples.push_back(u(rng));
    int halfwayDoubles = 0;
    for (float f : samples) {
        // Past the largest float lies 2^128, where rounding gives infinity.
        const double above =
            f == FLT_MAX ? std::ldexp(1.0, 128) : static_cast<double>(std::nextafter(f, INFINITY));
        const double mid = (static_cast<double>(f) + above) / 2;
        const std::string exact = exactText(mid);
        // Three texts per midpoint: its exact decimal, one slightly above it (more digits
        // appended), and one slightly below it (the last digit lowered by one, then 9999
        // appended). The near ones differ from the midpoint by less than a double step, so their
        // double is often the midpoint itself.
        const std::string texts[] = {exact, exact + "000001",
                                     exact.substr(0, exact.size() - 1) +
                                         static_cast<char>(exact.back() - 1) + "9999"};
        for (const std::string& t : texts) {
            if (doubleOfText(t) == mid)
                ++halfwayDoubles;
            std::istringstream in1(t + " "), in2(t + " ");
            RecordReader floats(in1), both(in2);
            float viaFloat = 0, viaBoth = 0;
            double d = 0;
            bool floatOk = false;
            const float want = floatOfText(t);
            ASSERT_EQ(ValueStatus::Ok, both.readBoth(d, viaBoth, floatOk)) << t;
            // Only texts whose float overflows take this branch: the float read refuses them,
            // while `readBoth` still gives Ok and reports the float as not usable.
            if (std::isinf(want)) {   // beyond the largest float: refused as a float
                EXPECT_EQ(ValueStatus::NotANumber, floats.read(viaFloat)) << t;
                EXPECT_FALSE(floatOk) << t;
                continue;
            }
            ASSERT_EQ(ValueStatus::Ok, floats.read(viaFloat)) << t;
            EXPECT_TRUE(floatOk) << t;
            EXPECT_TRUE(sameBits(want, viaFloat)) << t;
            EXPECT_TRUE(sameBits(want, viaBoth)) << t;
            EXPECT_EQ(doubleOfText(t), d) << t;
        }
    }
    // The case the detection exists for did come up.
    EXPECT_GT(halfwayDoubles, 300);
}

// One value read for both panels: the double's status decides; a number
// too large for a float is refused as a float only and the reading goes on.
TEST(RecordReaderBoth, DoubleStatusAndFloatRefusal)
{
    for (std::size_t block :
         {std::size_t(1), std::size_t(3), std::size_t(64), RecordReader::DefaultBlockSize}) {
        SCOPED_TRACE(block);
        // 1e39 fits a double but not a float, so the read is Ok and only `ok` turns false.
        // "+2.5e-1" must give 0.25. 1e400 overflows the double, so the status is NotANumber from
        // then on and "abc" is never reached.
        std::istringstream in("0.25 1e39 +2.5e-1 1e400 0.125 abc ");
        RecordReader reader(in, block);
        double d = 0;
        float f = 0;
        bool ok = false;
        ASSERT_EQ(ValueStatus::Ok, reader.readBoth(d, f, ok));
        EXPECT_EQ(0.25, d);
        EXPECT_EQ(0.25f, f);
        EXPECT_TRUE(ok);
        ASSERT_EQ(ValueStatus::Ok, reader.readBoth(d, f, ok));
        EXPECT_EQ(1e39, d);
        EXPECT_FALSE(ok);
        ASSERT_EQ(ValueStatus::Ok, reader.readBoth(d, f, ok));
        EXPECT_EQ(0.25, d);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ValueStatus::NotANumber, reader.readBoth(d, f, ok));   // too large for a double
        EXPECT_EQ(ValueStatus::NotANumber, reader.readBoth(d, f, ok));   // and nothing after it
    }
    {
        // The final "0.25" meets end of file, so it is missing, just as with `>>`.
        std::istringstream in("0.5 0.25");   // the last value ends the file: missing
        RecordReader reader(in);
        double d = 0;
        float f = 0;
        bool ok = false;
        EXPECT_EQ(ValueStatus::Ok, reader.readBoth(d, f, ok));
        EXPECT_EQ(ValueStatus::End, reader.readBoth(d, f, ok));
    }
}

// Decimal texts of every shape the records may hold, read through the quick
// path (a large block) and through the careful one (one byte at a time):
// the same doubles, floats and refusals as `>>`.
TEST(RecordReaderQuick, SameAsStreamOnManyForms)
{
    std::mt19937_64 rng(11);
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "+0.5",
                                      ".5",
                                      "5.",
                                      "00012.5e1",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "9007199254740993",
                                      "9007199254740992e-3",
                                      "12345678901234567890",
                                      "0.1234567890123456789012",
                                      "1E+2",
                                      "4.9e-324",
                                      "1e-400",
                                      "3.4028235e38",
                                      "1.17549435e-38",
                                      "1.4e-45",
                                      "123456789012345678e-30"};
    for (int i = 0; i < 2000; ++i) {
        char buf[64];
        // A 53-bit integer scaled by a power of two between 2^0 and 2^-79, printed with 1 to 19
        // significant digits; this gives both short round texts and long ones near rounding
        // boundaries.
        double v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80));
        std::snprintf(buf, sizeof buf, "%.*g", static_cast<int>(1 + rng() % 19), v);
        texts.push_back(buf);
    }
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    for (std::size_t block : {std::size_t(1), RecordReader::DefaultBlockSize}) {
        SCOPED_TRACE(block);
        // Three independent readers over the same text, one reading doubles, one floats and one
        // both at once, so each call can be checked against the other two.
        std::istringstream a(all), b(all), c(all);
        RecordReader ra(a, block), rb(b, block), rc(c, block);
        for (const std::string& t : texts) {
            double d = 0, d2 = 0;
            float f = 0, f2 = 0;
            bool ok = false;
            ASSERT_EQ(ValueStatus::Ok, ra.read(d)) << t;
            EXPECT_EQ(doubleOfText(t), d) << t;
            ValueStatus fs = rb.read(f);
            ValueStatus bs = rc.readBoth(d2, f2, ok);
            ASSERT_EQ(ValueStatus::Ok, bs) << t;
            EXPECT_EQ(d, d2) << t;
            const float want = floatOfText(t);
            ASSERT_EQ(ValueStatus::Ok, fs) << t;
            EXPECT_TRUE(ok) << t;
            EXPECT_TRUE(sameBits(want, f)) << t;
            EXPECT_TRUE(sameBits(want, f2)) << t;
        }
    }
}
