// Lines and bases per line settled from the window and the settings, the
// default graduation, and the remark each change the user did not ask for
// leaves on the error stream.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "layout.h"

namespace {

const std::string GradRemark(int grad)
{
    return " Remarque: par d\351faut, la graduation des axes est bpl/10, soit: " +
           std::to_string(grad) + "\n";
}

}   // namespace

TEST(LineDerivation, SettlesLinesBasesAndGraduation)
{
    struct Case {
        const char* name;
        int start, stop, bpl, nlig, grad;   // as set
        int wantBpl, wantNlig, wantGrad;
        std::string err;
    } cases[] = {
        {"defaults on 25000 bases: three lines of 10000", 1, 25000, 10000, 0, 0, 10000, 3, 1000,
         GradRemark(1000)},
        {"a graduation given stays, without remark", 1, 25000, 10000, 0, 500, 10000, 3, 500, ""},
        {"nlig given, bpl left alone: bpl follows quietly", 1, 25000, 10000, 4, 0, 6300, 4, 630,
         GradRemark(630)},
        {"nlig given over a bpl given: bpl changes, with a remark", 1, 25000, 2000, 4, 100, 6300, 4,
         100,
         "\n Remarque: la valeur de bpl indiqu\351e (2000) est chang\351e en fonction de nlig "
         "(4)\nbpl= 6300\n"},
        {"default bpl beyond a short window: one line of the window", 1, 9609, 10000, 0, 0, 9700, 1,
         970, GradRemark(970)},
        {"bpl given beyond the window: one line, with a remark", 101, 600, 5000, 0, 10, 500, 1, 10,
         "\n Remarque: la valeur de bpl (5000) \xe9tant sup\xe9rieure \xe0 la longueur de la "
         "s\xe9quence (500), on la fixe \xe0 celle-ci\n\n"},
        {"more than ten lines: ten, with a remark", 1, 120000, 1000, 0, 100, 12000, 10, 100,
         "\n Remarque: la valeur de nlig (120) \xe9tant sup\xe9rieure au maximum (10) on la fixe "
         "\xe0 10 et bpl \xe0 12000\n\n"},
        // The checks that follow refuse the window; the remark comes first.
        {"a window in reverse: one line, refused afterwards", 500, 100, 1000, 0, 100, -200, 1, 100,
         "\n Remarque: la valeur de bpl (1000) \xe9tant sup\xe9rieure \xe0 la longueur de la "
         "s\xe9quence (-399), on la fixe \xe0 celle-ci\n\n"},
    };
    for (const Case& c : cases) {
        int config[ConfigCount];
        for (int i = 0; i < ConfigCount; ++i)
            config[i] = ConfigDefaults[i];
        config[cfg::start] = c.start;
        config[cfg::stop] = c.stop;
        config[cfg::bpl] = c.bpl;
        config[cfg::nlig] = c.nlig;
        config[cfg::grad] = c.grad;
        CerrCapture err;
        CalculLignes(config);
        EXPECT_EQ(c.wantBpl, config[cfg::bpl]) << c.name;
        EXPECT_EQ(c.wantNlig, config[cfg::nlig]) << c.name;
        EXPECT_EQ(c.wantGrad, config[cfg::grad]) << c.name;
        EXPECT_EQ(c.err, err.str()) << c.name;
    }
}

TEST(LineDerivation, WindowsBeyondTheIntRange)
{
    // The window's length is worked out in 64 bits and held at the int
    // range: no overflow, whatever the numbers, and the checks refuse what
    // makes no sense afterwards.
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    config[cfg::start] = -2147483647 - 1;
    config[cfg::stop] = 2147483647;
    config[cfg::grad] = 1;
    CerrCapture err;
    CalculLignes(config);
    EXPECT_EQ(10, config[cfg::nlig]);
    EXPECT_GT(config[cfg::bpl], 0);
}

TEST(LineDerivation, LineHeightIsYsAndTheBands)
{
    int config[ConfigCount] = {0};
    config[cfg::ys] = 40;
    int layout[LayoutCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 200, 300};
    // ys and bands 0 to 8; the spacings 9 to 11 are not part of a line.
    EXPECT_EQ(40 + 45, HauteurLigne(layout, config));
}
