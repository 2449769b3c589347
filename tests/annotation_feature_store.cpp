// Beyond a number of features a sequence keeps them as records out of
// memory and rebuilds each one when the map walks the list. A rebuilt
// feature must be the one that was read, the walk must keep the file
// order, and the map must be drawn byte for byte as when every feature
// stays in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "CDS.h"
#include "Feature.h"
#include "FeatureStore.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Promoter.h"
#include "Repet.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "capture.h"
#include "cli.h"
#include "mRNA.h"
#include "rRNA.h"
#include "tRNA.h"

namespace {

std::string printed(Feature& f)
{
    std::ostringstream out;
    f.print(out);
    return out.str();
}

// Every field a feature of any kind holds, as text.
std::string state(const Feature& f)
{
    std::ostringstream s;
    s << typeid(f).name() << '|' << f.height << '|' << f.pos << '|' << f.name << '|' << f.start
      << '|' << f.stop << '|' << f.strand << '|' << f.lastExon << '|' << f.kind << '|'
      << f.length << '|';
    for (int v : f.exonStarts)
        s << v << ',';
    s << '|';
    for (int v : f.exonStops)
        s << v << ',';
    if (const CDS* c = dynamic_cast<const CDS*>(&f))
        s << "|cds " << c->function << ' ' << c->arrowLength << ' ' << c->arrowOverhang << ' '
          << c->penColor << ' ' << c->fillColor;
    if (const Promoter* p = dynamic_cast<const Promoter*>(&f))
        s << "|promoter " << p->color;
    if (const Terminator* t = dynamic_cast<const Terminator*>(&f))
        s << "|terminator " << t->circleSize << ' ' << t->color;
    return s.str();
}

const int kStarts[] = {100, 400, 900};
const int kStops[] = {300, 700, 1500};

// One feature of each kind, in both forms, some changed after their
// constructor as a caller may change them.
std::vector<std::unique_ptr<Feature>> everyKind()
{
    std::vector<std::unique_ptr<Feature>> v;
    v.emplace_back(new Feature("plain", 5, 50, -1));
    v.emplace_back(new Feature("plainx", kStarts, kStops, 2, 1));
    v.emplace_back(new CDS("geneA", 10, 2000, 1, 1));
    v.emplace_back(new CDS("geneB", kStarts, kStops, 2, -1, 0, "Red"));
    v.emplace_back(new mRNA("m", kStarts, kStops, 1, 1, 1));
    v.emplace_back(new rRNA("r16S_long_name", 1, 1600, -1, 0));
    v.emplace_back(new tRNA("trnA", kStarts, kStops, 0, 1, 1));
    v.emplace_back(new Repet("rep", 20, 30, 1, 0));
    v.emplace_back(new Promoter("P1", 60, 70, -1));
    v.emplace_back(new Promoter("P2", kStarts, kStops, 2, 1));
    v.emplace_back(new Terminator("T1", 80, 90, 1));
    v.emplace_back(new Terminator("T2", kStarts, kStops, 1, -1));
    CDS* c = static_cast<CDS*>(v[2].get());
    c->arrowLength = 9;
    c->arrowOverhang = 3;
    copyName(c->fillColor, sizeof c->fillColor, "Gold");
    c->height = 7;
    c->pos = -12;
    std::strcpy(c->name, "renamed");
    static_cast<Terminator*>(v[10].get())->circleSize = 6;
    copyName(static_cast<Promoter*>(v[8].get())->color, sizeof(Promoter::color), "Green4");
    v[1]->start = 150;   // a window clipped it, say
    v[1]->length = v[1]->stop - v[1]->start;
    return v;
}

// A feature of a class of its own, which the records cannot rebuild; counts
// its destructions.
int destroyed = 0;
class Own : public Feature {
public:
    Own(const char* n, int s, int e) : Feature(n, s, e, 1) {}
    ~Own() override { ++destroyed; }
};

} // namespace

TEST(FeatureStore, RebuildsEveryKindWhole)
{
    std::vector<std::unique_ptr<Feature>> expected = everyKind();
    std::vector<std::unique_ptr<Feature>> given = everyKind();
    FeatureStore store;
    for (auto& f : given)
        store.put(std::move(f));
    ASSERT_EQ(store.records(), static_cast<long long>(expected.size()));
    for (int round = 0; round < 2; ++round) {   // read twice: the same
        ASSERT_TRUE(store.startReading());
        std::unique_ptr<Feature> slot;
        for (const auto& e : expected) {
            Feature* f = store.next(slot);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f, slot.get());
            EXPECT_EQ(state(*f), state(*e));
            EXPECT_EQ(printed(*f), printed(*e));
            EXPECT_EQ(f->next, nullptr);
        }
        EXPECT_EQ(store.next(slot), nullptr);   // past the last record
        EXPECT_EQ(slot, nullptr);
    }
}

TEST(FeatureStore, KeepsAFeatureOfAnotherClassAsItIsInItsPlace)
{
    destroyed = 0;
    {
        FeatureStore store;
        store.put(std::unique_ptr<Feature>(new CDS("a", 1, 10, 1, 0)));
        Own* own = new Own("own", 20, 30);
        store.put(std::unique_ptr<Feature>(own));
        store.put(std::unique_ptr<Feature>(new Promoter("p", 40, 41, 1)));
        store.put(nullptr);   // nothing
        ASSERT_EQ(store.records(), 3);
        ASSERT_TRUE(store.startReading());
        std::unique_ptr<Feature> slot;
        EXPECT_STREQ(store.next(slot)->name, "a");
        EXPECT_EQ(store.next(slot), own);
        EXPECT_EQ(slot, nullptr);
        EXPECT_STREQ(store.next(slot)->kind, "Promoter");
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);   // the store owned it
}

TEST(FeatureStore, ManyFeaturesPastItsBuffer)
{
    // Enough records for the buffer to go to the file several times.
    const int n = 3 * static_cast<int>(FeatureStore::BufferBytes) / 100;
    FeatureStore store;
    std::vector<int> starts(40), stops(40);
    for (int i = 0; i < n; ++i) {
        const int exons = i % 40;
        for (int k = 0; k <= exons; ++k) {
            starts[k] = i * 1000 + 20 * k;
            stops[k] = starts[k] + 10;
        }
        store.put(std::unique_ptr<Feature>(
            new CDS(std::to_string(i).c_str(), starts.data(), stops.data(), exons, 1, i % 2)));
    }
    ASSERT_TRUE(store.startReading());
    std::unique_ptr<Feature> slot;
    for (int i = 0; i < n; ++i) {
        Feature* f = store.next(slot);
        ASSERT_NE(f, nullptr) << i;
        ASSERT_STREQ(f->name, std::to_string(i).c_str());
        ASSERT_EQ(f->lastExon, i % 40);
        ASSERT_EQ(f->exonStarts.size(), static_cast<size_t>(i % 40 + 1));
        ASSERT_EQ(f->exonStops.back(), i * 1000 + 20 * (i % 40) + 10);
        ASSERT_EQ(static_cast<CDS*>(f)->function, i % 2);
    }
    EXPECT_EQ(store.next(slot), nullptr);
}

TEST(Sequence, WalksEveryFeatureInFileOrderWhateverTheNumberKept)
{
    for (int kept : {0, 1, 5, 11, 12, 1000}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        destroyed = 0;
        {
            Sequence s;
            s.setMemoryFeatures(kept);
            std::vector<std::string> expected;
            for (int i = 0; i < 12; ++i) {
                Feature* f = (i % 4 == 3) ? static_cast<Feature*>(new Own("own", i, i + 1))
                                          : new CDS(("g" + std::to_string(i)).c_str(), i, i + 5,
                                                    1, 0);
                expected.push_back(f->name + std::to_string(f->start));
                s.addFeature(f);
            }
            s.addFeature(nullptr);   // ignored
            EXPECT_EQ(s.featureCount, 12);
            for (int walk = 0; walk < 2; ++walk) {
                std::vector<std::string> seen;
                for (Feature* f = s.firstFeature(); f; f = s.nextFeature())
                    seen.push_back(f->name + std::to_string(f->start));
                EXPECT_EQ(seen, expected);
                EXPECT_EQ(s.nextFeature(), nullptr);   // stays at the end
            }
        }
        EXPECT_EQ(destroyed, 3);
    }
}

TEST(Sequence, AddingAfterAWalkBeganKeepsTheOrder)
{
    // Enough records for the store's file: a walk stopped half-way leaves
    // the file's position among them, and what is added must go after.
    for (int kept : {0, 3}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Sequence s;
        s.setMemoryFeatures(kept);
        auto add = [&s](int from, int to) {
            for (int i = from; i < to; ++i)
                s.addFeature(new CDS(std::to_string(i).c_str(), i, i + 1, 1, 0));
        };
        add(0, 2000);
        Feature* f = s.firstFeature();
        for (int i = 0; i < 5; ++i)
            f = s.nextFeature();
        ASSERT_STREQ(f->name, "5");
        add(2000, 4000);
        EXPECT_EQ(s.nextFeature(), nullptr);   // the walk ended with the adding
        // A larger number kept, once features wait out of memory, does not
        // put the later ones before them.
        s.setMemoryFeatures(1 << 30);
        add(4000, 4010);
        int i = 0;
        for (f = s.firstFeature(); f; f = s.nextFeature(), ++i)
            ASSERT_STREQ(f->name, std::to_string(i).c_str());
        EXPECT_EQ(i, 4010);
        EXPECT_EQ(s.featureCount, 4010);
    }
}

TEST(Sequence, AnEmptySequenceWalksNothing)
{
    Sequence s;
    EXPECT_EQ(s.firstFeature(), nullptr);
    EXPECT_EQ(s.nextFeature(), nullptr);
    s.setMemoryFeatures(-3);
    EXPECT_EQ(s.memoryFeatures(), 0);
    EXPECT_EQ(Sequence().memoryFeatures(), Sequence::DefaultMemoryFeatures);
}

TEST(LastingName, OneLastingTextPerName)
{
    std::string a = "Magenta3";
    const char* p = lastingName(a.c_str());
    EXPECT_STREQ(p, "Magenta3");
    EXPECT_NE(p, a.c_str());
    a = "changed";
    EXPECT_STREQ(p, "Magenta3");
    EXPECT_EQ(lastingName("Magenta3"), p);
    EXPECT_STREQ(lastingName("Blue3"), "Blue3");
    EXPECT_EQ(lastingName("Magenta3"), p);
    EXPECT_EQ(lastingName(nullptr), nullptr);
}

namespace {

// The map of seq's window with no results file, every kind drawn and, with
// list, listed: what it writes on both streams.
std::string drawFeatures(SequenceGFX& seq, IMAGE*& image, SequenceGraph*& graph, int list)
{
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    std::istringstream results;
    std::ostringstream rangeFile;
    results.setstate(std::ios::failbit);
    rangeFile.setstate(std::ios::failbit);
    OutErrCapture c;
    seq.Draw(image, graph, 0, 1, list, list, list, list, list, list, 0, 1, 1, 1, 1, 1, 1, 0, 0,
             0.0, results, rangeFile, layout, 0, 0, 0);
    return c.out() + "|" + c.err();
}

// The whole map of a GenBank file, every feature listed and drawn: the
// listing and the GIF's bytes.
struct Map {
    std::string listing, gif;
    int units = 0;
};

Map drawMap(const std::string& gbPath, int keptFeatures, int memoryUnits)
{
    Map m;
    ScratchDir dir;
    SequenceGFX seq;
    if (keptFeatures >= 0)
        seq.setMemoryFeatures(keptFeatures);
    {
        std::ifstream in(gbPath);
        SequenceGB gb;
        gb.setSequence(&seq);
        OutErrCapture quiet;
        EXPECT_EQ(gb.readSequence(in), 0);
    }
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    image->setMemoryUnits(memoryUnits);
    const int size = seq.getSize();
    seq.setAttributes(1, size);
    char title[] = "Physical Map.";
    char second[] = "Annotations GENBANK.";
    SequenceGraph geometry(30, 10, 800, 10000, 0, 0, 1000, 150, title, second);
    SequenceGraph* graph = &geometry;
    m.listing = drawFeatures(seq, image, graph, 1);
    m.units = image->objectCount;
    std::istringstream answer;
    std::ostringstream out;
    image->Gif(dir.file("map.gif").c_str(), answer, out);
    m.gif = readFile(dir.file("map.gif"));
    return m;
}

// A GenBank entry of n features of every kind the map draws (and some it
// does not), plain, reversed, joined, with partial marks, 200 bases apart.
std::string manyFeatures(int n)
{
    static const char* const keys[] = {"CDS",        "mRNA",       "tRNA",        "rRNA",
                                       "repeat_region", "promoter", "terminator", "misc_feature",
                                       "LTR"};
    std::ostringstream g;
    g << "LOCUS       MANY        " << n * 200 + 200 << " bp    DNA     linear   BCT 01-JAN-2000\n"
      << "FEATURES             Location/Qualifiers\n";
    for (int i = 0; i < n; ++i) {
        const int s = i * 200 + 1 + i % 7;
        auto r = [s](int a, int b) { return std::to_string(s + a) + ".." + std::to_string(s + b); };
        std::string loc;
        switch (i % 5) {
        case 0: loc = r(0, 150); break;
        case 1: loc = "complement(" + r(0, 120) + ")"; break;
        case 2: loc = "join(" + r(0, 40) + "," + r(60, 150) + ")"; break;
        case 3: loc = "complement(join(" + r(0, 30) + "," + r(50, 90) + "," + r(120, 160) + "))"; break;
        default: loc = "<" + std::to_string(s) + "..>" + std::to_string(s + 170); break;
        }
        std::string key = keys[i % 9];
        key.resize(16, ' ');
        g << "     " << key << loc << "\n"
          << "                     /gene=\"gene" << i << "\"\n";
        if (i % 3 == 0)
            g << "                     /function=\"known\"\n";
    }
    g << "ORIGIN\n//\n";
    return g.str();
}

} // namespace

TEST(Sequence, MapIsTheSameWhateverTheFeaturesKept)
{
    // Real files (joined and reversed locations, every kind of glyph), and a
    // made one with records enough to go to the store's file.
    ScratchDir dir;
    const std::string many = dir.put("many.gb", manyFeatures(3000));
    for (const std::string& path : {dataFile("NC_000932.gb"), dataFile("pBAD30.gb"),
                                    dataFile("BG_plasmid.gbk"), many}) {
        for (int units : {1 << 30, 50}) {   // shapes kept, or mostly written out
            const Map all = drawMap(path, 1 << 30, units);
            ASSERT_GT(all.gif.size(), 100u) << path;
            ASSERT_NE(all.listing.find("fonction"), std::string::npos) << path;
            for (int kept : {0, 1, 9, -1}) {   // -1: as many as the program keeps
                SCOPED_TRACE(path + ", kept " + std::to_string(kept) + ", units " +
                             std::to_string(units));
                const Map m = drawMap(path, kept, units);
                EXPECT_EQ(m.units, all.units);
                EXPECT_EQ(m.listing, all.listing);
                EXPECT_TRUE(m.gif == all.gif);
            }
        }
    }
}

TEST(Sequence, GlyphColoursOutliveTheirFeature)
{
    // The shapes of a glyph name colours that must still be there when the
    // picture is written, after the feature drawn is gone.
    IMAGE image;
    IMAGE* img = &image;
    char title[] = "t";
    SequenceGraph geometry(30, 10, 400, 1000, 1, 0, 100, 100, title, title);
    SequenceGraph* graph = &geometry;
    std::vector<std::unique_ptr<Feature>> gone = everyKind();
    SequenceGFX seq;
    seq.setAttributes(1, 3000);
    drawFeatures(seq, img, graph, 0);
    Xaxe* axe = seq.getAxe();
    const int before = image.objectCount;
    for (auto& f : gone)
        f->Draw(img, graph, 1, 3000, axe);
    ASSERT_GT(image.objectCount, before);
    std::vector<std::string> colours;
    gone.clear();   // the features are freed; their shapes stay
    int k = 0;
    for (GraphicUnit* u = image.firstObject; u; u = u->next, ++k)
        if (k >= before) {
            ASSERT_NE(u->penColor, nullptr);
            colours.push_back(u->penColor);
        }
    EXPECT_NE(std::find(colours.begin(), colours.end(), "Red"), colours.end());
    EXPECT_NE(std::find(colours.begin(), colours.end(), "Green4"), colours.end());
    EXPECT_NE(std::find(colours.begin(), colours.end(), "Brown2"), colours.end());
}
