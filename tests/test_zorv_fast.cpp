// The quick path of the record reader: a float taken from the double of the
// same text only where that is exact (never halfway between two floats),
// and one value read for both panels at once, judged as each panel's own
// read would judge it.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ZorvRecords.h"

using zorv::RecordReader;
using zorv::ValueStatus;

namespace {

// The exact decimal text of a double (glibc prints every digit).
std::string exactText(double d)
{
    char buf[1100];
    std::snprintf(buf, sizeof buf, "%.1074f", d);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// The float `>>` reads from a text; infinity when it refuses it as too large.
float floatOfText(const std::string& s)
{
    float f = 0;
    std::istringstream in(s + " ");
    in >> f;
    return in.fail() ? INFINITY : f;
}

double doubleOfText(const std::string& s)
{
    double d = 0;
    std::istringstream in(s + " ");
    in >> d;
    return d;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}   // namespace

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
        {1.0 + std::ldexp(1.0, -24), false},               // halfway between 1 and the next float
        {1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -52), true},
        {-(0.5 + std::ldexp(1.0, -25)), false},            // halfway, negative
        {static_cast<double>(FLT_MAX), true},
        {std::ldexp(2.0 - std::ldexp(1.0, -24), 127), false},   // halfway to infinity
        {1e39, false},                                     // beyond the floats
        {static_cast<double>(FLT_MIN), true},
        {static_cast<double>(FLT_MIN) / 2, false},         // a subnormal float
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
        const double above = f == FLT_MAX ? std::ldexp(1.0, 128) : static_cast<double>(std::nextafter(f, INFINITY));
        const double mid = (static_cast<double>(f) + above) / 2;
        const std::string exact = exactText(mid);
        const std::string texts[] = {exact, exact + "000001", exact.substr(0, exact.size() - 1) +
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
    for (std::size_t block : {std::size_t(1), std::size_t(3), std::size_t(64), RecordReader::DefaultBlockSize}) {
        SCOPED_TRACE(block);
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
    std::vector<std::string> texts = {"0",      "-0",        "+0.5",     ".5",       "5.",       "00012.5e1",
                                      "1e22",   "1e23",      "1e-22",    "1e-23",    "9007199254740993",
                                      "9007199254740992e-3", "12345678901234567890", "0.1234567890123456789012",
                                      "1E+2",   "4.9e-324",  "1e-400",   "3.4028235e38",
                                      "1.17549435e-38", "1.4e-45", "123456789012345678e-30"};
    for (int i = 0; i < 2000; ++i) {
        char buf[64];
        double v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80));
        std::snprintf(buf, sizeof buf, "%.*g", static_cast<int>(1 + rng() % 19), v);
        texts.push_back(buf);
    }
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    for (std::size_t block : {std::size_t(1), RecordReader::DefaultBlockSize}) {
        SCOPED_TRACE(block);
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
