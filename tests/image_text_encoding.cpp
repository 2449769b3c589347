// Texts of the picture in the outputs' encodings: UTF-8 for the vector
// formats, Latin-1 for gd's fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextEncoding.h"

TEST(TextEncoding, Conversions)
{
    // One input and what each of the four conversions must give for it; utf8 and latin1AsUtf8 are
    // the expected answers of isUtf8 and isLatin1AsUtf8.
    struct Case {
        const char* name;
        std::string in;
        bool utf8;
        std::string asUtf8, asLatin1;
        bool latin1AsUtf8;
    };
    // Bytes that are not valid UTF-8 are read by toUtf8 as Latin-1, so 0xE9 becomes C3 A9, while
    // toLatin1 returns them unchanged; in UTF-8 output, controls other than tab and DEL, and
    // U+FFFE and U+FFFF, become '?'.
    const std::vector<Case> cases = {
        {"ASCII", "dnaA 1..400", true, "dnaA 1..400", "dnaA 1..400", false},
        {"empty", "", true, "", "", false},
        {"Latin-1", "G\xe9nome", false, "G\xc3\xa9nome", "G\xe9nome", false},
        {"UTF-8 within Latin-1", "G\xc3\xa9nome", true, "G\xc3\xa9nome", "G\xe9nome", true},
        {"UTF-8 beyond Latin-1", "\xce\xb1-h\xc3\xa9lice", true, "\xce\xb1-h\xc3\xa9lice",
         "?-h\xe9lice", false},
        {"four-byte character", "\xf0\x9f\xa7\xac", true, "\xf0\x9f\xa7\xac", "?", false},
        {"cut sequence", "ab\xc3", false, "ab\xc3\x83", "ab\xc3", false},
        {"overlong form", "\xc0\xaf", false, "\xc3\x80\xc2\xaf", "\xc0\xaf", false},
        {"surrogate", "\xed\xa0\x80", false, "\xc3\xad\xc2\xa0?", "\xed\xa0\x80", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false, "\xc3\xb4???", "\xf4\x90\x80\x80", false},
        {"controls", std::string("a\x01\tb\x7f", 5), true, "a?\tb\x7f",
         std::string("a\x01\tb\x7f", 5), false},
        {"C1 control in Latin-1", "x\x85y", false, "x?y", "x\x85y", false},
        {"noncharacters",
         "a\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd"
         "b",
         true,
         "a??\xef\xbf\xbd"
         "b",
         "a???b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUtf8(c.in), c.utf8) << c.name;
        EXPECT_EQ(toUtf8(c.in), c.asUtf8) << c.name;
        // Whatever the input, the converted text must itself pass as UTF-8, the cut, overlong and
        // surrogate rows included.
        EXPECT_TRUE(isUtf8(toUtf8(c.in))) << c.name;
        EXPECT_EQ(toLatin1(c.in), c.asLatin1) << c.name;
        // True in these rows only for valid UTF-8 with a character above ASCII yet within Latin-1;
        // plain ASCII and empty text give false.
        EXPECT_EQ(isLatin1AsUtf8(c.in), c.latin1AsUtf8) << c.name;
    }
}
