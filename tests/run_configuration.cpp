// The configuration file reader and the listing of the settings.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "cli.h"
#include "varnel.h"

namespace {

const int SequenceLength = 1000;

// Everything one call of LireConfig leaves behind: the slot table, the title flag and text it
// writes through, its return value, and all it wrote to the error stream while it ran.
struct Settings {
    std::vector<int> config;
    int titleFlag = 0;
    std::string title;
    int result = -1;
    std::string err;
};

// Reads a configuration as the run does: the defaults, stop set to the
// sequence length, and a title already in place.
Settings readConfig(std::istream& in)
{
    // Starts from ConfigDefaults with stop at SequenceLength, the same table defaultsWith builds,
    // so a whole table can be compared and only the slots a file changes differ from it.
    Settings s;
    s.config.assign(ConfigDefaults, ConfigDefaults + ConfigCount);
    s.config[cfg::stop] = SequenceLength;
    // The title is filled in before the call so a file with no title line leaves "LOCUS Physical
    // Map." in place, which is what every FileCase using locusTitle expects.
    char title[TitleLength + 1] = "LOCUS Physical Map.";
    // The capture is made just before the call and read just after, so err holds only what
    // LireConfig wrote, not output from earlier steps.
    CerrCapture capture;
    s.result = LireConfig(in, s.config.data(), s.titleFlag, title);
    s.err = capture.str();
    s.title = title;
    return s;
}

// A file that cannot be opened is a non-fatal failure naming it; the stream is still handed to
// readConfig, so the case then also fails on its table and title checks.
Settings readConfigFile(const std::string& name)
{
    std::ifstream in(dataFile(name));
    EXPECT_TRUE(in.is_open()) << name;
    return readConfig(in);
}

// The same read on in-memory text, for cases small enough to write inline.
Settings readConfigText(const std::string& text)
{
    std::istringstream in(text);
    return readConfig(in);
}

// Builds the expected table: the defaults, stop set to SequenceLength, then each pair of changes
// written over its slot. For example, {{cfg::bpl, 500}} gives the defaults with bpl 500 instead of
// 10000. Map keys are unique, so each slot is changed at most once.
std::vector<int> defaultsWith(const std::map<int, int>& changes)
{
    std::vector<int> c(ConfigDefaults, ConfigDefaults + ConfigCount);
    c[cfg::stop] = SequenceLength;
    for (const auto& kv : changes)
        c[kv.first] = kv.second;
    return c;
}

// The text expected after an unknown word: the header, then every entry of ConfigWords in table
// order, then NamesWord, then every entry of ExtraWords, one per line.
std::string keywordList()
{
    std::string s = " Erreur sur le fichier de configuration. \n\nListe des mots reconnus: \n\n";
    for (int i = 0; i < ConfigCount; ++i)
        s += std::string(ConfigWords[i]) + "\n";
    s += std::string(NamesWord) + "\n";
    for (int i = 0; i < ExtraCount; ++i)
        s += std::string(ExtraWords[i]) + "\n";
    return s;
}

// One data file and all it must give: the slots changed from the defaults, the title flag and
// text, the return value (0 when clean, 1 after any rejected line) and the whole error text.
struct FileCase {
    const char* file;
    std::map<int, int> changes;
    int titleFlag;
    std::string title;
    int result;
    std::string err;
};

}   // namespace

TEST(ConfigTables, KeywordsAndDefaultsInTableOrder)
{
    const char* words[] = {
        "start",      "stop",       "bpl",     "nlig",     "notitle",  "ut",        "grad",
        "ys",         "mx",         "my",      "width",    "printF",   "printCDS",  "printmRNA",
        "printtRNA",  "printrRNA",  "printR",  "printP",   "dessinF",  "dessinCDS", "dessinmRNA",
        "dessintRNA", "dessinrRNA", "dessinR", "dessinPl", "dessinPr", "title"};
    const int defaults[] = {1, 0, 10000, 0, 0, 0, 0, 0, 30, 10, 400, 0, 0, 0,
                            0, 0, 0,     0, 1, 1, 1, 1, 1,  1,  1,   1, 0};
    // The count is asserted first so the loop cannot read past the 27 entries of words and
    // defaults.
    ASSERT_EQ(ConfigCount, 27);
    for (int i = 0; i < ConfigCount; ++i) {
        EXPECT_STREQ(ConfigWords[i], words[i]) << i;
        EXPECT_EQ(ConfigDefaults[i], defaults[i]) << words[i];
    }
    // These two checks tie the cfg index values to the table positions, so the named slots used
    // below address the right entries.
    EXPECT_EQ(cfg::dessinPr, 25);
    EXPECT_EQ(cfg::title, 26);
}

// Each file of tests/data/conf_* against the table it must give.
TEST(LireConfig, FilesGiveTheirTables)
{
    const std::string locusTitle = "LOCUS Physical Map.";
    const std::vector<FileCase> cases = {
        {"conf_empty", {}, 0, locusTitle, 0, ""},
        // "#", "*", "-", a digit, after blanks too: comment lines.
        {"conf_comments", {}, 0, locusTitle, 0, ""},
        // Numbers followed by words or a comment, a decimal number, a
        // keyword with no number, a signed number, several blanks before
        // the title; start and stop inside their bounds.
        {"conf_full",
         {{cfg::bpl, 500},
          {cfg::nlig, 3},
          {cfg::width, 300},
          {cfg::mx, 45},
          {cfg::printCDS, 1},
          {cfg::dessinR, 0},
          {cfg::grad, 0},
          {cfg::start, 10},
          {cfg::stop, 900},
          {cfg::ys, -5},
          {cfg::notitle, 1}},
         1,
         "Ma carte  du plasmide",
         0,
         ""},
        // title alone on its line takes the next non-blank line.
        {"conf_title_next_line", {{cfg::bpl, 200}}, 1, "Titre sur la ligne suivante", 0, ""},
        // Case matters: Bpl is unknown and nothing after it is read.
        {"conf_unknown",
         {{cfg::bpl, 500}},
         0,
         locusTitle,
         1,
         " Le mot Bpl n'est pas reconnu sur le fichier de configuration \n" + keywordList()},
        // The bounds are the current start and stop: stop 300 narrows the
        // range of every later start and stop; reading goes on after a
        // rejected value.
        {"conf_bounds",
         {{cfg::stop, 300}, {cfg::nlig, 2}, {cfg::start, 300}},
         0,
         locusTitle,
         1,
         " start doit etre compris entre les bornes 1 et 300\n"
         " start doit etre compris entre les bornes 1 et 300\n"
         " stop doit etre compris entre les bornes 1 et 300\n"
         " Erreur sur le fichier de configuration. \n"},
        // Ends of line written as CR LF: the CR is not part of the title.
        {"conf_crlf", {{cfg::bpl, 500}, {cfg::width, 0}, {cfg::my, 20}}, 1, "Carte", 0, ""},
        // Lines beyond 99 characters keep their first 99; numbers beyond
        // the range of int stop at its bounds.
        {"conf_long",
         {{cfg::width, 350},
          {cfg::bpl, 0},
          {cfg::mx, 40},
          {cfg::nlig, INT_MAX},
          {cfg::ut, INT_MIN},
          {cfg::my, INT_MAX}},
         1,
         std::string(99, 'x'),
         0,
         ""},
    };
    // Each case is traced by its file name. The whole table is compared through defaultsWith, so
    // any slot a file changes without the case listing it also fails.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.file);
        Settings s = readConfigFile(c.file);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.config, defaultsWith(c.changes));
        EXPECT_EQ(s.titleFlag, c.titleFlag);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.err, c.err);
    }
}

// Each text sets one slot. Only that slot is checked, along with a zero result and an empty error
// stream. For example, "width 299.9" gives 299 because reading stops at the dot. "ys - 12" gives 0
// because the sign must touch the digits. "mx 2147483648" stops at INT_MAX.
TEST(LireConfig, ValueLinesAsTable)
{
    struct Case {
        const char* text;
        int slot;
        int value;
    };
    const Case cases[] = {
        {"bpl 500\n", cfg::bpl, 500},
        {"bpl 500 # commentaire\n", cfg::bpl, 500},
        {"bpl\t\t700bases\n", cfg::bpl, 700},
        {"width 299.9\n", cfg::width, 299},
        {"width\n", cfg::width, 0},
        {"width", cfg::width, 0},   // last line without its end
        {"width abc 300\n", cfg::width, 0},
        {"grad -5\n", cfg::grad, -5},
        {"ys +12\n", cfg::ys, 12},
        {"ys - 12\n", cfg::ys, 0},
        {"mx 2147483647\n", cfg::mx, INT_MAX},
        {"mx 2147483648\n", cfg::mx, INT_MAX},
        {"mx -2147483648\n", cfg::mx, INT_MIN},
        {"mx -2147483649\n", cfg::mx, INT_MIN},
        {"mx 000000000000000000000042\n", cfg::mx, 42},
        {"dessinPl 0\n", cfg::dessinPl, 0},
        {"printP 1\n", cfg::printP, 1},
        {"bpl 100\nbpl 300\n", cfg::bpl, 300},   // the last value stands
        {"start 1000\n", cfg::start, 1000},      // the bounds are inclusive
        {"stop 1\n", cfg::stop, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s = readConfigText(c.text);
        EXPECT_EQ(s.result, 0);
        EXPECT_EQ(s.err, "");
        EXPECT_EQ(s.config[c.slot], c.value);
    }
}

TEST(LireConfig, StartAndStopBounds)
{
    struct Case {
        const char* text;
        int start;
        int stop;
        const char* err;
    };
    const Case cases[] = {
        {"start 0\n", 1, 1000,
         " start doit etre compris entre les bornes 1 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"stop 1001\n", 1, 1000,
         " stop doit etre compris entre les bornes 1 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"start 500\nstop 499\n", 500, 1000,
         " stop doit etre compris entre les bornes 500 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"stop 300\nstart 500\n", 1, 300,
         " start doit etre compris entre les bornes 1 et 300\n"
         " Erreur sur le fichier de configuration. \n"},
        {"start -3\n", 1, 1000,
         " start doit etre compris entre les bornes 1 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"start 200\nstop 200\n", 200, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s = readConfigText(c.text);
        // The expected result follows from the expected error text: any message means 1 and an
        // empty text means 0. So "start 200\nstop 200\n", a window of a single base, must be
        // accepted.
        EXPECT_EQ(s.result, c.err[0] ? 1 : 0);
        EXPECT_EQ(s.config[cfg::start], c.start);
        EXPECT_EQ(s.config[cfg::stop], c.stop);
        EXPECT_EQ(s.err, c.err);
    }
}

TEST(LireConfig, UnknownWordStopsAtOnce)
{
    // The bounds error before the unknown word is not summed up again: the
    // unknown word's messages end the reading.
    Settings s = readConfigText("start 0\nwidth 300\nlargeur 500\nbpl 700\n");
    EXPECT_EQ(s.result, 1);
    // width 300 comes before the unknown word and stands; bpl keeps its default 10000 because
    // reading ended at largeur before bpl 700.
    EXPECT_EQ(s.config[cfg::width], 300);
    EXPECT_EQ(s.config[cfg::bpl], 10000);
    EXPECT_EQ(s.err, " start doit etre compris entre les bornes 1 et 1000\n"
                     " Le mot largeur n'est pas reconnu sur le fichier de configuration \n" +
                         keywordList());
}

TEST(LireConfig, UnknownWordIsNamedByItsFirst99Characters)
{
    // 201 characters: the message must name "a" followed by 98 b's, the first 99 characters, and
    // nothing more.
    std::string word = "a" + std::string(200, 'b');
    Settings s = readConfigText(word + " 3\n");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.err, " Le mot " + word.substr(0, 99) +
                         " n'est pas reconnu sur le fichier de configuration \n" + keywordList());
}

TEST(LireConfig, TitleLines)
{
    struct Case {
        const char* name;
        std::string text;
        std::string title;
        int bpl;
    };
    // In "keyword line as title", bpl 300 becomes the title and bpl keeps 10000. In "rest of a
    // long line dropped", " bpl 900" lies past the 99 kept characters and is discarded, so bpl
    // comes from the next line, 400.
    const Case cases[] = {
        {"same line", "title Carte de pBAD30\n", "Carte de pBAD30", 10000},
        {"trailing blanks kept", "title   Carte   \n", "Carte   ", 10000},
        {"next line", "title\n\n\n  Carte\nbpl 300\n", "Carte", 300},
        {"keyword line as title", "title\nbpl 300\n", "bpl 300", 10000},
        {"at end of file", "title", "", 10000},
        {"Latin-1 text", "title Carte \xe9tablie\n", "Carte \xe9tablie", 10000},
        {"99 characters kept", "title " + std::string(99, 'y') + "\nbpl 400\n",
         std::string(99, 'y'), 400},
        {"rest of a long line dropped", "title " + std::string(300, 'z') + " bpl 900\nbpl 400\n",
         std::string(99, 'z'), 400},
        {"last title stands", "title Un\ntitle Deux\n", "Deux", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = readConfigText(c.text);
        EXPECT_EQ(s.result, 0);
        // Every case sets the flag, even "at end of file", where the title is left empty.
        EXPECT_EQ(s.titleFlag, 1);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.config[cfg::bpl], c.bpl);
        // The title keyword fills the title text and flag, never its own slot in the table, which
        // stays at its default 0.
        EXPECT_EQ(s.config[cfg::title], 0);
    }
}

TEST(LireConfig, LongValueLineKeepsNextLine)
{
    // The 99 kept characters are all blanks: the value is 0, and the rest of
    // the line does not leak into the next word.
    Settings s = readConfigText("bpl" + std::string(99, ' ') + "500 nlig 7\nnlig 2\n");
    EXPECT_EQ(s.result, 0);
    // The 99 blanks after bpl leave nothing numeric in the kept part, so bpl is 0; nlig 2 from the
    // next line stands, not the 7 cut off with the rest.
    EXPECT_EQ(s.config[cfg::bpl], 0);
    EXPECT_EQ(s.config[cfg::nlig], 2);
}

TEST(ValeurConfig, ReadsLikeAtoiWithoutOverflow)
{
    struct Case {
        const char* text;
        int value;
    };
    // The text is read as atoi would, but past the range of int it stops at the bounds. A sign
    // needs a digit right after it ("+", "--3" give 0), and reading stops at the first non-digit
    // ("3.9" gives 3).
    const Case cases[] = {
        {"", 0},
        {" 12", 12},
        {"\t7x", 7},
        {"-0", 0},
        {"+", 0},
        {"-", 0},
        {"--3", 0},
        {"3.9", 3},
        {"abc", 0},
        {"  -45 12", -45},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValeurConfig(c.text), c.value) << '"' << c.text << '"';
}

TEST(Printoptions, ListsEverySlotAndSeuil)
{
    std::vector<int> c(ConfigDefaults, ConfigDefaults + ConfigCount);
    c[cfg::stop] = 9609;
    c[cfg::grad] = -5;
    std::ostringstream out;
    // Each slot is printed as its word right-aligned in 15 columns, a blank and its value, in
    // table order ("          start 1" is 10 blanks and 5 letters). The seuil line comes last,
    // with the second argument in plain stream format, so 0.0 prints as "0".
    Printoptions(c.data(), 0.0, out);
    EXPECT_EQ(out.str(), "\nOptions de configuration \n -----------------------\n\n"
                         "          start 1\n"
                         "           stop 9609\n"
                         "            bpl 10000\n"
                         "           nlig 0\n"
                         "        notitle 0\n"
                         "             ut 0\n"
                         "           grad -5\n"
                         "             ys 0\n"
                         "             mx 30\n"
                         "             my 10\n"
                         "          width 400\n"
                         "         printF 0\n"
                         "       printCDS 0\n"
                         "      printmRNA 0\n"
                         "      printtRNA 0\n"
                         "      printrRNA 0\n"
                         "         printR 0\n"
                         "         printP 0\n"
                         "        dessinF 1\n"
                         "      dessinCDS 1\n"
                         "     dessinmRNA 1\n"
                         "     dessintRNA 1\n"
                         "     dessinrRNA 1\n"
                         "        dessinR 1\n"
                         "       dessinPl 1\n"
                         "       dessinPr 1\n"
                         "          title 0\n"
                         "  seuil 0\n");
    std::ostringstream out2;
    // The second call checks only that 0.25 reaches the seuil line unchanged.
    Printoptions(c.data(), 0.25, out2);
    EXPECT_NE(out2.str().find("\n  seuil 0.25\n"), std::string::npos);
}

// The configuration file is read once, whatever it is: from a pipe its
// settings are all taken (the names keyword before the GenBank file, the
// rest after), with -record all for each record too; a file larger than
// the limit is refused.
TEST(ConfigurationFile, ReadOnceFromAPipe)
{
    // Run a reads the configuration from a file and run b reads the same text through /dev/stdin,
    // so the two must match in every output that does not name the GIF.
    ScratchDir dir;
    const std::string conf = "printCDS 1\nbpl 1000\nnames gene,note\n";
    const std::string fromFile = dir.put("c.conf", conf);
    RunResult a =
        runVarnel({"-gif", dir.file("a.gif"), "-seq", dataFile("NC_005816.gb"), "-conf", fromFile});
    RunResult b = runVarnel(
        {"-gif", dir.file("b.gif"), "-seq", dataFile("NC_005816.gb"), "-conf", "/dev/stdin"}, conf);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    // The Cds line shows that printCDS 1 from the file was applied at all, so the comparisons
    // below cannot pass on two empty listings.
    EXPECT_NE(a.out.find("        Cds: "), std::string::npos) << a.out;
    // Only the part before "*** " is compared, because the closing lines name each run's own GIF
    // file.
    EXPECT_EQ(a.out.substr(0, a.out.find("*** ")), b.out.substr(0, b.out.find("*** ")));
    EXPECT_EQ(a.err, b.err);
    // Identical images show that bpl and names, and not only printCDS, were taken from the pipe.
    EXPECT_EQ(readFile(dir.file("a.gif")), readFile(dir.file("b.gif")));

    // (1 << 20) + 1 is 1048577 bytes, one over the 1048576 of the message. The content is all '#'
    // comment lines, so only the size can cause the refusal.
    const std::string big = dir.put("big.conf", std::string((1 << 20) + 1, '#'));
    RunResult r =
        runVarnel({"-gif", dir.file("c.gif"), "-seq", dataFile("NC_005816.gb"), "-conf", big});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Lecture du fichier de configuration " + big +
                         " impossible : plus de 1048576 octets\n");
}
