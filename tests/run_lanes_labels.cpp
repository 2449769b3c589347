// Lanes and labels together (lanes 1, labels 1) on every real GenBank file
// of the test data and the examples, and on a made genome of 200 kb, as a
// run lays them out (lines and bases per line from the settings, widths 400
// and 1200): in the geometry the drawing computes, no two features of a
// lane share a base, no two names overlap, no name lies over another
// feature's glyph; the tRNA names of the chloroplast readable at 1200
// pixels; and the program's picture growing with its lanes.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureKinds.h"
#include "Image.h"
#include "LanePlan.h"
#include "MapExtras.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "capture.h"
#include "cli.h"
#include "config.h"
#include "endrun.h"
#include "gif.h"
#include "image.h"
#include "layout.h"

namespace {

// A map of a file laid out as a run lays it out, with lanes and labels.
struct LaidOutMap {
    bool read = false;
    int featureCount = 0;
    int width = 0, lineHeight = 0, drawnHeight = 0;
    std::vector<lanes::LineLayout> lines;
    struct Named {
        std::string kind, name;
    };
    std::map<int, Named> features;   // kind tag and name of each feature, by its number
};

LaidOutMap layOut(const std::string& path, int width, int nlig = 0)
{
    LaidOutMap map;
    support::EndRunThrows hook;
    SequenceGFX seq;
    SequenceGB gb;
    gb.setSequence(&seq);
    std::ifstream in(path, std::ios::binary);
    {
        OutErrCapture quiet;
        try {
            map.read = gb.readSequence(in) == 0 && seq.getSize() > 2;
        } catch (const support::RunEnded&) {
            map.read = false;
        }
    }
    if (!map.read)
        return map;
    map.featureCount = seq.featureCount;
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    config[cfg::stop] = seq.getSize();
    config[cfg::width] = width;
    config[cfg::nlig] = nlig;
    int layout[LayoutCount] = {0};
    initYdessin(layout, 0, config, 1, 0);
    {
        OutErrCapture quiet;
        CalculLignes(config);
    }
    map.width = width;
    map.lineHeight = HauteurLigne(layout, config);
    char title[] = "map";
    char second[] = "Annotations GENBANK.";
    SequenceGraph graph(config[cfg::mx], config[cfg::my], width, config[cfg::bpl], 0, 0,
                        config[cfg::grad], map.lineHeight, title, second);
    MapExtras extras;
    extras.lanes = true;
    extras.labels = true;
    seq.extras = &extras;
    seq.setAttributes(config[cfg::start], config[cfg::stop]);
    seq.onLineLaidOut = [&](const lanes::LineLayout& l) { map.lines.push_back(l); };
    int number = 0;
    for (Feature* f = seq.firstFeature(); f; f = seq.nextFeature())
        map.features[++number] = {f->kind, f->name};
    support::Canvas canvas;
    SequenceGraph* g = &graph;
    std::istringstream results;
    std::ostringstream ranges;
    results.setstate(std::ios::failbit);
    ranges.setstate(std::ios::failbit);
    OutErrCapture quiet;
    seq.Draw(canvas.image, g, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0.0, results,
             ranges, layout, 0, 0, 0);
    map.drawnHeight = graph.lineHeight;
    return map;
}

std::vector<lanes::Box> partsOf(const lanes::Glyph& g)
{
    return g.parts.empty() ? std::vector<lanes::Box>{g.box} : g.parts;
}

bool basesMeet(const lanes::Glyph& a, const lanes::Glyph& b)
{
    for (const lanes::Span& s : a.bases)
        for (const lanes::Span& t : b.bases)
            if (s.first <= t.second && t.first <= s.second)
                return true;
    return false;
}

// Everything the layout promises, line by line.
void expectLaidOutWell(const LaidOutMap& map, const std::string& what)
{
    int highest = 0;
    for (const lanes::LineLayout& l : map.lines) {
        const std::string where = what + " line " + std::to_string(l.line);
        highest = std::max(highest, l.extraHeight);
        const std::vector<lanes::Glyph>& g = l.glyphs;
        for (size_t i = 0; i < g.size(); ++i)
            for (size_t j = i + 1; j < g.size(); ++j)
                if (g[i].band >= 0 && g[i].band == g[j].band && g[i].lane == g[j].lane) {
                    EXPECT_FALSE(basesMeet(g[i], g[j]))
                        << where << ": features " << g[i].number << " and " << g[j].number
                        << " share lane " << g[i].lane;
                }
        for (size_t i = 0; i < l.labels.size(); ++i) {
            const lanes::Label& a = l.labels[i];
            for (size_t j = i + 1; j < l.labels.size(); ++j)
                EXPECT_FALSE(lanes::meets(a.box, l.labels[j].box))
                    << where << ": names " << a.text << " and " << l.labels[j].text;
            for (const lanes::Glyph& other : g) {
                if (other.number == a.number)
                    continue;
                for (const lanes::Box& part : partsOf(other))
                    EXPECT_FALSE(lanes::meets(a.box, part))
                        << where << ": name " << a.text << " over feature " << other.number;
            }
            if (a.spot != lanes::Spot::Cut) {
                EXPECT_GE(a.box.x0, 30) << where << ": " << a.text;
                EXPECT_LE(a.box.x1, 30 + map.width) << where << ": " << a.text;
            }
        }
    }
    EXPECT_EQ(map.drawnHeight, map.lineHeight + highest) << what;
}

bool genBankName(const std::string& name)
{
    for (const char* ext : {".gb", ".gbk"})
        if (name.size() > std::strlen(ext) &&
            name.compare(name.size() - std::strlen(ext), std::strlen(ext), ext) == 0)
            return true;
    return false;
}

std::vector<std::string> genBankFiles(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (genBankName(e->d_name))
                out.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LanesAndLabels, EveryRealFileLaidOutWithoutOverlaps)
{
    std::vector<std::string> files = genBankFiles(TEST_DATA_DIR);
    for (const std::string& f : genBankFiles(EXAMPLES_DIR))
        files.push_back(f);
    int drawn = 0;
    for (const std::string& file : files)
        for (int width : {400, 1200})
            for (int nlig : {0, 1}) {
                const LaidOutMap map = layOut(file, width, nlig);
                if (!map.read || map.lines.empty())
                    continue;
                ++drawn;
                expectLaidOutWell(map, file + " at " + std::to_string(width) + " on " +
                                           std::to_string(map.lines.size()) + " lines");
            }
    // The chloroplast, the phage, the plasmids among them.
    EXPECT_GE(drawn, 4 * 8);
}

// The made genome: 200 kb of the real entries tiled, as make_big_genbank.py
// writes it for the benchmark (its 5 Mb file takes longer than a test).
TEST(LanesAndLabels, MadeGenomeLaidOutWithoutOverlaps)
{
    ScratchDir dir;
    const std::string big = dir.file("big.gb");
    const std::string command = "python3 " + std::string(TOOLS_DIR) +
                                "/../bench/gen/make_big_genbank.py --length 200000 --data " +
                                TEST_DATA_DIR + " > " + big + " 2> /dev/null";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "python3 could not make the genome";
    for (int width : {400, 1200})
        for (int nlig : {0, 1}) {
            const LaidOutMap map = layOut(big, width, nlig);
            ASSERT_TRUE(map.read);
            EXPECT_GT(map.featureCount, 150);
            expectLaidOutWell(map, "200 kb at " + std::to_string(width) + " on " +
                                       std::to_string(map.lines.size()) + " lines");
        }
}

TEST(LanesAndLabels, ChloroplastTrnaNamesReadableAt1200)
{
    const LaidOutMap map = layOut(std::string(TEST_DATA_DIR) + "/NC_000932.gb", 1200);
    ASSERT_TRUE(map.read);
    // 37 tRNA genes, 35 of them named; without labels 8 names are read whole.
    std::set<int> named;
    for (const auto& f : map.features)
        if (f.second.kind == kinds::row(kinds::TRnaRow).tag && !f.second.name.empty())
            named.insert(f.first);
    EXPECT_EQ(named.size(), 35u);
    std::set<int> whole;
    for (const lanes::LineLayout& l : map.lines)
        for (const lanes::Label& label : l.labels)
            if (named.count(label.number) && label.text == map.features.at(label.number).name)
                whole.insert(label.number);
    EXPECT_EQ(whole, named);
}

// Overlapping genes of the phage on lanes of their own: the first line
// holds five genes that overlap two by two.
TEST(LanesAndLabels, PhageGenesOnLanesOfTheirOwn)
{
    const LaidOutMap map = layOut(std::string(TEST_DATA_DIR) + "/gb_phix174_style.gb", 1200);
    ASSERT_TRUE(map.read);
    ASSERT_FALSE(map.lines.empty());
    const lanes::LineLayout& first = map.lines[0];
    ASSERT_FALSE(first.bands.empty());
    EXPECT_GE(first.bands[0].lanes, 2);
    EXPECT_GT(first.extraHeight, 0);
}

// The program's own run: a taller picture with the keywords, the same
// without them.
TEST(LanesAndLabels, ProgramPictureGrowsWithItsLanes)
{
    ScratchDir dir;
    const std::string file = std::string(TEST_DATA_DIR) + "/gb_phix174_style.gb";
    const std::string plain = dir.put("plain", "width 1200\n");
    const std::string extra = dir.put("extra", "width 1200\nlanes 1\nlabels 1\n");
    const RunResult a =
        runProgram(VARNEL_BIN, {"-gif", dir.file("a.gif"), "-seq", file, "-conf", plain});
    const RunResult b =
        runProgram(VARNEL_BIN, {"-gif", dir.file("b.gif"), "-seq", file, "-conf", extra});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const GdImage ga = readGif(dir.file("a.gif"));
    const GdImage gb = readGif(dir.file("b.gif"));
    ASSERT_TRUE(ga && gb);
    EXPECT_EQ(gdImageSX(gb.get()), gdImageSX(ga.get()));
    EXPECT_GT(gdImageSY(gb.get()), gdImageSY(ga.get()));
}

}   // namespace

// With the preset for papers (lanes, labels and every tick numbered), no
// name of a feature is written over a number of the axes: the SVG of each
// real file is read back, and the boxes of the texts of its feature groups
// and of its axis groups (6 pixels a character, from 11 pixels above the
// baseline to 2 below, as gd's small font) never meet.
TEST(LanesLabelsRun, NamesNeverOverTickNumbers)
{
    struct TextBox {
        int x0, y0, x1, y1;
    };
    const auto boxesOf = [](const std::string& svg, const std::string& group) {
        std::vector<TextBox> boxes;
        const std::string open = "<g class=\"" + group + "\"";
        for (size_t g = svg.find(open); g != std::string::npos; g = svg.find(open, g + 1)) {
            const size_t end = svg.find("</g>", g);
            for (size_t t = svg.find("<text x=\"", g); t != std::string::npos && t < end;
                 t = svg.find("<text x=\"", t + 1)) {
                const int x = std::atoi(svg.c_str() + t + 9);
                const size_t yAt = svg.find(" y=\"", t) + 4;
                const int y = std::atoi(svg.c_str() + yAt);
                const size_t from = svg.find('>', t) + 1;
                const int n = static_cast<int>(svg.find("</text>", from) - from);
                boxes.push_back({x, y - 11, x + 6 * n, y + 2});
            }
        }
        return boxes;
    };
    const std::string preset = std::string(EXAMPLES_DIR) + "/publication.conf";
    const char* dirs[] = {TEST_DATA_DIR, EXAMPLES_DIR};
    int maps = 0;
    for (const char* dir : dirs) {
        DIR* d = opendir(dir);
        ASSERT_NE(d, nullptr);
        std::vector<std::string> files;
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 3 &&
                (name.substr(name.size() - 3) == ".gb" || name.substr(name.size() - 4) == ".gbk"))
                files.push_back(std::string(dir) + "/" + name);
        }
        closedir(d);
        for (const std::string& file : files) {
            ScratchDir out;
            const RunResult r = runVarnel({"-o", out.file("m.svg"), "-seq", file, "-conf", preset});
            if (r.status != 0)
                continue;   // files the reader refuses are tested elsewhere
            ++maps;
            const std::string svg = readFile(out.file("m.svg"));
            const std::vector<TextBox> names = boxesOf(svg, "feature");
            const std::vector<TextBox> numbers = boxesOf(svg, "axis");
            for (const TextBox& a : names)
                for (const TextBox& b : numbers)
                    EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                        << file << ": name at " << a.x0 << "," << a.y1 << " over number at " << b.x0
                        << "," << b.y1;
        }
    }
    EXPECT_GT(maps, 10);
}
