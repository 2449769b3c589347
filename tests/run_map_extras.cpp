// The configuration keywords of what the map draws beyond its default:
// their values read into MapExtras, the malformed ones refused with what
// the keyword expects, and none of them set without their lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "config.h"

namespace {

struct Read {
    int status;
    MapExtras extras;
    std::string err;
};

Read readConfig(const std::string& text)
{
    std::istringstream in(text);
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    config[cfg::stop] = 10000;
    int titleFlag = 0;
    char title[TitleLength + 1] = {0};
    Read r;
    CerrCapture capture;
    r.status = LireConfig(in, config, titleFlag, title, nullptr, &r.extras);
    r.err = capture.str();
    return r;
}

std::string refused(const std::string& word, const std::string& expected, const std::string& value)
{
    return " " + word + " attend " + expected + " : \"" + value +
           "\"\n Erreur sur le fichier de configuration. \n";
}

}   // namespace

TEST(MapExtras, NoneWithoutTheirLines)
{
    const Read r = readConfig("bpl 1000\nnames gene,label\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.extras.any());
}

TEST(MapExtras, ValuesRead)
{
    const Read r = readConfig("lanes 1\nlabels 1\nkinds rep_origin, misc_feature,3'UTR,-10_signal\n"
                              "legend present\ncolour CDS Red\ncolour rep_origin #1a2B3c\n"
                              "featurecolours 1\nticknumbers 1\nlanes 0\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.extras.lanes);   // the last line of a keyword counts
    EXPECT_TRUE(r.extras.labels);
    EXPECT_EQ(r.extras.kinds,
              (std::vector<std::string>{"rep_origin", "misc_feature", "3'UTR", "-10_signal"}));
    EXPECT_TRUE(r.extras.legendPresent);
    EXPECT_EQ(r.extras.kindColours, (std::vector<std::pair<std::string, std::string>>{
                                        {"CDS", "Red"}, {"rep_origin", "#1a2B3c"}}));
    EXPECT_TRUE(r.extras.featureColours);
    EXPECT_TRUE(r.extras.tickNumbers);
    EXPECT_TRUE(r.extras.any());
}

// A long list of keys goes on several lines; a line cut at the length of
// a value would give a key cut short, and is refused.
TEST(MapExtras, KindsOnSeveralLines)
{
    Read r = readConfig("kinds rep_origin,primer_bind\nkinds misc_feature\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.extras.kinds,
              (std::vector<std::string>{"rep_origin", "primer_bind", "misc_feature"}));
    std::string longLine = "kinds rep_origin";
    while (longLine.size() < 120)
        longLine += ",misc_feature";
    r = readConfig(longLine + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, " kinds : ligne de plus de 99 caract\xe8res\n"
                     " Erreur sur le fichier de configuration. \n");
}

TEST(MapExtras, MalformedValuesRefused)
{
    const std::string flag = "0 ou 1";
    const std::string kinds = "des cl\xe9s GenBank s\351par\351es par des virgules, par exemple "
                              "rep_origin,misc_feature,primer_bind";
    const std::string colour =
        "un type et une couleur (un nom de la table ou #rrggbb), par exemple CDS Red";
    struct Case {
        std::string line, word, expected, value;
    };
    const std::vector<Case> cases = {
        {"lanes 2", "lanes", flag, "2"},
        {"labels yes", "labels", flag, "yes"},
        {"ticknumbers", "ticknumbers", flag, ""},
        {"featurecolours 1 1", "featurecolours", flag, "1 1"},
        {"kinds rep_origin,,gene", "kinds", kinds, "rep_origin,,gene"},
        {"kinds", "kinds", kinds, ""},
        {"kinds misc feature", "kinds", kinds, "misc feature"},
        {"legend some", "legend", "present ou all", "some"},
        {"colour CDS", "colour", colour, "CDS"},
        {"colour CDS red", "colour", colour, "CDS red"},
        {"colour CDS #12345", "colour", colour, "CDS #12345"},
        {"colour CDS #12345g", "colour", colour, "CDS #12345g"},
    };
    for (const Case& c : cases) {
        const Read r = readConfig("bpl 1000\n" + c.line + "\n");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_EQ(r.err, refused(c.word, c.expected, c.value)) << c.line;
    }
}

// Read ahead of the GenBank file, the settings its reader needs come with
// the names list; a malformed one is left to the whole reading to say.
TEST(MapExtras, ReadAheadWithTheNames)
{
    std::istringstream in("kinds rep_origin\nfeaturecolours 1\nlanes 7\nnames gene\n");
    std::vector<std::string> names;
    MapExtras extras;
    EXPECT_EQ(LireNomsConfig(in, names, &extras), 0);
    EXPECT_EQ(names, std::vector<std::string>{"gene"});
    EXPECT_EQ(extras.kinds, std::vector<std::string>{"rep_origin"});
    EXPECT_TRUE(extras.featureColours);
    EXPECT_FALSE(extras.lanes);
}
