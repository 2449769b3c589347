// Locations read whole: the grammar of the other forms (order, joins of
// complements, single bases, nesting), and the turn round the origin of a
// circular molecule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Location.h"

namespace {

// "start..stop:strand" for each part, in the order of transcription.
std::string partsOf(const Location& loc)
{
    std::string s;
    for (const LocationPart& p : loc.parts)
        s += (s.empty() ? "" : " ") + std::to_string(p.start) + ".." + std::to_string(p.stop) +
             (p.strand == 1 ? "+" : "-");
    return s;
}

}   // namespace

TEST(LocationForms, Grammar)
{
    struct Case {
        const char* text;
        bool ok;
        std::string parts;
        bool joined;
    } cases[] = {
        {"100..200", true, "100..200+", true},
        {"<1..>250", true, "1..250+", true},
        {"467", true, "467..467+", true},
        {"complement(<23231)", true, "23231..23231-", true},
        {"complement(join(1..10,20..30))", true, "20..30- 1..10-", true},
        {"join(complement(1..10),20..30)", true, "1..10- 20..30+", true},
        {"join(complement(20..30),complement(1..10))", true, "20..30- 1..10-", true},
        {"order(1..10,20..30)", true, "1..10+ 20..30+", false},
        {"complement(order(1..10,20..30))", true, "20..30- 1..10-", false},
        {"join(1..10, 20..30 )", true, "1..10+ 20..30+", true},
        {"complement(complement(5..9))", true, "5..9+", true},
        {"join(join(1..2,3..4),5..6)", true, "1..2+ 3..4+ 5..6+", true},
        // Not handled.
        {"J00194.1:100..202", false, "", true},
        {"join(1..10,J00194.1:20..30)", false, "", true},
        {"100^101", false, "", true},
        {"one-of(1,5)..20", false, "", true},
        {"bond(1,5)", false, "", true},
        {"gap(100)", false, "", true},
        {"join(1..10", false, "", true},
        {"join(1..10))", false, "", true},
        {"join()", false, "", true},
        {"", false, "", true},
        {"1..", false, "", true},
        {"\t1..2", false, "", true},
        {"complement(-2..492)", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Location loc;
        EXPECT_EQ(loc.parse(c.text), c.ok);
        EXPECT_EQ(partsOf(loc), c.parts);
        if (c.ok) {
            EXPECT_EQ(loc.joined, c.joined);
        }
    }
}

TEST(LocationForms, NestingLimit)
{
    std::string ok, deep;
    for (int i = 0; i < Location::MaxDepth / 2; ++i)
        ok += "complement(";
    ok += "1..2" + std::string(Location::MaxDepth / 2, ')');
    for (int i = 0; i < 100000; ++i)
        deep += "join(";
    Location loc;
    EXPECT_TRUE(loc.parse(ok));
    EXPECT_FALSE(loc.parse(deep));
    EXPECT_FALSE(loc.parse(deep + "1..2" + std::string(100000, ')')));
}

// Which locations run once round the origin of a circular molecule of 4361
// bases, and the parts they are cut into.
TEST(LocationForms, RoundTheOrigin)
{
    struct Case {
        const char* text;
        bool round;
        std::string parts;   // after the turn is cut, when round
    } cases[] = {
        {"join(4300..4361,1..200)", true, "4300..4361+ 1..200+"},
        {"complement(join(4200..4361,1..60))", true, "1..60- 4200..4361-"},
        {"join(complement(1..60),complement(4200..4361))", true, "1..60- 4200..4361-"},
        {"4300..200", true, "4300..4361+ 1..200+"},
        {"complement(4300..200)", true, "1..200- 4300..4361-"},
        {"join(4000..4100,4300..200)", true, "4000..4100+ 4300..4361+ 1..200+"},
        {"join(4000..4100,4300..4361,1..200,300..400)", true,
         "4000..4100+ 4300..4361+ 1..200+ 300..400+"},
        // Not round: in order, twice round, back into its beginning, a
        // step back that is not at the origin, both strands, beyond the end.
        {"join(1..200,300..400)", false, ""},
        {"join(4300..4361,1..200,4320..4330)", false, ""},
        {"join(300..100,400..500)", false, ""},
        {"join(4300..4360,1..200)", false, ""},
        {"join(4300..4361,2..200)", false, ""},
        {"join(4300..4361,complement(1..200))", false, ""},
        {"4300..5000", false, ""},
        {"5000..200", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Location loc;
        ASSERT_TRUE(loc.parse(c.text));
        const std::string before = partsOf(loc);
        EXPECT_EQ(loc.crossOrigin(4361), c.round);
        EXPECT_EQ(partsOf(loc), c.round ? c.parts : before);
    }
    Location loc;
    ASSERT_TRUE(loc.parse("join(4300..4361,1..200)"));
    EXPECT_FALSE(loc.crossOrigin(0));
}
