// Features drawn in pieces: across the origin of a circular molecule,
// trans-spliced with parts far apart or on both strands, order(): which
// pieces, where the bar, the arrowhead and the label go, no intron line
// across unrelated parts, nothing outside the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneGlyph.h"

using glyph::PieceKind;

namespace {

// Lines of 1000 bases on 400 pixels from x = 30; the axis of line 0 at
// y = 100, 80 pixels a line.
glyph::Frame frame(int first, int last)
{
    glyph::Frame f;
    f.first = first;
    f.last = last;
    f.mx = 30;
    f.width = 400;
    f.bpl = 1000;
    f.yStart = 100;
    f.lineHeight = 80;
    f.scale = 2.5f;
    return f;
}

// A chloroplast of 154478 bases, 20000 bases a line.
glyph::Frame chloroplast()
{
    glyph::Frame f = frame(1, 154478);
    f.bpl = 20000;
    f.scale = 50.0f;
    return f;
}

struct Part {
    int start, stop, strand;
};

glyph::Geometry draw(const glyph::Frame& f, const std::vector<Part>& parts, bool joined = true)
{
    glyph::Gene g;
    std::vector<signed char> strands;
    for (const Part& p : parts) {
        g.starts.push_back(p.start);
        g.stops.push_back(p.stop);
        strands.push_back(static_cast<signed char>(p.strand));
    }
    g.name = "geneX";
    return glyph::piecesGeometry(f, g, strands, joined);
}

int count(const glyph::Geometry& geo, PieceKind k)
{
    int n = 0;
    for (const glyph::Piece& p : geo.pieces)
        n += p.kind == k;
    return n;
}

const glyph::Piece* first(const glyph::Geometry& geo, PieceKind k)
{
    for (const glyph::Piece& p : geo.pieces)
        if (p.kind == k)
            return &p;
    return nullptr;
}

// Every point of every piece on its line, between the ends of the lines.
void expectInside(const glyph::Frame& f, const glyph::Geometry& geo)
{
    for (const glyph::Piece& p : geo.pieces) {
        const int n = p.kind == PieceKind::LineBox ? 2 : p.points;
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(p.xy[2 * i], f.mx) << static_cast<int>(p.kind);
            EXPECT_LE(p.xy[2 * i], f.mx + f.width) << static_cast<int>(p.kind);
        }
    }
}

}   // namespace

// join(4300..4361,1..200) on 4361 bases: the piece at the end of the map
// begins the feature (its bar), the piece at the start ends it (its
// arrowhead) and, being longer, carries the label.
TEST(FeaturePieces, AcrossTheOriginOnTheDirectStrand)
{
    const glyph::Frame f = frame(1, 4361);
    const glyph::Geometry geo = draw(f, {{4300, 4361, 1}, {1, 200, 1}});
    EXPECT_EQ(count(geo, PieceKind::Intron), 0);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 1);
    EXPECT_EQ(count(geo, PieceKind::ArrowRight), 1);
    EXPECT_EQ(count(geo, PieceKind::Exon), 1);
    EXPECT_EQ(first(geo, PieceKind::EndBar)->line, 4);
    EXPECT_EQ(first(geo, PieceKind::Exon)->line, 4);
    const glyph::Piece* arrow = first(geo, PieceKind::ArrowRight);
    EXPECT_EQ(arrow->line, 0);
    EXPECT_EQ(arrow->xy[0], 30);   // from base 1
    ASSERT_TRUE(geo.label.shown);
    EXPECT_EQ(geo.label.line, 0);
    expectInside(f, geo);
}

// complement(join(4200..4361,1..60)): transcribed from base 60 down to 1,
// then from 4361 down to 4200: the bar on the right of the piece at the
// start, the arrowhead at the left of the piece at the end, which is the
// longer.
TEST(FeaturePieces, AcrossTheOriginOnTheComplementaryStrand)
{
    const glyph::Frame f = frame(1, 4361);
    const glyph::Geometry geo = draw(f, {{1, 60, -1}, {4200, 4361, -1}});
    EXPECT_EQ(count(geo, PieceKind::Intron), 0);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 1);
    EXPECT_EQ(count(geo, PieceKind::ArrowLeft), 1);
    EXPECT_EQ(first(geo, PieceKind::EndBar)->line, 0);
    EXPECT_EQ(first(geo, PieceKind::ArrowLeft)->line, 4);
    ASSERT_TRUE(geo.label.shown);
    EXPECT_EQ(geo.label.line, 4);
    expectInside(f, geo);
}

// rps12 of a chloroplast, complement(join(97999..98024,98562..98793,
// 69611..69724)): the exon far away is a piece of its own; the two side by
// side keep their intron; the arrowhead is at 97999, where transcription
// ends, the bar at 69724, where it begins.
TEST(FeaturePieces, TransSplicedPartsFarApart)
{
    const glyph::Frame f = chloroplast();
    const glyph::Geometry geo =
        draw(f, {{69611, 69724, -1}, {98562, 98793, -1}, {97999, 98024, -1}});
    EXPECT_EQ(count(geo, PieceKind::Intron), 1);
    const glyph::Piece* intron = first(geo, PieceKind::Intron);
    EXPECT_EQ(intron->line, 4);
    EXPECT_LT(intron->xy[0], intron->xy[2]);
    EXPECT_EQ(count(geo, PieceKind::ArrowLeft), 1);
    EXPECT_EQ(first(geo, PieceKind::ArrowLeft)->line, 4);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 1);
    EXPECT_EQ(first(geo, PieceKind::EndBar)->line, 3);
    expectInside(f, geo);
}

// join(complement(69611..69724),139856..140087,140625..140650): parts on
// both strands, each drawn on its own.
TEST(FeaturePieces, PartsOnBothStrands)
{
    const glyph::Frame f = chloroplast();
    const glyph::Geometry geo =
        draw(f, {{69611, 69724, -1}, {139856, 140087, 1}, {140625, 140650, 1}});
    EXPECT_EQ(count(geo, PieceKind::Intron), 1);         // between the two direct parts only
    EXPECT_EQ(first(geo, PieceKind::Intron)->line, 7);   // 140088..140624
    // The complementary part begins the feature: its bar, no arrowhead.
    EXPECT_EQ(count(geo, PieceKind::ArrowLeft), 0);
    EXPECT_EQ(count(geo, PieceKind::ArrowRight), 1);
    EXPECT_EQ(first(geo, PieceKind::ArrowRight)->line, 7);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 1);
    EXPECT_EQ(first(geo, PieceKind::EndBar)->line, 3);
    expectInside(f, geo);
}

// order(): the parts drawn without intron lines.
TEST(FeaturePieces, OrderDrawsNoIntron)
{
    const glyph::Frame f = frame(1, 3000);
    const glyph::Geometry geo = draw(f, {{100, 200, 1}, {300, 400, 1}, {500, 600, 1}}, false);
    EXPECT_EQ(count(geo, PieceKind::Intron), 0);
    EXPECT_EQ(count(geo, PieceKind::Exon), 2);
    EXPECT_EQ(count(geo, PieceKind::ArrowRight), 1);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 1);
    // The same parts joined: two introns.
    EXPECT_EQ(
        count(draw(f, {{100, 200, 1}, {300, 400, 1}, {500, 600, 1}}, true), PieceKind::Intron), 2);
}

// A window holding only one piece: that piece is drawn, with the label.
TEST(FeaturePieces, WindowHoldingOnePiece)
{
    const glyph::Frame f = frame(1, 2000);
    const glyph::Geometry geo = draw(f, {{4300, 4361, 1}, {1, 200, 1}});
    EXPECT_EQ(count(geo, PieceKind::ArrowRight), 1);
    EXPECT_EQ(count(geo, PieceKind::EndBar), 0);
    EXPECT_TRUE(geo.label.shown);
    expectInside(f, geo);
    const glyph::Geometry none = draw(frame(1000, 2000), {{4300, 4361, 1}, {1, 200, 1}});
    EXPECT_TRUE(none.pieces.empty());
    EXPECT_FALSE(none.label.shown);
}
