// The annotation model: a sequence and its features, the look each kind
// fixes, the feature listing line.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "CDS.h"
#include "Feature.h"
#include "FeatureKinds.h"
#include "Promoter.h"
#include "Repet.h"
#include "Sequence.h"
#include "Terminator.h"
#include "mRNA.h"
#include "rRNA.h"
#include "tRNA.h"

namespace {

// Tests the feature classes and Sequence: how constructors fill start, stop, length and the exon
// lists, which kind tag, row position and colours each subclass sets, the columns of the print
// line, and how a Sequence stores, walks and deletes its features. printed captures what a feature
// writes to a stream, so each test compares a single string. Looks and the print cases build each
// kind through a function pointer, so one loop can check every kind through the Feature base; a
// unique_ptr owns each object for one turn of the loop. Counted raises a global counter in its
// destructor, which lets the Sequence tests see when features are deleted.
std::string printed(Feature& f)
{
    std::ostringstream out;
    f.print(out);
    return out.str();
}

}   // namespace

TEST(Feature, OnePieceHoldsOneExon)
{
    int starts[] = {100};
    int stops[] = {250};
    CDS f("abcD", starts, stops, 0, 1, 0);
    EXPECT_EQ(f.lastExon, 0);
    ASSERT_EQ(f.exonStarts.size(), 1u);
    ASSERT_EQ(f.exonStops.size(), 1u);
    EXPECT_EQ(f.exonStarts[0], 100);
    EXPECT_EQ(f.exonStops[0], 250);
    EXPECT_EQ(f.start, 100);
    EXPECT_EQ(f.stop, 250);
    EXPECT_EQ(f.length, 150);
    EXPECT_EQ(f.kindRow, kinds::CdsRow);
}

TEST(Feature, JoinedTakesFirstStartAndLastStop)
{
    int starts[] = {10, 30, 50};
    int stops[] = {20, 40, 60};
    CDS f("x", starts, stops, 2, -1, 1);
    EXPECT_EQ(f.lastExon, 2);
    EXPECT_EQ(f.start, 10);
    EXPECT_EQ(f.stop, 60);
    EXPECT_EQ(f.length, 50);
    EXPECT_EQ(f.strand, -1);
    EXPECT_EQ(f.exonStarts, (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(f.exonStops, (std::vector<int>{20, 40, 60}));
    // The feature keeps copies: the caller's arrays may go.
    starts[1] = 0;
    EXPECT_EQ(f.exonStarts[1], 30);
}

TEST(Feature, SingleRangeFormHoldsNoExons)
{
    CDS f("legend", 5, 40, 1, 0, "DimGrey");
    EXPECT_EQ(f.lastExon, 0);
    EXPECT_TRUE(f.exonStarts.empty());
    EXPECT_TRUE(f.exonStops.empty());
    EXPECT_EQ(f.length, 35);
    EXPECT_STREQ(f.penColor, "DimGrey");
    EXPECT_STREQ(f.fillColor, "DimGrey");
}

TEST(Feature, NameLongerThanFifteenIsCut)
{
    CDS f("abcdefghijklmnopqrst", 1, 2, 1, 0);
    EXPECT_STREQ(f.name, "abcdefghijklmno");
}

// One row per kind: a factory that returns a new object the caller must delete, the expected kind
// tag, row position, and colour.
struct Look {
    const char* label;
    Feature* (*make)();
    const char* kind;
    int pos;
    const char* color;   // both colours of the gene-like kinds
};

const Look Looks[] = {
    {"CDS", [] { return static_cast<Feature*>(new CDS("n", 1, 2, 1, 0)); }, "Cds", 20, "Magenta3"},
    {"mRNA", [] { return static_cast<Feature*>(new mRNA("n", 1, 2, 1, 0)); }, "mRNA", 35,
     "LightBlue"},
    {"rRNA", [] { return static_cast<Feature*>(new rRNA("n", 1, 2, 1, 0)); }, "rRNA", 40, "Gold"},
    {"tRNA", [] { return static_cast<Feature*>(new tRNA("n", 1, 2, 1, 0)); }, "tRNA", 45, "Green2"},
    {"Repet", [] { return static_cast<Feature*>(new Repet("n", 1, 2, 1, 0)); }, "Repeat", 50,
     "Pink2"},
    {"Promoter", [] { return static_cast<Feature*>(new Promoter("n", 1, 2, 1)); }, "Promoter", 20,
     "Blue3"},
    {"Terminator", [] { return static_cast<Feature*>(new Terminator("n", 1, 2, 1)); }, "Terminator",
     20, "Brown2"},
};

TEST(Feature, EachKindFixesTagPlaceAndColours)
{
    for (const Look& l : Looks) {
        SCOPED_TRACE(l.label);
        std::unique_ptr<Feature> f(l.make());
        EXPECT_STREQ(f->kind, l.kind);
        EXPECT_EQ(f->getPos(), l.pos);
        EXPECT_EQ(f->height, 2);
        if (auto* c = dynamic_cast<CDS*>(f.get())) {
            EXPECT_STREQ(c->penColor, l.color);
            EXPECT_STREQ(c->fillColor, l.color);
            EXPECT_EQ(c->arrowLength, 5);
            EXPECT_EQ(c->arrowOverhang, 2);
        } else if (auto* p = dynamic_cast<Promoter*>(f.get())) {
            EXPECT_STREQ(p->color, l.color);
        } else if (auto* t = dynamic_cast<Terminator*>(f.get())) {
            EXPECT_STREQ(t->color, l.color);
            EXPECT_EQ(t->circleSize, 4);
        } else {
            ADD_FAILURE() << "unexpected class";
        }
    }
}

TEST(Feature, ExonFormOfEveryKindKeepsItsLook)
{
    int s[] = {10, 30};
    int e[] = {20, 40};
    mRNA m("m", s, e, 1, -1, 1);
    EXPECT_STREQ(m.kind, "mRNA");
    EXPECT_EQ(m.pos, 35);
    EXPECT_EQ(m.function, 1);
    Repet r("r", s, e, 1, 1, 0);
    EXPECT_STREQ(r.kind, "Repeat");
    EXPECT_EQ(r.pos, 50);
    Promoter p("p", s, e, 1, 1);
    EXPECT_STREQ(p.kind, "Promoter");
    EXPECT_EQ(p.lastExon, 1);
    Terminator t("t", s, e, 1, -1);
    EXPECT_STREQ(t.kind, "Terminator");
    EXPECT_EQ(t.stop, 40);
}

// The listing line: kind in 11 columns, ": ", name in 17 (left), start in
// 7, "-", stop in 7, "  sens ", strand in 2, then the kind's own tail.
TEST(FeaturePrint, ColumnsOfEveryKind)
{
    struct Case {
        const char* label;
        Feature* (*make)();
        const char* expected;
    };
    const Case cases[] = {
        {"terminator", [] { return static_cast<Feature*>(new Terminator("t1", 5, 40, -1)); },
         " Terminator: t1                     5-     40  sens -1\n"},
        {"promoter", [] { return static_cast<Feature*>(new Promoter("lacP", 120, 180, 1)); },
         "   Promoter: lacP                 120-    180  sens  1\n"},
        {"cds", [] { return static_cast<Feature*>(new CDS("abcD", 100, 250, 1, 1)); },
         "        Cds: abcD                 100-    250  sens  1 fonction 1\n"},
        {"mrna", [] { return static_cast<Feature*>(new mRNA("", 1, 9, -1, 0)); },
         "       mRNA:                        1-      9  sens -1 fonction 0\n"},
        {"rrna", [] { return static_cast<Feature*>(new rRNA("rrn16", 1000, 2500, 1, 0)); },
         "       rRNA: rrn16               1000-   2500  sens  1 fonction 0\n"},
        {"trna", [] { return static_cast<Feature*>(new tRNA("trnH", 4, 76, -1, 0)); },
         "       tRNA: trnH                   4-     76  sens -1 fonction 0\n"},
        {"repeat", [] { return static_cast<Feature*>(new Repet("", 1, 1954, 1, 0)); },
         "     Repeat:                        1-   1954  sens  1 fonction 0\n"},
        // Wider values are written whole.
        {"wide",
         [] { return static_cast<Feature*>(new CDS("abcdefghijklmno", 1234567, 12345678, 1, 0)); },
         "        Cds: abcdefghijklmno  1234567-12345678  sens  1 fonction 0\n"},
        {"odd strand", [] { return static_cast<Feature*>(new Terminator("x", 1, 2, 123)); },
         " Terminator: x                      1-      2  sens 123\n"},
    };
    // " Terminator" shows the 11-column kind: 10 letters right-aligned after one blank. In the
    // wide case, 12345678 needs 8 columns, so the line grows instead of cutting the number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<Feature> f(c.make());
        EXPECT_EQ(printed(*f), c.expected);
    }
}

TEST(FeaturePrint, BaseLineHasNoLineEnd)
{
    // A plain Feature prints an empty kind column with no tail and no line end. The subclasses add
    // their own tail and the newline.
    Feature f("g", 1, 2, 1);
    EXPECT_EQ(printed(f), "           : g                      1-      2  sens  1");
    EXPECT_EQ(f.kindRow, -1);   // a plain feature is of no kind
}

namespace {

int destroyed = 0;

class Counted : public Feature {
public:
    Counted() : Feature("c", 1, 2, 1) {}
    ~Counted() override { ++destroyed; }
};

}   // namespace

TEST(Sequence, StartsEmpty)
{
    Sequence s;
    EXPECT_EQ(s.getSize(), -1);
    EXPECT_EQ(s.featureCount, 0);
    EXPECT_EQ(s.firstFeature(), nullptr);
    EXPECT_EQ(s.nextFeature(), nullptr);
    EXPECT_EQ(s.storedFeatures(), 0);
    EXPECT_STREQ(s.getLocus(), "");
}

TEST(Sequence, AppendsInOrderAndOwnsFeatures)
{
    // The counter is global, so it is reset before each block that is checked.
    destroyed = 0;
    {
        Sequence s;
        Feature* a = new Counted;
        Feature* b = new Counted;
        Feature* c = new Counted;
        s.addFeature(a);
        s.addFeature(b);
        s.addFeature(c);
        EXPECT_EQ(s.featureCount, 3);
        EXPECT_EQ(s.storedFeatures(), 0);   // a few features stay objects
        // The walk hands out the features themselves, in order.
        EXPECT_EQ(s.firstFeature(), a);
        EXPECT_EQ(s.nextFeature(), b);
        EXPECT_EQ(s.nextFeature(), c);
        EXPECT_EQ(s.nextFeature(), nullptr);
        EXPECT_EQ(destroyed, 0);
    }
    // Leaving the block destroys the sequence along with all three features it was given. An empty
    // sequence deletes none.
    EXPECT_EQ(destroyed, 3);
    destroyed = 0;
    {
        Sequence empty;
    }
    EXPECT_EQ(destroyed, 0);
}

TEST(Sequence, LocusAndSize)
{
    Sequence s;
    s.setLocus("NC_005816");
    s.setSize(9609);
    EXPECT_STREQ(s.getLocus(), "NC_005816");
    EXPECT_EQ(s.getLocus(), s.locus);   // the field itself, not a copy
    EXPECT_EQ(s.getSize(), 9609);
    // A locus longer than its field is cut to fit.
    const std::string longName(Sequence::LocusLength + 20, 'L');
    s.setLocus(longName.c_str());
    EXPECT_EQ(std::string(s.getLocus()), longName.substr(0, Sequence::LocusLength));
    // A null locus clears it to the empty string.
    s.setLocus(nullptr);
    EXPECT_STREQ(s.getLocus(), "");
}
