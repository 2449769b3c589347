// The geometry of a gene band as numbers: which pieces, on which line,
// at which pixels, in which order, and where the label goes; the window's
// cuts with their open ends; and the shapes CDS::Draw makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseScale.h"
#include "CDS.h"
#include "GeneGlyph.h"
#include "Image.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "image.h"
#include "shapes.h"

using glyph::PieceKind;

namespace {

// Lines of 10000 bases, 400 pixels from x = 30: 25 bases a pixel; the
// axis of line 0 at y = 100, 80 pixels a line.
glyph::Frame frame(int first = 1, int last = 30000)
{
    glyph::Frame f;
    f.first = first;
    f.last = last;
    f.mx = 30;
    f.width = 400;
    f.bpl = 10000;
    f.yStart = 100;
    f.lineHeight = 80;
    f.scale = 25.0f;
    return f;
}

glyph::Gene gene(std::vector<int> starts, std::vector<int> stops, int strand,
                 const std::string& name = "dnaA")
{
    glyph::Gene g;
    g.starts = starts;
    g.stops = stops;
    g.start = starts.front();
    g.stop = stops.back();
    g.lastExon = static_cast<int>(starts.size()) - 1;
    g.strand = strand;
    g.name = name;
    return g;
}

const char* kindName(PieceKind k)
{
    switch (k) {
    case PieceKind::EndBar: return "EndBar";
    case PieceKind::Intron: return "Intron";
    case PieceKind::Exon: return "Exon";
    case PieceKind::ArrowRight: return "ArrowRight";
    case PieceKind::ArrowLeft: return "ArrowLeft";
    case PieceKind::LoneArrow: return "LoneArrow";
    case PieceKind::LineBox: return "LineBox";
    }
    return "?";
}

// "Kind Lline x,y x,y ..." for each piece.
std::vector<std::string> pieces(const glyph::Geometry& geo)
{
    std::vector<std::string> out;
    for (const glyph::Piece& p : geo.pieces) {
        std::string s = std::string(kindName(p.kind)) + " L" + std::to_string(p.line);
        for (int i = 0; i < p.points; ++i)
            s += " " + std::to_string(p.xy[2 * i]) + "," + std::to_string(p.xy[2 * i + 1]);
        out.push_back(s);
    }
    return out;
}

std::string label(const glyph::Geometry& geo)
{
    if (!geo.label.shown)
        return "none";
    return "\"" + geo.label.text + "\" L" + std::to_string(geo.label.line) + " " +
           std::to_string(geo.label.x) + "," + std::to_string(geo.label.y);
}

}   // namespace

TEST(GeneGeometry, LastLineAndColumns)
{
    struct Case {
        int first, last, bpl, lastLine;
    } cases[] = {
        {1, 30000, 10000, 2},                     // 29999 bases past the first: line 2
        {1, 30001, 10000, 2},                     // the base one past the last full line
        {1, 30002, 10000, 3}, {1, 1, 10000, 0},   // one base
        {5, 4, 10000, 0},                         // an empty window holds at line 0
        {1, 100, 0, 0},                           // no bases per line
    };
    for (const Case& c : cases) {
        glyph::Frame f = frame(c.first, c.last);
        f.bpl = c.bpl;
        EXPECT_EQ(c.lastLine, glyph::lastLine(f)) << c.first << ".." << c.last << " bpl " << c.bpl;
    }
    const glyph::Frame f = frame();
    EXPECT_EQ(30, glyph::column(f, 1, 0));
    EXPECT_EQ(70, glyph::column(f, 1001, 0));
    EXPECT_EQ(109, glyph::column(f, 2000, 0));    // 1999 / 25 = 79.96, truncated
    EXPECT_EQ(70, glyph::column(f, 11001, 1));    // the same place a line further
    EXPECT_EQ(430, glyph::column(f, 10001, 0));   // the next line's first base, at the right end
}

TEST(GeneGeometry, ColumnAddsTheMarginInSinglePrecision)
{
    // 100000 bases on 700 pixels: the scale rounds up in single precision,
    // so 9000 / scale falls just short of 63; the margin added before
    // truncating carries the sum to 93, where the axis's way (truncate, then
    // add the margin) gives 92. Glyphs and range bars are placed the first
    // way, ticks and line ends the second.
    glyph::Frame f = frame();
    f.width = 700;
    f.bpl = 100000;
    f.scale = basescale::scaleOf(f.bpl, f.mx, f.mx + f.width);
    EXPECT_EQ(93, glyph::column(f, 9001, 0));
    EXPECT_EQ(92, f.mx + basescale::offsetPixels(9000, f.scale));
    for (int pos = 1; pos <= 100001; pos += 7) {
        const int summed = glyph::column(f, pos, 0);
        const int apart = f.mx + basescale::offsetPixels(pos - 1, f.scale);
        EXPECT_TRUE(summed == apart || summed == apart + 1) << pos;
    }
}

TEST(GeneGeometry, OneExonOnEachStrand)
{
    struct Case {
        const char* name;
        int strand;
        std::vector<std::string> pieces;
        std::string label;
    } cases[] = {
        {"direct: bar at the start, arrowhead at the end, name below",
         1,
         {"EndBar L0 70,115 70,127",
          "ArrowRight L0 70,120 104,120 104,118 109,121 104,124 104,122 70,122"},
         "\"dnaA\" L0 77,129"},
        {"complementary: bar at the end, arrowhead at the start, name above",
         -1,
         {"EndBar L0 109,115 109,127",
          "ArrowLeft L0 109,120 75,120 75,118 70,121 75,124 75,122 109,122"},
         "\"dnaA\" L0 77,115"},
        {"any strand but 1 is complementary",
         0,
         {"EndBar L0 109,115 109,127",
          "ArrowLeft L0 109,120 75,120 75,118 70,121 75,124 75,122 109,122"},
         "\"dnaA\" L0 77,115"},
    };
    for (const Case& c : cases) {
        const glyph::Geometry geo = glyph::geneGeometry(frame(), gene({1001}, {2000}, c.strand));
        EXPECT_EQ(c.pieces, pieces(geo)) << c.name;
        EXPECT_EQ(c.label, label(geo)) << c.name;
    }
}

TEST(GeneGeometry, ExonsJoinedByIntronsIntronsFirst)
{
    const glyph::Geometry geo =
        glyph::geneGeometry(frame(), gene({1001, 3001}, {2000, 4000}, 1, "split"));
    const std::vector<std::string> want = {
        "Intron L0 109,121 150,121",   // from the base before 2001 to the base after 3000
        "EndBar L0 70,115 70,127",
        "Exon L0 70,120 109,120 109,122 70,122",
        "ArrowRight L0 150,120 184,120 184,118 189,121 184,124 184,122 150,122",
    };
    EXPECT_EQ(want, pieces(geo));
    // Centred on the whole drawn part, 1001 to 4000.
    EXPECT_EQ("\"split\" L0 114,129", label(geo));
}

TEST(GeneGeometry, AnExonAcrossLines)
{
    // 5001 to 25000: the end of line 0, all of line 1, the start of line 2.
    const glyph::Geometry geo = glyph::geneGeometry(frame(), gene({5001}, {25000}, 1, "long"));
    const std::vector<std::string> want = {
        "EndBar L0 230,115 230,127",
        "Exon L0 230,120 430,120 430,122 230,122",
        "LineBox L1 30,200 430,202",
        "ArrowRight L2 30,280 224,280 224,278 229,281 224,284 224,282 30,282",
    };
    EXPECT_EQ(want, pieces(geo));
    // The label goes on the line of the right end, from the line's start.
    EXPECT_EQ("\"long\" L2 117,289", label(geo));
}

TEST(GeneGeometry, WindowCutsShowOpenEnds)
{
    struct Case {
        const char* name;
        int first, last, strand;
        std::vector<std::string> pieces;
    } cases[] = {
        // Window 2501..30000 cuts the intron 2001..2999 of a direct gene:
        // a bar at the window's start, the intron from there.
        {"left cut in an intron, direct",
         2501,
         30000,
         1,
         {"EndBar L0 30,115 30,127", "Intron L0 30,121 50,121",
          "ArrowRight L0 50,120 84,120 84,118 89,121 84,124 84,122 50,122"}},
        // Complementary: a lone arrowhead at the window's start, the intron
        // begins after it.
        {"left cut in an intron, complementary",
         2501,
         30000,
         -1,
         {"LoneArrow L0 35,118 30,121 35,124", "Intron L0 35,121 50,121", "EndBar L0 89,115 89,127",
          "Exon L0 50,120 89,120 89,122 50,122"}},
        // Window 1..2500 (the window's last base at x 129) cuts the same
        // intron on the right: a direct gene ends in a lone arrowhead, the
        // intron stops short of it.
        {"right cut in an intron, direct",
         1,
         2500,
         1,
         {"LoneArrow L0 124,118 129,121 124,124", "Intron L0 109,121 124,121",
          "EndBar L0 70,115 70,127", "Exon L0 70,120 109,120 109,122 70,122"}},
        {"right cut in an intron, complementary",
         1,
         2500,
         -1,
         {"EndBar L0 129,115 129,127", "Intron L0 109,121 129,121",
          "ArrowLeft L0 109,120 75,120 75,118 70,121 75,124 75,122 109,122"}},
        // A cut through an exon: the box goes to the window's end with no
        // marker there.
        {"cut through the last exon",
         1,
         3500,
         1,
         {"Intron L0 109,121 150,121", "EndBar L0 70,115 70,127",
          "Exon L0 70,120 109,120 109,122 70,122",
          "ArrowRight L0 150,120 164,120 164,118 169,121 164,124 164,122 150,122"}},
    };
    for (const Case& c : cases) {
        const glyph::Frame f = frame(c.first, c.last);
        const glyph::Geometry geo =
            glyph::geneGeometry(f, gene({1001, 3001}, {2000, 4000}, c.strand));
        EXPECT_EQ(c.pieces, pieces(geo)) << c.name;
    }
}

TEST(GeneGeometry, NothingOutsideTheWindowAndNoLabelForRepeats)
{
    glyph::Geometry geo = glyph::geneGeometry(frame(20001, 30000), gene({1001}, {2000}, 1));
    EXPECT_TRUE(geo.pieces.empty());
    EXPECT_EQ("none", label(geo));

    glyph::Gene repeat = gene({1001}, {2000}, 1);
    repeat.labelled = false;
    geo = glyph::geneGeometry(frame(), repeat);
    EXPECT_EQ(2u, geo.pieces.size());
    EXPECT_EQ("none", label(geo));

    glyph::Frame noLines = frame();
    noLines.bpl = 0;
    EXPECT_TRUE(glyph::geneGeometry(noLines, gene({1001}, {2000}, 1)).pieces.empty());
}

TEST(GeneGeometry, OnePieceFormUsesTheSpan)
{
    glyph::Gene g = gene({1001}, {2000}, 1);
    g.starts.clear();
    g.stops.clear();
    EXPECT_EQ(pieces(glyph::geneGeometry(frame(), gene({1001}, {2000}, 1))),
              pieces(glyph::geneGeometry(frame(), g)));
}

TEST(GeneGeometry, LabelFitsItsRoom)
{
    struct Case {
        const char* name;
        int avail;
        const char* text;
    } cases[] = {
        {"dnaA", 24, "dnaA"},   // 4 characters of 6 pixels fit exactly
        {"dnaA", 23, "d.."},    // 3 characters: one kept, then ".."
        {"dnaA", 18, "d.."},
        {"dnaA", 17, ".."},   // 2 characters: nothing kept
        {"dnaA", 12, ".."},
        {"dnaA", 5, ".."},     // less than that: ".." all the same
        {"dnaA", -40, ".."},   // the ends in reverse order
        {"", 0, ""},           // no name: nothing to cut
        {"abcdefghijklmno", 60, "abcdefgh.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, glyph::fitLabel(c.name, c.avail)) << c.name << " in " << c.avail;

    // The label is centred on what fits, clamped to the left end above a
    // complementary gene: 1001..1200 spans 7 pixels.
    glyph::Gene g = gene({1001}, {1200}, -1, "verylongname");
    EXPECT_EQ("\"..\" L0 70,115", label(glyph::geneGeometry(frame(), g)));
    g.strand = 1;
    EXPECT_EQ("\"..\" L0 67,129", label(glyph::geneGeometry(frame(), g)));
}

TEST(GeneGeometry, CdsDrawMakesOneShapePerPieceAndTheLabel)
{
    support::Canvas c;
    SequenceGraph graph(30, 100, 400, 10000, 0, 0, 1000, 80, nullptr, nullptr);
    SequenceGraph* g = &graph;
    Xaxe axe(30, 100, 400, 1, 30000, 2, 10000, 1000, 80);
    axe.scale = 25.0f;
    const int starts[] = {1001, 3001};
    const int stops[] = {2000, 25000};
    CDS cds("gyrB", starts, stops, 1, 1, 1);
    cds.Draw(c.image, g, 1, 30000, &axe);

    glyph::Gene shape = gene({1001, 3001}, {2000, 25000}, 1, "gyrB");
    const glyph::Geometry geo = glyph::geneGeometry(frame(), shape);
    const std::vector<std::string> units = support::dump(*c.image);
    ASSERT_EQ(geo.pieces.size() + 1, units.size());
    for (size_t i = 0; i < geo.pieces.size(); ++i) {
        const glyph::Piece& p = geo.pieces[i];
        std::string want;
        switch (p.kind) {
        case PieceKind::EndBar:
        case PieceKind::Intron: want = "Line pts="; break;
        case PieceKind::LineBox: want = "Box n=4 pts="; break;
        default: want = "PolyLine n=" + std::to_string(p.points) + " pts="; break;
        }
        if (p.kind == PieceKind::LineBox) {
            want += "(" + std::to_string(p.xy[0]) + "," + std::to_string(p.xy[1]) + ")(" +
                    std::to_string(p.xy[2]) + "," + std::to_string(p.xy[1]) + ")(" +
                    std::to_string(p.xy[2]) + "," + std::to_string(p.xy[3]) + ")(" +
                    std::to_string(p.xy[0]) + "," + std::to_string(p.xy[3]) + ")";
        } else {
            for (int k = 0; k < p.points; ++k)
                want +=
                    "(" + std::to_string(p.xy[2 * k]) + "," + std::to_string(p.xy[2 * k + 1]) + ")";
        }
        EXPECT_EQ(0u, units[i].find(want)) << units[i] << "\nwanted " << want;
        EXPECT_NE(std::string::npos, units[i].find(" pen=Magenta3 ")) << units[i];
        // Known function: outlines are filled in the fill colour.
        if (p.kind != PieceKind::EndBar && p.kind != PieceKind::Intron) {
            EXPECT_NE(std::string::npos, units[i].find(" fill=Magenta3 filled=1 ")) << units[i];
        }
    }
    EXPECT_EQ(0u, units.back().find("Text \"gyrB\" pts=(" + std::to_string(geo.label.x) + "," +
                                    std::to_string(geo.label.y) + ")"))
        << units.back();
}
