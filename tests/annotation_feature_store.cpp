// Beyond a number of features a sequence keeps them as records out of
// memory (FeatureCodec) and rebuilds each one when the map walks the list.
// A rebuilt feature must be the one that was read, every field of its kind
// included; a feature of a class the records do not know stays as it is,
// in its place; the walk must keep the file order; and the map must be
// drawn byte for byte as when every feature stays in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CDS.h"
#include "Feature.h"
#include "FeatureCodec.h"
#include "FeatureKinds.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Promoter.h"
#include "RecordFile.h"
#include "Repet.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "capture.h"
#include "cli.h"
#include "genbank.h"
#include "image.h"
#include "mRNA.h"
#include "rRNA.h"
#include "shapes.h"
#include "tRNA.h"

using support::featureState;
using support::SeenFeature;

namespace {

std::string printed(Feature& f)
{
    std::ostringstream out;
    f.print(out);
    return out.str();
}

const int kStarts[] = {100, 400, 900};
const int kStops[] = {300, 700, 1500};

// One feature of each kind, in both forms, and plain ones; every field that
// a record holds changed after the constructor on one of them at least, as
// a caller (the map's clipping, say) may change them.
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
    CDS* m = static_cast<CDS*>(v[4].get());
    m->function = 0;
    copyName(m->penColor, sizeof m->penColor, "Blue");
    m->exonStops[1] = 650;   // an exon trimmed
    v[5]->strand = 1;
    copyName(v[5]->name, sizeof v[5]->name, "abcdefghijklmno");   // the whole field
    copyName(v[7]->kind, sizeof v[7]->kind, "Rpt");
    static_cast<Terminator*>(v[10].get())->circleSize = 6;
    copyName(static_cast<Terminator*>(v[11].get())->color, sizeof(Terminator::color), "Black");
    v[11]->lastExon = 0;   // fewer exons used than held
    copyName(static_cast<Promoter*>(v[8].get())->color, sizeof(Promoter::color), "Green4");
    v[9]->height = 4;
    v[9]->pos = 33;
    v[1]->start = 150;   // a window clipped it, say
    v[1]->length = v[1]->stop - v[1]->start;
    v[0]->exonStarts = {1, 2, 3, 4};   // arrays of their own lengths
    v[0]->exonStops = {9};
    // Features in pieces: parts on both strands, an order().
    v[3]->setPieces({900, 100, 400}, {1500, 300, 700}, {-1, 1, -1}, 100, 1500, true);
    v[6]->setPieces({100, 400}, {300, 700}, {1, 1}, 100, 700, false);
    return v;
}

std::vector<std::string> statesOf(const std::vector<std::unique_ptr<Feature>>& v)
{
    std::vector<std::string> s;
    for (const auto& f : v)
        s.push_back(featureState(*f));
    return s;
}

std::vector<std::string> statesOf(const std::vector<SeenFeature>& v)
{
    std::vector<std::string> s;
    for (const SeenFeature& f : v)
        s.push_back(f.state);
    return s;
}

// Features of classes of their own, which the records cannot rebuild;
// they count their destructions.
int destroyed = 0;
class Own : public Feature {
public:
    Own(const char* n, int s, int e) : Feature(n, s, e, 1) {}
    ~Own() override { ++destroyed; }
};
// A class of the caller's derived from a kind's class is not that kind:
// rebuilt as a CDS it would lose what it is.
class OwnCds : public CDS {
public:
    OwnCds(const char* n, int s, int e) : CDS(n, s, e, 1, 1) {}
    ~OwnCds() override { ++destroyed; }
};

// Records written one after the other into a record file, read back.
struct Records {
    RecordFile file{64};   // a small buffer: the file is used
    FeatureCodec codec;

    bool put(const Feature& f)
    {
        std::vector<unsigned char> record;
        if (!codec.encode(f, record))
            return false;
        file.putRecord(record.data(), record.size());
        return true;
    }
    void putBytes(const std::vector<unsigned char>& bytes)
    {
        file.putRecord(bytes.data(), bytes.size());
    }
};

std::vector<unsigned char> encoded(const Feature& f)
{
    std::vector<unsigned char> record;
    FeatureCodec codec;
    EXPECT_TRUE(codec.encode(f, record));
    return record;
}

}   // namespace

// ---- the record of a feature ------------------------------------------------

TEST(FeatureCodec, RebuildsEveryKindWhole)
{
    const std::vector<std::unique_ptr<Feature>> expected = everyKind();
    Records r;
    for (const auto& f : everyKind())
        ASSERT_TRUE(r.put(*f));
    for (int round = 0; round < 2; ++round) {   // read twice: the same
        ASSERT_TRUE(r.file.startReading());
        for (const auto& e : expected) {
            std::unique_ptr<Feature> f = r.codec.decode(r.file);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(featureState(*f), featureState(*e));
            EXPECT_EQ(printed(*f), printed(*e));
        }
        EXPECT_EQ(r.codec.decode(r.file), nullptr);   // past the last record
    }
}

TEST(FeatureCodec, RecordHoldsValuesNotAddresses)
{
    // The same features built twice, at other addresses and with arrays of
    // their own: the same bytes. A pointer written out would differ.
    const std::vector<std::unique_ptr<Feature>> a = everyKind();
    std::vector<std::unique_ptr<Feature>> spacer = everyKind();
    const std::vector<std::unique_ptr<Feature>> b = everyKind();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(featureState(*a[i]));
        ASSERT_NE(a[i].get(), b[i].get());
        EXPECT_TRUE(encoded(*a[i]) == encoded(*b[i]));
    }
    // And the record is appended to what the buffer held.
    std::vector<unsigned char> record = {0xAB};
    FeatureCodec codec;
    ASSERT_TRUE(codec.encode(*a[2], record));
    EXPECT_EQ(record[0], 0xAB);
    EXPECT_EQ(std::vector<unsigned char>(record.begin() + 1, record.end()), encoded(*a[2]));
}

TEST(FeatureCodec, ClassesOutsideTheTableAreNotWritten)
{
    destroyed = 0;
    {
        FeatureCodec codec;
        std::vector<unsigned char> record = {1, 2, 3};
        Own own("own", 1, 2);
        OwnCds ownCds("ownCds", 3, 4);
        EXPECT_FALSE(codec.encode(own, record));
        EXPECT_FALSE(codec.encode(ownCds, record));
        EXPECT_EQ(record, (std::vector<unsigned char>{1, 2, 3}));   // nothing appended
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(FeatureCodec, DamagedRecordsAreRefused)
{
    int starts[] = {10, 30};
    int stops[] = {20, 40};
    CDS joined("j", starts, stops, 1, 1, 0);
    const std::vector<unsigned char> good = encoded(joined);
    ASSERT_GT(good.size(), 4 * sizeof(int));

    struct Case {
        const char* label;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> badType = good;
    badType[0] = static_cast<unsigned char>(kinds::count() + 1);   // the type comes first
    std::vector<unsigned char> cutExons(good.begin(), good.end() - sizeof(int));
    std::vector<unsigned char> cutHead(good.begin(), good.begin() + 8);
    const Case cases[] = {
        {"type beyond the table", badType},
        {"exon arrays cut", cutExons},
        {"head cut", cutHead},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Records r;
        r.putBytes(c.bytes);
        if (!r.file.startReading()) {
            EXPECT_TRUE(c.bytes.empty());
            continue;
        }
        EXPECT_EQ(r.codec.decode(r.file), nullptr);
    }
    // Every type the table has is read back, a plain feature's (0) too.
    for (int type = 0; type <= kinds::count(); ++type) {
        SCOPED_TRACE(type);
        std::vector<unsigned char> bytes = good;
        bytes[0] = static_cast<unsigned char>(type);
        Records r;
        r.putBytes(bytes);
        ASSERT_TRUE(r.file.startReading());
        std::unique_ptr<Feature> f = r.codec.decode(r.file);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kindRow, type - 1);
        if (type > 0) {
            EXPECT_TRUE(kinds::row(type - 1).isOfClass(*f));
        }
        EXPECT_EQ(f->exonStops, (std::vector<int>{20, 40}));
    }
}

// ---- the features of a sequence, kept or not ---------------------------------

TEST(Sequence, RebuildsEveryKindWholeWhateverTheNumberKept)
{
    const std::vector<std::string> expected = statesOf(everyKind());
    std::vector<std::string> lines;
    for (const auto& f : everyKind())
        lines.push_back(printed(*f));
    const long long n = static_cast<long long>(expected.size());
    for (int kept : {0, 1, 5, 11, 12, 1 << 30}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Sequence s;
        s.setMemoryFeatures(kept);
        for (auto& f : everyKind())
            s.addFeature(f.release());
        EXPECT_EQ(s.featureCount, n);
        EXPECT_EQ(s.storedFeatures(), std::max(0LL, n - kept));
        for (int walk = 0; walk < 2; ++walk) {   // a walk twice: the same
            const std::vector<SeenFeature> seen = support::walkFeatures(s);
            EXPECT_EQ(statesOf(seen), expected);
            std::vector<std::string> seenLines;
            for (const SeenFeature& f : seen)
                seenLines.push_back(f.printed);
            EXPECT_EQ(seenLines, lines);
        }
    }
}

TEST(Sequence, KeepsAFeatureOfAnotherClassAsItIsInItsPlace)
{
    for (int kept : {0, 1, 2, 1 << 30}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        destroyed = 0;
        {
            Sequence s;
            s.setMemoryFeatures(kept);
            s.addFeature(new CDS("a", 1, 10, 1, 0));
            Own* own = new Own("own", 20, 30);
            s.addFeature(own);
            s.addFeature(new Promoter("p", 40, 41, 1));
            OwnCds* ownCds = new OwnCds("ownCds", 50, 60);
            s.addFeature(ownCds);
            s.addFeature(nullptr);   // nothing
            s.addFeature(new Terminator("t", 70, 71, -1));
            EXPECT_EQ(s.featureCount, 5);
            EXPECT_EQ(s.storedFeatures(), std::max(0, 5 - kept));
            for (int walk = 0; walk < 2; ++walk) {
                SCOPED_TRACE(walk);
                Feature* f = s.firstFeature();
                ASSERT_NE(f, nullptr);
                EXPECT_STREQ(f->name, "a");
                EXPECT_EQ(s.nextFeature(), own);   // the object itself
                f = s.nextFeature();
                ASSERT_NE(f, nullptr);
                EXPECT_STREQ(f->kind, "Promoter");
                EXPECT_EQ(s.nextFeature(), ownCds);
                f = s.nextFeature();
                ASSERT_NE(f, nullptr);
                EXPECT_STREQ(f->kind, "Terminator");
                EXPECT_EQ(f->strand, -1);
                EXPECT_EQ(s.nextFeature(), nullptr);
                EXPECT_EQ(destroyed, 0);
            }
        }
        EXPECT_EQ(destroyed, 2);   // the sequence owned them
    }
}

TEST(Sequence, ManyFeaturesPastTheRecordBuffer)
{
    // Enough records for the buffer to go to the file several times.
    const int n = 3 * static_cast<int>(FeatureCodec::BufferBytes) / 100;
    Sequence s;
    s.setMemoryFeatures(0);
    std::vector<int> starts(40), stops(40);
    for (int i = 0; i < n; ++i) {
        const int exons = i % 40;
        for (int k = 0; k <= exons; ++k) {
            starts[k] = i * 1000 + 20 * k;
            stops[k] = starts[k] + 10;
        }
        s.addFeature(
            new CDS(std::to_string(i).c_str(), starts.data(), stops.data(), exons, 1, i % 2));
    }
    ASSERT_EQ(s.storedFeatures(), n);
    int i = 0;
    for (Feature* f = s.firstFeature(); f; f = s.nextFeature(), ++i) {
        ASSERT_STREQ(f->name, std::to_string(i).c_str());
        ASSERT_EQ(f->lastExon, i % 40);
        ASSERT_EQ(f->exonStarts.size(), static_cast<size_t>(i % 40 + 1));
        ASSERT_EQ(f->exonStops.back(), i * 1000 + 20 * (i % 40) + 10);
        ASSERT_EQ(static_cast<CDS*>(f)->function, i % 2);
    }
    EXPECT_EQ(i, n);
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
                Feature* f = (i % 4 == 3)
                                 ? static_cast<Feature*>(new Own("own", i, i + 1))
                                 : new CDS(("g" + std::to_string(i)).c_str(), i, i + 5, 1, 0);
                expected.push_back(f->name + std::to_string(f->start));
                s.addFeature(f);
            }
            s.addFeature(nullptr);   // ignored
            EXPECT_EQ(s.featureCount, 12);
            EXPECT_EQ(s.storedFeatures(), std::max(0, 12 - kept));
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
    // Enough records for the record file: a walk stopped half-way leaves
    // the file's position among them, and what is added must go after.
    for (int kept : {0, 3, 1 << 30}) {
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

TEST(Sequence, AddingEndsAWalkEvenOfAFeatureSetAside)
{
    for (int kept : {0, 1 << 30}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Sequence s;
        s.setMemoryFeatures(kept);
        s.addFeature(new Own("own", 1, 2));
        s.addFeature(new CDS("c", 3, 4, 1, 0));
        ASSERT_NE(s.firstFeature(), nullptr);
        s.addFeature(new Own("own2", 5, 6));
        EXPECT_EQ(s.nextFeature(), nullptr);
        EXPECT_EQ(s.nextFeature(), nullptr);
        std::vector<std::string> names;
        for (Feature* f = s.firstFeature(); f; f = s.nextFeature())
            names.push_back(f->name);
        EXPECT_EQ(names, (std::vector<std::string>{"own", "c", "own2"}));
    }
}

TEST(Sequence, ChangesToARebuiltFeatureAreNotKept)
{
    for (int kept : {0, 1 << 30}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Sequence s;
        s.setMemoryFeatures(kept);
        s.addFeature(new CDS("c", 100, 200, 1, 0));
        Feature* f = s.firstFeature();
        ASSERT_NE(f, nullptr);
        f->start = 150;
        f = s.firstFeature();
        ASSERT_NE(f, nullptr);
        // An object is the feature itself; a record gives the feature as it
        // was added, every walk.
        EXPECT_EQ(f->start, kept == 0 ? 100 : 150);
    }
}

TEST(Sequence, FeatureWrittenOutLivesUntilTheNextOneComes)
{
    Sequence s;
    s.setMemoryFeatures(0);
    Feature* f = new CDS("first", 1, 2, 1, 0);
    s.addFeature(f);
    EXPECT_EQ(s.storedFeatures(), 1);
    // The caller that made it may still look at it.
    EXPECT_STREQ(f->name, "first");
    EXPECT_EQ(f->stop, 2);
    s.addFeature(new CDS("second", 3, 4, 1, 0));
    EXPECT_EQ(s.storedFeatures(), 2);
}

TEST(Sequence, AnEmptySequenceWalksNothing)
{
    Sequence s;
    EXPECT_EQ(s.firstFeature(), nullptr);
    EXPECT_EQ(s.nextFeature(), nullptr);
    s.setMemoryFeatures(-3);
    EXPECT_EQ(s.memoryFeatures(), 0);
    EXPECT_EQ(s.firstFeature(), nullptr);
    EXPECT_EQ(s.storedFeatures(), 0);
    EXPECT_EQ(Sequence().memoryFeatures(), Sequence::DefaultMemoryFeatures);
}

// ---- the map of the features, kept or not ---------------------------------------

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
    seq.Draw(image, graph, 0, 1, list, list, list, list, list, list, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0.0,
             results, rangeFile, layout, 0, 0, 0);
    return c.out() + "|" + c.err();
}

// The whole map of a GenBank file, every feature listed and drawn: the
// listing, the units (their tags too: a feature's number in file order)
// and the GIF's bytes.
struct Map {
    std::string listing, shapes, gif;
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
    m.shapes = support::dumpText(*image);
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
    static const char* const keys[] = {"CDS",        "mRNA",          "tRNA",
                                       "rRNA",       "repeat_region", "promoter",
                                       "terminator", "misc_feature",  "LTR"};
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
        case 3:
            loc = "complement(join(" + r(0, 30) + "," + r(50, 90) + "," + r(120, 160) + "))";
            break;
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

}   // namespace

TEST(Sequence, MapIsTheSameWhateverTheFeaturesKept)
{
    // Real files (joined and reversed locations, every kind of glyph), and a
    // made one with records enough to go to the store's file.
    ScratchDir dir;
    const std::string many = dir.put("many.gb", manyFeatures(3000));
    for (const std::string& path :
         {dataFile("NC_000932.gb"), dataFile("pBAD30.gb"), dataFile("BG_plasmid.gbk"), many}) {
        for (int units : {1 << 30, 50}) {   // shapes kept, or mostly written out
            const Map all = drawMap(path, 1 << 30, units);
            ASSERT_GT(all.gif.size(), 100u) << path;
            ASSERT_NE(all.listing.find("fonction"), std::string::npos) << path;
            ASSERT_NE(all.shapes.find("tag=Feature/"), std::string::npos) << path;
            for (int kept : {0, 1, 9, -1}) {   // -1: as many as the program keeps
                SCOPED_TRACE(path + ", kept " + std::to_string(kept) + ", units " +
                             std::to_string(units));
                const Map m = drawMap(path, kept, units);
                EXPECT_EQ(m.units, all.units);
                EXPECT_EQ(m.listing, all.listing);
                EXPECT_TRUE(m.shapes == all.shapes);
                EXPECT_TRUE(m.gif == all.gif);
            }
        }
    }
}

TEST(Sequence, GlyphColoursOfARebuiltFeatureOutliveIt)
{
    // The shapes of a glyph hold colour ids: when the picture is walked,
    // the features drawn from their records are gone, and the shapes must
    // still name the colours those features had (changed ones included).
    char title[] = "t";
    SequenceGraph geometry(30, 10, 400, 1000, 1, 0, 100, 100, title, title);
    SequenceGraph* graph = &geometry;
    SequenceGFX axisOnly;
    axisOnly.setAttributes(1, 3000);
    support::Canvas scratch;
    drawFeatures(axisOnly, scratch.image, graph, 0);
    Xaxe* axe = axisOnly.getAxe();
    ASSERT_NE(axe, nullptr);

    // The glyphs drawn from the features as objects...
    support::Canvas fromObjects;
    for (auto& f : everyKind())
        f->Draw(fromObjects.image, graph, 1, 3000, axe);
    // ... and from the same features rebuilt, one at a time.
    support::Canvas fromRecords;
    {
        Sequence s;
        s.setMemoryFeatures(0);
        for (auto& f : everyKind())
            s.addFeature(f.release());
        for (Feature* f = s.firstFeature(); f; f = s.nextFeature())
            f->Draw(fromRecords.image, graph, 1, 3000, axe);
    }   // every feature is freed; their shapes stay
    const std::vector<std::string> want = support::dump(*fromObjects.image);
    const std::vector<std::string> got = support::dump(*fromRecords.image);
    ASSERT_GT(got.size(), 10u);
    EXPECT_EQ(got, want);
    auto has = [&got](const std::string& text) {
        return std::any_of(got.begin(), got.end(), [&text](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("pen=Red ")) << "geneB, colour given";
    EXPECT_TRUE(has("pen=Magenta3 fill=Gold filled=1")) << "geneA, fill changed";
    EXPECT_TRUE(has("pen=Blue ")) << "mRNA, pen changed";
    EXPECT_TRUE(has("pen=Green4")) << "promoter, colour changed";
    EXPECT_TRUE(has("pen=Blue3")) << "promoter, its kind's colour";
    EXPECT_TRUE(has("Circle r=6")) << "terminator, circle size changed";
    EXPECT_TRUE(has("pen=Brown2")) << "terminator, its kind's colour";
    EXPECT_TRUE(has("pen=Black fill=Black filled=1")) << "terminator, colour changed";
}
