// The table of feature kinds (FeatureKinds.h), row by row, against what
// the classes, the GenBank reader, the listing, the drawing and the legend
// do with it: tag, key texts, message, flag pair, look, legend caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CDS.h"
#include "Feature.h"
#include "FeatureKinds.h"
#include "Image.h"
#include "Promoter.h"
#include "Repet.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "capture.h"
#include "genbank.h"
#include "image.h"
#include "mRNA.h"
#include "rRNA.h"
#include "shapes.h"
#include "tRNA.h"

using support::SeenFeature;

namespace {

// The key texts of a row.
std::vector<std::string> keysOf(const FeatureKind& k)
{
    std::vector<std::string> keys;
    for (const char* key : k.keys)
        if (key)
            keys.push_back(key);
    return keys;
}

// The colour a feature of the table's classes is drawn in.
std::string colourOf(const Feature& f)
{
    if (const CDS* c = dynamic_cast<const CDS*>(&f))
        return c->penColor;
    if (const Promoter* p = dynamic_cast<const Promoter*>(&f))
        return p->color;
    if (const Terminator* t = dynamic_cast<const Terminator*>(&f))
        return t->color;
    return "";
}

const std::string Head =
    "LOCUS       KINDS                  9000 bp    DNA     linear   BCT 01-JAN-2000\n"
    "FEATURES             Location/Qualifiers\n";
const std::string Tail = "ORIGIN\n        1 acgt\n//\n";

// A feature key line: key in columns 6 to 21, location from column 22.
std::string key(const std::string& k, const std::string& location)
{
    std::string pad = k.size() < 16 ? std::string(16 - k.size(), ' ') : std::string(" ");
    return "     " + k + pad + location + "\n";
}

std::string q(const std::string& text) { return std::string(21, ' ') + text + "\n"; }

struct Read {
    int result = 0;
    std::string out, err;
    std::vector<SeenFeature> seen;
};

Read readText(const std::string& text)
{
    Read r;
    SequenceGFX seq;
    SequenceGB gb;
    std::istringstream in(text);
    r.result = readGenBank(gb, seq, in, r.out, r.err);
    r.seen = support::walkFeatures(seq);
    return r;
}

// x and y of the first point of a dump line.
std::pair<int, int> firstPoint(const std::string& line)
{
    const size_t p = line.find("pts=(");
    int x = -99999, y = -99999;
    if (p != std::string::npos)
        std::sscanf(line.c_str() + p, "pts=(%d,%d)", &x, &y);
    return {x, y};
}

}   // namespace

// ---- the rows and the classes ------------------------------------------------------

TEST(KindTable, NamedRowsAreTheirClasses)
{
    struct Case {
        int row;
        const char* tag;
        Feature* (*make)();
    };
    const Case cases[] = {
        {kinds::CdsRow, "Cds", [] { return static_cast<Feature*>(new CDS("n", 1, 2, 1, 0)); }},
        {kinds::MRnaRow, "mRNA", [] { return static_cast<Feature*>(new mRNA("n", 1, 2, 1, 0)); }},
        {kinds::TRnaRow, "tRNA", [] { return static_cast<Feature*>(new tRNA("n", 1, 2, 1, 0)); }},
        {kinds::RRnaRow, "rRNA", [] { return static_cast<Feature*>(new rRNA("n", 1, 2, 1, 0)); }},
        {kinds::RepeatRow, "Repeat",
         [] { return static_cast<Feature*>(new Repet("n", 1, 2, 1, 0)); }},
        {kinds::PromoterRow, "Promoter",
         [] { return static_cast<Feature*>(new Promoter("n", 1, 2, 1)); }},
        {kinds::TerminatorRow, "Terminator",
         [] { return static_cast<Feature*>(new Terminator("n", 1, 2, 1)); }},
    };
    ASSERT_EQ(kinds::count(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const FeatureKind& k = kinds::row(c.row);
        EXPECT_STREQ(k.tag, c.tag);
        std::unique_ptr<Feature> f(c.make());
        EXPECT_EQ(f->kindRow, c.row);
        EXPECT_STREQ(f->kind, k.tag);
        EXPECT_EQ(f->getPos(), k.pos);
        EXPECT_EQ(colourOf(*f), k.colour);
        for (int other = 0; other < kinds::count(); ++other)
            EXPECT_EQ(kinds::row(other).isOfClass(*f), other == c.row) << "row " << other;
    }
}

TEST(KindTable, EveryRowMakesAFeatureOfItsTagClassAndLook)
{
    const int starts[] = {100, 300, 700};
    const int stops[] = {200, 500, 900};
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        SCOPED_TRACE(k.tag);
        for (int last : {0, 2}) {
            std::unique_ptr<Feature> f = k.make("abcdefghijklmnopq", starts, stops, last, -1, 1);
            ASSERT_NE(f, nullptr);
            EXPECT_STREQ(f->kind, k.tag);
            EXPECT_EQ(f->kindRow, i);
            EXPECT_EQ(f->getPos(), k.pos);
            EXPECT_EQ(f->height, 2);
            EXPECT_EQ(colourOf(*f), k.colour);
            EXPECT_STREQ(f->name, "abcdefghijklmno");   // cut to its field
            EXPECT_EQ(f->strand, -1);
            EXPECT_EQ(f->lastExon, last);
            EXPECT_EQ(f->start, 100);
            EXPECT_EQ(f->stop, stops[last]);
            EXPECT_EQ(f->exonStarts, std::vector<int>(starts, starts + last + 1));
            EXPECT_EQ(f->exonStops, std::vector<int>(stops, stops + last + 1));
            for (int other = 0; other < kinds::count(); ++other)
                EXPECT_EQ(kinds::row(other).isOfClass(*f), other == i) << "row " << other;
            // Gene-like kinds are drawn as a band: the band's class, with
            // both colours and the function flag; the others are not.
            const CDS* band = dynamic_cast<const CDS*>(f.get());
            EXPECT_EQ(band != nullptr, k.geneLike);
            if (band) {
                EXPECT_STREQ(band->fillColor, k.colour);
                EXPECT_EQ(band->function, 1);
                std::unique_ptr<Feature> unknown = k.make("", starts, stops, 0, 1, 0);
                EXPECT_EQ(static_cast<CDS&>(*unknown).function, 0);
            }
        }
    }
    // A plain feature is of no row.
    Feature plain("p", 1, 2, 1);
    for (int i = 0; i < kinds::count(); ++i)
        EXPECT_FALSE(kinds::row(i).isOfClass(plain));
}

TEST(KindTable, GeneLikeRowsComeFirstAndEveryRowIsComplete)
{
    bool signalSeen = false;
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        SCOPED_TRACE(k.tag);
        EXPECT_FALSE(signalSeen && k.geneLike) << "gene-like row after a signal";
        signalSeen = signalSeen || !k.geneLike;
        EXPECT_FALSE(keysOf(k).empty());
        // The key texts come first in their array.
        bool gap = false;
        for (const char* key : k.keys) {
            EXPECT_FALSE(gap && key);
            gap = gap || !key;
        }
        EXPECT_NE(k.make, nullptr);
        EXPECT_NE(k.isOfClass, nullptr);
        EXPECT_GE(static_cast<int>(k.flags), 0);
        EXPECT_LT(static_cast<int>(k.flags), static_cast<int>(FlagSlot::Count));
        // The caption's text fits in front of the sample.
        EXPECT_GE(k.captionWidth,
                  static_cast<int>(std::strlen(k.caption)) * IMAGE::GifTextWidth(10));
        EXPECT_EQ(std::string(k.tooComplex).rfind("Feature ", 0), 0u);
        EXPECT_EQ(k.breakBefore == 0 || k.geneLike, true) << "only bands break a row";
    }
}

// ---- keys and tags --------------------------------------------------------------------------

TEST(KindTable, RowOfKeyForEveryKeyText)
{
    for (int i = 0; i < kinds::count(); ++i) {
        for (const std::string& k : keysOf(kinds::row(i))) {
            SCOPED_TRACE(k);
            EXPECT_EQ(kinds::rowOfKey(k.c_str()), i);
            // A text begins the keys of its row: longer keys match too.
            EXPECT_EQ(kinds::rowOfKey((k + "region").c_str()), i);
        }
    }
    struct Case {
        const char* key;
        int row;
    };
    const Case cases[] = {
        {"CDS", kinds::CdsRow},
        {"mRNA", kinds::MRnaRow},
        {"tRNA", kinds::TRnaRow},
        {"rRNA", kinds::RRnaRow},
        {"LTR", kinds::RepeatRow},
        {"repeat_region", kinds::RepeatRow},
        {"repeat_unit", kinds::RepeatRow},
        {"satellite", kinds::RepeatRow},
        {"promoter", kinds::PromoterRow},
        {"-10_signal", kinds::PromoterRow},
        {"-35_signal", kinds::PromoterRow},
        {"terminator", kinds::TerminatorRow},
        // Keys the map does not show.
        {"misc_feature", -1},
        {"CD", -1},
        {"repeat", -1},
        {"cds", -1},
        {"Cds", -1},
        {"", -1},
        {"gene", -1},
        {"source", -1},
        {"exon", -1},
        {"tmRNA", -1},
        {"ncRNA", -1},
        {"misc_RNA", -1},
        {"precursor_RNA", -1},
        {"5'UTR", -1},
        {"rep_origin", -1},
        {"misc_difference", -1},
        {"Promoter", -1},
        {"TERMINATOR", -1},
        {"-10", -1},
        {"-10_signa", -1},
        {"satellit", -1},
        {"LT", -1},
        {" CDS", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(kinds::rowOfKey(c.key), c.row);
    }
}

TEST(KindTable, NoKeyCanMatchTwoRows)
{
    // A key matches a row when one of the row's texts begins it: two rows
    // can match one key only if a text of one begins a text of the other
    // (or they are equal).
    for (int i = 0; i < kinds::count(); ++i)
        for (int j = 0; j < kinds::count(); ++j) {
            if (i == j)
                continue;
            for (const std::string& a : keysOf(kinds::row(i)))
                for (const std::string& b : keysOf(kinds::row(j))) {
                    SCOPED_TRACE(a + " / " + b);
                    EXPECT_NE(b.compare(0, a.size(), a), 0);
                }
        }
}

// ---- the reader -----------------------------------------------------------------------------

TEST(KindTable, TheReaderMakesEveryKeyTextTheRowsKind)
{
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        for (const std::string& text : keysOf(k)) {
            SCOPED_TRACE(text);
            // A gene-like kind reads its own qualifiers; a signal keeps the
            // name of the feature before it and has no function flag.
            const Read r = readText(Head + key("CDS", "10..20") + q("/gene=\"prev\"") +
                                    key(text, "complement(100..200)") + q("/gene=\"own\"") +
                                    q("/function=\"known\"") + Tail);
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "");
            ASSERT_EQ(r.seen.size(), 2u);
            const SeenFeature& f = r.seen[1];
            EXPECT_EQ(f.kind, k.tag);
            EXPECT_EQ(f.kindRow, i);
            EXPECT_EQ(f.pos, k.pos);
            EXPECT_EQ(f.strand, -1);
            EXPECT_EQ(f.start, 100);
            EXPECT_EQ(f.stop, 200);
            EXPECT_EQ(f.name, k.geneLike ? "own" : "prev");
            EXPECT_EQ(f.function, k.geneLike ? 1 : -1);
            // Made by the row: the same feature, class included.
            std::unique_ptr<Feature> made =
                k.make(f.name.c_str(), &f.start, &f.stop, 0, -1, k.geneLike ? 1 : 0);
            EXPECT_EQ(support::featureState(*made), f.state);
        }
    }
}

TEST(KindTable, TheReaderWritesTheRowsMessageForALocationItCannotRead)
{
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        for (const std::string& text : keysOf(k)) {
            SCOPED_TRACE(text);
            const Read r = readText(Head + key(text, "join(10..20,J00194.1:30..40)") +
                                    key("CDS", "50..60") + Tail);
            EXPECT_EQ(r.out, k.tooComplex);
            ASSERT_EQ(r.seen.size(), 1u);
            EXPECT_EQ(r.seen[0].start, 50);
        }
    }
}

// ---- listing and drawing flags --------------------------------------------------------------

namespace {

// A sequence holding one feature of each row, in the table's order, 500
// bases apart.
void oneOfEachRow(SequenceGFX& seq)
{
    for (int i = 0; i < kinds::count(); ++i) {
        const int s = 100 + 500 * i, e = s + 200;
        seq.addFeature(
            kinds::row(i).make(("f" + std::to_string(i)).c_str(), &s, &e, 0, 1, 1).release());
    }
    seq.setAttributes(1, 500 * kinds::count() + 500);
}

// The map with one flag pair (listing and drawing) set, by its place among
// the pairs: what is listed, and the feature numbers of the units drawn.
void drawWithPair(int pair, std::string& listing, std::vector<int>& drawn)
{
    SequenceGFX seq;
    oneOfEachRow(seq);
    support::Canvas canvas;
    char title[] = "t";
    SequenceGraph geometry(30, 10, 800, 1000, 1, 0, 100, 150, title, title);
    SequenceGraph* graph = &geometry;
    int print[6] = {0, 0, 0, 0, 0, 0};
    int draw[6] = {0, 0, 0, 0, 0, 0};
    print[pair] = draw[pair] = 1;
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    std::istringstream results;
    std::ostringstream rangeFile;
    results.setstate(std::ios::failbit);
    rangeFile.setstate(std::ios::failbit);
    {
        OutErrCapture c;
        seq.Draw(canvas.image, graph, 0, 1, print[0], print[1], print[2], print[3], print[4],
                 print[5], 0, draw[0], draw[1], draw[2], draw[3], draw[4], draw[5], 0, 0, 0.0,
                 results, rangeFile, layout, 0, 0, 0);
        listing = c.out() + c.err();
    }
    drawn.clear();
    canvas.image->forEachUnit([&drawn](GraphicUnit& u) {
        if (u.tag.layer == Layer::Feature && (drawn.empty() || drawn.back() != u.tag.item))
            drawn.push_back(u.tag.item);
    });
}

}   // namespace

TEST(KindTable, EachRowIsListedAndDrawnUnderItsFlagPair)
{
    // The pairs in the order of the drawing call (printF/dessinF, printCDS/
    // dessinCDS, ..., printR/dessinR) and the kinds each one shows.
    const std::vector<std::vector<std::string>> shown = {
        {"Promoter", "Terminator"}, {"Cds"}, {"mRNA"}, {"tRNA"}, {"rRNA"}, {"Repeat"},
    };
    ASSERT_EQ(static_cast<int>(shown.size()), static_cast<int>(FlagSlot::Count));
    SequenceGFX seq;
    oneOfEachRow(seq);
    const std::vector<SeenFeature> all = support::walkFeatures(seq);
    for (int pair = 0; pair < static_cast<int>(FlagSlot::Count); ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        std::string wantListing;
        std::vector<int> wantDrawn;
        for (size_t n = 0; n < all.size(); ++n) {
            const FeatureKind& k = kinds::row(all[n].kindRow);
            const bool listed =
                std::find(shown[pair].begin(), shown[pair].end(), k.tag) != shown[pair].end();
            EXPECT_EQ(static_cast<int>(k.flags) == pair, listed) << k.tag;
            if (listed) {
                wantListing += all[n].printed;
                wantDrawn.push_back(static_cast<int>(n) + 1);
            }
        }
        std::string listing;
        std::vector<int> drawn;
        drawWithPair(pair, listing, drawn);
        EXPECT_EQ(listing, wantListing);
        EXPECT_EQ(drawn, wantDrawn);
    }
}

// ---- look on the map and in the legend --------------------------------------------------

TEST(KindTable, EveryRowIsDrawnInItsColour)
{
    char title[] = "t";
    SequenceGraph geometry(30, 10, 800, 1000, 1, 0, 100, 150, title, title);
    SequenceGraph* graph = &geometry;
    SequenceGFX axisOnly;
    axisOnly.setAttributes(1, 1000);
    {
        support::Canvas scratch;
        int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
        std::istringstream results;
        std::ostringstream rangeFile;
        results.setstate(std::ios::failbit);
        rangeFile.setstate(std::ios::failbit);
        OutErrCapture quiet;
        axisOnly.Draw(scratch.image, graph, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0,
                      results, rangeFile, layout, 0, 0, 0);
    }
    Xaxe* axe = axisOnly.getAxe();
    ASSERT_NE(axe, nullptr);
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        SCOPED_TRACE(k.tag);
        for (int function : {0, 1}) {
            const int s = 100, e = 300;
            std::unique_ptr<Feature> f = k.make("n", &s, &e, 0, 1, function);
            support::Canvas canvas;
            f->Draw(canvas.image, graph, 1, 1000, axe);
            const std::vector<std::string> units = support::dump(*canvas.image);
            ASSERT_FALSE(units.empty());
            for (const std::string& u : units) {
                EXPECT_NE(u.find(std::string(" pen=") + k.colour + " "), std::string::npos) << u;
                // A band is filled in its colour when the function is known.
                if (k.geneLike && u.find("filled=1") != std::string::npos) {
                    EXPECT_EQ(function, 1) << u;
                    EXPECT_NE(u.find(std::string(" fill=") + k.colour + " "), std::string::npos)
                        << u;
                }
            }
            // A band hangs at the row's offset below the axis.
            if (k.geneLike) {
                int mx, yStart, width, bpl;
                graph->getAttributes(mx, yStart, width, bpl);
                bool atPos = false;
                for (const std::string& u : units)
                    atPos = atPos ||
                            u.find("," + std::to_string(yStart + k.pos) + ")") != std::string::npos;
                EXPECT_TRUE(atPos) << "no point at y " << yStart + k.pos;
            }
        }
    }
}

namespace {

// The feature legend alone, at mx 30, y 100, width w: its units.
std::vector<std::string> legend(int w)
{
    SequenceGFX seq;
    support::Canvas canvas;
    int layout[12] = {0};
    int lx = 0, ly = 0;
    seq.Legend(canvas.image, 0, 30, 100, 1, 1, 1, 1, 1, 1, lx, ly, layout, w);
    return support::dump(*canvas.image);
}

// The place of the caption's text among the units, or -1.
int captionAt(const std::vector<std::string>& units, const char* caption)
{
    const std::string text = std::string("Text \"") + caption + "\"";
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].compare(0, text.size(), text) == 0)
            return static_cast<int>(i);
    return -1;
}

}   // namespace

TEST(KindTable, LegendCaptionThenSampleOfEveryRow)
{
    const std::vector<std::string> units = legend(2000);
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        SCOPED_TRACE(k.tag);
        const int at = captionAt(units, k.caption);
        ASSERT_GE(at, 0) << "no caption " << k.caption;
        EXPECT_EQ(
            captionAt(std::vector<std::string>(units.begin() + at + 1, units.end()), k.caption), -1)
            << "caption twice";
        ASSERT_LT(at + 1, static_cast<int>(units.size()));
        // The sample follows its caption, captionWidth further right, in
        // the row's colour (the direct strand's sample for the signals).
        const std::string& sample = units[at + 1];
        EXPECT_EQ(firstPoint(sample).first, firstPoint(units[at]).first + k.captionWidth) << sample;
        EXPECT_NE(sample.find(std::string(" pen=") + k.colour + " "), std::string::npos) << sample;
    }
}

TEST(KindTable, LegendRowBreaksWhereTheTableSays)
{
    // The bands' captions follow one another on a row: each sample begins
    // captionWidth after its caption and the next caption 24 after it. A
    // caption whose row has breakBefore begins a new row when the sample
    // before it is less than breakBefore from the right end.
    const int mx = 30;
    int x = mx;
    int samplesBefore = -1;                   // the start of the sample before, -1: none
    std::vector<std::pair<int, int>> reach;   // row, the width at which it stays
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        if (!k.geneLike)
            continue;
        if (samplesBefore >= 0 && k.breakBefore > 0)
            reach.emplace_back(i, samplesBefore + k.breakBefore - mx);
        samplesBefore = x + k.captionWidth;
        x = samplesBefore + 24;
    }
    ASSERT_FALSE(reach.empty());
    for (const auto& r : reach) {
        const FeatureKind& k = kinds::row(r.first);
        SCOPED_TRACE(k.tag);
        // No earlier row breaks at these widths.
        for (const auto& earlier : reach) {
            if (earlier.first < r.first) {
                ASSERT_LE(earlier.second, r.second - 1);
            }
        }
        for (int w : {r.second, r.second - 1}) {
            SCOPED_TRACE("width " + std::to_string(w));
            const std::vector<std::string> units = legend(w);
            const int at = captionAt(units, k.caption);
            const int before = captionAt(units, kinds::row(r.first - 1).caption);
            ASSERT_GE(at, 0);
            ASSERT_GE(before, 0);
            const auto p = firstPoint(units[at]);
            const auto q0 = firstPoint(units[before]);
            if (w == r.second) {   // it fits: same row
                EXPECT_EQ(p.second, q0.second);
                EXPECT_GT(p.first, q0.first);
            } else {   // a new row, from the left
                EXPECT_EQ(p.second, q0.second + 15);
                EXPECT_EQ(p.first, mx);
            }
        }
    }
}
