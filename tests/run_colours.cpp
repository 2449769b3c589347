// Whole runs with the kinds the configuration adds and the colours: the
// colours a map is drawn in (the GIF's pixels, the SVG's values), the
// legend of all the kinds or of those present, the listing, the colour
// lines of kinds that are not known, and settings that change nothing.
#include <gtest/gtest.h>

#include <gd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "gif.h"

namespace {

const char Plasmid[] = "gb_plasmid_kinds.gb";
const char PlasmidKinds[] = "kinds rep_origin,primer_bind,misc_feature\n";

struct Map {
    RunResult run;
    std::string gif;   // the GIF's bytes
    std::string svg;
    // Pixels of the GIF by colour, #rrggbb.
    int pixels(const std::string& colour) const
    {
        return count.count(colour) ? count.at(colour) : 0;
    }
    std::map<std::string, int> count;
};

// The map of seq drawn with the configuration conf (none when empty), as
// a GIF and an SVG.
Map drawMap(const std::string& conf, const std::string& seq = Plasmid)
{
    ScratchDir dir;
    std::vector<std::string> args = {"-seq", dataFile(seq),      "-o", dir.file("map.gif"),
                                     "-o",   dir.file("map.svg")};
    if (!conf.empty()) {
        args.push_back("-conf");
        args.push_back(dir.put("map.conf", conf));
    }
    Map m;
    m.run = runVarnel(args);
    m.gif = readFile(dir.file("map.gif"));
    m.svg = readFile(dir.file("map.svg"));
    GdImage im = readGif(dir.file("map.gif"));
    if (!im)
        return m;
    for (int y = 0; y < gdImageSY(im.get()); ++y)
        for (int x = 0; x < gdImageSX(im.get()); ++x) {
            const int c = gdImageGetPixel(im.get(), x, y);
            char name[24];
            std::snprintf(name, sizeof name, "#%02x%02x%02x", gdImageRed(im.get(), c),
                          gdImageGreen(im.get(), c), gdImageBlue(im.get(), c));
            ++m.count[name];
        }
    return m;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A colour as the SVG writes it: #rgb when each component's two digits
// are the same.
std::string svgColour(const std::string& hex)
{
    if (hex[1] == hex[2] && hex[3] == hex[4] && hex[5] == hex[6])
        return std::string("#") + hex[1] + hex[3] + hex[5];
    return hex;
}

}   // namespace

// Each feature in its own colour, else its kind's from the colour lines,
// else its kind's own, in the GIF's pixels and the SVG's values.
TEST(RunColours, FeaturesInTheirColours)
{
    struct Case {
        const char* what;
        std::string conf;
        std::vector<std::string> present, absent;   // #rrggbb
    };
    const std::vector<Case> cases = {
        {"own colours and colour lines",
         std::string(PlasmidKinds) + "featurecolours 1\ncolour CDS #123456\n"
                                     "colour primer_bind Gold\n",
         // ori's own, the promoter's own, the CDS's kind, M13's own (Red),
         // the other primer's kind (Gold), tag20's own, the misc feature's
         // kind, the terminator's own (Gold)
         {"#85dae9", "#ff8800", "#123456", "#ff0000", "#ffd600", "#00aa00", "#8040c0"},
         {"#cc00cc"}},
        {"the kinds' colours only",
         PlasmidKinds,
         {"#f08000", "#008080", "#8040c0", "#cc00cc", "#0000cc", "#f03a3a"},
         {"#85dae9", "#ff8800", "#00aa00", "#123456"}},
        {"colour lines without kinds",
         "colour CDS #123456\ncolour terminator Blue\n",
         {"#123456", "#0000ff", "#0000cc"},
         {"#cc00cc", "#f03a3a", "#f08000", "#008080"}},
    };
    for (const Case& c : cases) {
        const Map m = drawMap(c.conf);
        ASSERT_EQ(m.run.status, 0) << c.what << m.run.err;
        for (const std::string& colour : c.present) {
            EXPECT_GT(m.pixels(colour), 0) << c.what << " " << colour;
            EXPECT_TRUE(has(m.svg, "=\"" + svgColour(colour) + "\"")) << c.what << " " << colour;
        }
        for (const std::string& colour : c.absent) {
            EXPECT_EQ(m.pixels(colour), 0) << c.what << " " << colour;
            EXPECT_FALSE(has(m.svg, "=\"" + svgColour(colour) + "\"")) << c.what << " " << colour;
        }
    }
}

// The feature's group of the SVG: its outline and its name in its colour.
TEST(RunColours, SvgOfAFeature)
{
    const Map m = drawMap(std::string(PlasmidKinds) + "featurecolours 1\n");
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    const size_t at = m.svg.find("<title>rep_origin ori 120..180 brin -</title>");
    ASSERT_NE(at, std::string::npos) << m.svg;
    const std::string group = m.svg.substr(at, m.svg.find("</g>", at) - at);
    EXPECT_TRUE(has(group, "fill=\"#85dae9\" stroke=\"#85dae9\"")) << group;
    EXPECT_TRUE(has(group, "fill=\"#85dae9\">ori</text>")) << group;
}

// The legend: an entry of each key, or only of the kinds drawn.
TEST(RunColours, LegendOfAllOrPresentKinds)
{
    struct Case {
        const char* what;
        std::string conf;
        std::vector<std::string> shown, hidden;
    };
    const std::string window = "start 1\nstop 80\n";
    const std::vector<Case> cases = {
        {"legend all",
         std::string(PlasmidKinds) + window,
         {"rep_origin : ", "primer_bind : ", "misc_feature : ", "Terminateur : ", "ARNm : ",
          "Genes avec introns : "},
         {}},
        {"legend present, a window without the coding sequence, the origin nor the terminator",
         std::string(PlasmidKinds) + window + "legend present\n",
         {"Promoteur : ", "primer_bind : ", "misc_feature : "},
         {"rep_origin : ", "Terminateur : ", "CDS : ", "ARNm : ", "Fonction : ",
          "Genes avec introns : "}},
        {"legend present, the whole plasmid",
         std::string(PlasmidKinds) + "legend present\n",
         {"Promoteur : ", "Terminateur : ", "CDS : ", "Repetitions : ", "rep_origin : ",
          "primer_bind : ", "Fonction : inconnue "},
         {"ARNm : ", "ARNt : ", "ARNr : ", "Genes avec introns : "}},
    };
    for (const Case& c : cases) {
        const Map m = drawMap(c.conf);
        ASSERT_EQ(m.run.status, 0) << c.what << m.run.err;
        for (const std::string& t : c.shown)
            EXPECT_TRUE(has(m.svg, ">" + t + "</text>")) << c.what << ": " << t;
        for (const std::string& t : c.hidden)
            EXPECT_FALSE(has(m.svg, ">" + t)) << c.what << ": " << t;
    }
}

TEST(RunColours, ListedWithPrintF)
{
    const Map m = drawMap(std::string(PlasmidKinds) + "printF 1\nstart 1\nstop 100\n");
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_TRUE(has(m.run.out, "Feature misc_feature too complex : "
                               "   Promoter:                        1-     12  sens  1\n"
                               "primer_bind: M13 fwd               20-     39  sens  1\n"
                               "misc_feature: site                  50-     50  sens  1\n"
                               "misc_feature: tag20                 60-     79  sens  1\n"
                               "primer_bind: across               230-      6  sens  1\n\n"))
        << m.run.out;
}

TEST(RunColours, ColourOfAnUnknownKindRefused)
{
    const std::string known = "CDS, mRNA, tRNA, rRNA, repeat, promoter, terminator";
    struct Case {
        std::string conf, err, out;
    };
    const std::vector<Case> cases = {
        {"kinds rep_origin\ncolour ori Red\n",
         " colour : type inconnu \"ori\" ; types connus : " + known + ", rep_origin\n", ""},
        {"colour rep_origin Red\n",
         " colour : type inconnu \"rep_origin\" ; types connus : " + known + "\n", ""},
        {"colour Cds Red\nkinds primer_bind,misc_feature\n",
         " colour : type inconnu \"Cds\" ; types connus : " + known +
             ", primer_bind, misc_feature\n",
         "Feature misc_feature too complex : "},
    };
    for (const Case& c : cases) {
        const Map m = drawMap(c.conf);
        EXPECT_EQ(m.run.status, 1) << c.conf;
        EXPECT_EQ(m.run.err, c.err + " Erreur sur le fichier de configuration. \n") << c.conf;
        EXPECT_EQ(m.run.out, c.out) << c.conf;
        EXPECT_EQ(m.gif, "") << c.conf;
    }
    // Known by the kinds list, wherever its line stands.
    const Map m = drawMap("colour rep_origin Red\nkinds rep_origin\n");
    EXPECT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_GT(m.pixels("#ff0000"), 0);
}

// Settings that ask for nothing new leave the map as it was, byte for
// byte.
TEST(RunColours, NothingNewNothingChanged)
{
    struct Case {
        std::string conf, seq;
    };
    const std::vector<Case> cases = {
        {"legend all\nfeaturecolours 0\n", Plasmid},
        {"featurecolours 1\n", "NC_005816.gb"},
        {"colour CDS Magenta3\ncolour promoter Blue3\n", Plasmid},
    };
    for (const Case& c : cases) {
        const Map plain = drawMap("bpl 10000\n", c.seq);
        const Map with = drawMap("bpl 10000\n" + c.conf, c.seq);
        ASSERT_EQ(with.run.status, 0) << c.conf << with.run.err;
        EXPECT_FALSE(plain.gif.empty());
        EXPECT_TRUE(plain.gif == with.gif) << c.conf;
        EXPECT_TRUE(plain.svg == with.svg) << c.conf;
        EXPECT_EQ(plain.run.err, with.run.err) << c.conf;
    }
}
