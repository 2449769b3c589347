// The head of the results file: title and length, the model description,
// and the way to the first record to draw.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "results.h"
#include "varnel.h"

namespace {

// One call of LireDebZorv: the text it reads, the status expected (0 success, 1 failure), the
// title the buffer must hold afterwards on success and on failure alike, and, for successes only,
// the length and the word the stream yields next.
struct TitleCase {
    const char* name;
    std::string file;
    int result;
    std::string title;
    int length;         // checked on success
    std::string next;   // the word that follows, on success
};

}   // namespace

// The cases show the title reader's rules: the title is everything before the first '#', newlines
// and CR included, even when the call fails; a length must follow and be followed by something, so
// "Title#100" at the end of input fails; a non-number or a value beyond int fails; a title longer
// than the buffer keeps only its first 300 characters.
TEST(LireDebZorv, TitleAndLength)
{
    // Longer than the buffer keeps, so the expected title is its first 300 characters.
    const std::string longTitle(500, 'T');
    const TitleCase cases[] = {
        {"empty file", "", 1, "", 0, ""},
        {"no hash", "a title and no mark", 1, "a title and no mark", 0, ""},
        {"ends at the hash", "Title#", 1, "Title", 0, ""},
        {"ends right after the length", "Title#100", 1, "Title", 0, ""},
        {"length not a number", "Title# abc 1 2", 1, "Title", 0, ""},
        {"length too large", "Title#99999999999 1", 1, "Title", 0, ""},
        {"title and length", "Title#100\n1", 0, "Title", 100, "1"},
        {"three-line title", "Line one\nLine two\r\nLine three\n#\n  250 next", 0,
         "Line one\nLine two\r\nLine three\n", 250, "next"},
        {"empty title", "#42 next", 0, "", 42, "next"},
        {"title of 500 characters", longTitle + "#10 next", 0, std::string(300, 'T'), 10, "next"},
        {"a second hash belongs to what follows", "A#7 #8", 0, "A", 7, "#8"},
    };
    // Every case must leave both standard streams empty, so the reader reports failure by its
    // status alone.
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.file);
        char title[TitleLength + 1];
        // Filled with 'x' so that a title the reader never wrote differs from every expected
        // title, even the empty one.
        std::memset(title, 'x', sizeof title);
        // -1 matches no expected length, so a length left unset on success is caught.
        int length = -1;
        OutErrCapture cap;
        EXPECT_EQ(c.result, LireDebZorv(in, title, length));
        EXPECT_EQ(c.title, std::string(title));
        EXPECT_EQ("", cap.err());
        EXPECT_EQ("", cap.out());
        // The next word shows where the reader stopped: just after the length, so in "A#7 #8" the
        // second hash is left for the next reader.
        if (c.result == 0) {
            EXPECT_EQ(c.length, length);
            std::string word;
            in >> word;
            EXPECT_EQ(c.next, word);
        }
    }
}

namespace {

// One call of LitDebut: the head text, the status, the exact standard output and error text, and,
// on success, the eight values and the next word; the defaults let failing cases give only the
// first five fields.
struct HeadCase {
    const char* name;
    const char* head;
    int result;
    std::string out, err;
    // on success: the values read, and the word that follows
    int type = 0, second = 0, order = 0, n = 0, algo = 0;
    char letter = 0;
    int nAutocompl = 0, kind = 0;
    const char* next = "";
};

// The error text expected whenever the head ends too early or a word stands where an integer is
// due.
const char* const Incomplete =
    "L'en-t\xeate du fichier des sorties de ZORV est incomplet ou illisible\n";

}   // namespace

// From the cases: five integers (type, second, order, regimes, algorithm), then a code that is
// either a word, whose first character becomes the letter and which is followed by three integers
// (the middle one not returned), or a number, which gives 'N' and is followed by one integer, the
// output kind. A kind above 0 adds a real; kind 0 with algorithm 2, 3 or 5 adds an integer, with
// algorithm 0 nothing. Regimes run 1..10, algorithm 0..5, kind from 0. A refused regime count
// still leaves the empty line on standard output; the other failures write nothing there.
TEST(LitDebut, ModelDescription)
{
    const HeadCase cases[] = {
        {"letter code N", "1 0 2 3 0 N 0 0 0\nrec", 0, "\n", "", 1, 0, 2, 3, 0, 'N', 0, 0, "rec"},
        {"letter code with autocomplementary regimes", "2 5 1 4 0 A 2 7 0\nrec", 0, "\n", "", 2, 5,
         1, 4, 0, 'A', 2, 0, "rec"},
        {"bare integer", "1 0 2 3 0 5 0 rec", 0, "\n", "", 1, 0, 2, 3, 0, 'N', 0, 0, "rec"},
        {"word longer than seven characters", "1 0 2 4 0 Bcdefghijklmn 3 7 0 rec", 0, "\n", "", 1,
         0, 2, 4, 0, 'B', 3, 0, "rec"},
        {"long number word", "1 0 2 4 0 123456789012 0 rec", 0, "\n", "", 1, 0, 2, 4, 0, 'N', 0, 0,
         "rec"},
        {"output kind above 0 reads a real", "1 0 2 3 0 N 0 0 2 0.5e-3 rec", 0, "\n", "", 1, 0, 2,
         3, 0, 'N', 0, 2, "rec"},
        {"algorithm 3, output kind 0 reads an integer", "1 0 2 3 3 N 0 0 0 77 rec", 0, "\n", "", 1,
         0, 2, 3, 3, 'N', 0, 0, "rec"},
        {"algorithm 0, output kind 0 reads nothing more", "1 0 2 3 0 N 0 0 0 77 rec", 0, "\n", "",
         1, 0, 2, 3, 0, 'N', 0, 0, "77"},
        {"ten regimes", "1 0 2 10 5 N 0 0 0 9 rec", 0, "\n", "", 1, 0, 2, 10, 5, 'N', 0, 0, "rec"},
        {"one regime", "1 0 2 1 0 7 0 rec", 0, "\n", "", 1, 0, 2, 1, 0, 'N', 0, 0, "rec"},
        {"eleven regimes", "1 0 2 11 0 N 0 0 0 rec", 1, "\n",
         "Le nombre de chaines, 11 doit \xeatre inf\xe9rieur \xe0 10\n"},
        {"no regime", "1 0 2 0 0 N 0 0 0 rec", 1, "\n",
         "Le nombre de chaines, 0 doit \xeatre sup\xe9rieur ou \xe9gal \xe0 1\n"},
        {"negative number of regimes", "1 0 2 -3 0 N 0 0 0 rec", 1, "\n",
         "Le nombre de chaines, -3 doit \xeatre sup\xe9rieur ou \xe9gal \xe0 1\n"},
        {"algorithm 6", "1 0 2 3 6 N 0 0 0 rec", 1, "",
         "L'algorithme 6 lu sur le fichier est incorrect!\n"},
        {"algorithm -1", "1 0 2 3 -1 N 0 0 0 rec", 1, "",
         "L'algorithme -1 lu sur le fichier est incorrect!\n"},
        {"negative output kind", "1 0 2 3 0 N 0 0 -1 rec", 1, "",
         "Le fichier doit contenir les sorties principales de ZORV\n"},
        {"head cut after three integers", "1 0 2", 1, "", Incomplete},
        {"no item 9", "1 0 2 3 0 \n ", 1, "", Incomplete},
        {"letter code without its integers", "1 0 2 3 0 N", 1, "", Incomplete},
        {"letter code with one integer", "1 0 2 3 0 N 0", 1, "", Incomplete},
        {"word where an integer is due", "1 0 deux 3 0 N 0 0 0", 1, "", Incomplete},
        {"real missing", "1 0 2 3 0 N 0 0 1", 1, "", Incomplete},
        {"integer missing after algorithm 2", "1 0 2 3 2 N 0 0 0 ", 1, "", Incomplete},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.head);
        // Values no case expects, so any output the reader leaves unset shows in the comparison.
        int type = -9, second = -9, order = -9, n = -9, algo = -9, nAuto = -9, kind = -9;
        char letter = '?';
        OutErrCapture cap;
        int r = LitDebut(in, type, second, order, n, algo, letter, nAuto, kind);
        std::string out = cap.out(), err = cap.err();
        EXPECT_EQ(c.result, r);
        EXPECT_EQ(c.out, out);
        EXPECT_EQ(c.err, err);
        if (c.result == 0) {
            EXPECT_EQ(c.type, type);
            EXPECT_EQ(c.second, second);
            EXPECT_EQ(c.order, order);
            EXPECT_EQ(c.n, n);
            EXPECT_EQ(c.algo, algo);
            EXPECT_EQ(c.letter, letter);
            EXPECT_EQ(c.nAutocompl, nAuto);
            EXPECT_EQ(c.kind, kind);
            // The next word proves how much was consumed: "77" stays unread after algorithm 0 but
            // is taken after algorithm 3.
            std::string word;
            in >> word;
            EXPECT_EQ(c.next, word);
        }
    }
}

// The head is 17 characters with nothing after it: the reader hits end of input, yet tellg must
// still report 17 rather than -1, so the stream may not be left failed.
TEST(LitDebut, AHeadThatEndsTheFileStillHasAPosition)
{
    const std::string head = "1 0 2 3 0 N 0 0 0";
    std::istringstream in(head);
    int type, second, order, n, algo, nAuto, kind;
    char letter;
    OutErrCapture cap;
    EXPECT_EQ(0, LitDebut(in, type, second, order, n, algo, letter, nAuto, kind));
    EXPECT_EQ(static_cast<long long>(head.size()), static_cast<long long>(in.tellg()));
}

// The two readers chained: the title spans two lines, spaces before the length are skipped, and
// after the head the stream stands on the first record's first value.
TEST(LireDebZorv, WholeHeadThenRecords)
{
    std::istringstream in("Essai\nsur deux lignes#  20\n1 0 2 2 0 N 0 0 0\n0.25 0.75\n");
    char title[TitleLength + 1];
    int length = 0, type, second, order, n, algo, nAuto, kind;
    char letter;
    OutErrCapture cap;
    ASSERT_EQ(0, LireDebZorv(in, title, length));
    ASSERT_EQ(0, LitDebut(in, type, second, order, n, algo, letter, nAuto, kind));
    EXPECT_EQ("Essai\nsur deux lignes", std::string(title));
    EXPECT_EQ(20, length);
    EXPECT_EQ(2, n);
    double p = 0;
    in >> p;
    EXPECT_EQ(0.25, p);
}

// Heads as the segmentation program writes them, for every number of
// regimes it may use: the readers take title, length and model, and the
// way to the first record to draw lands on that record.
TEST(LireDebZorv, HeadsOfEveryNumberOfRegimes)
{
    // Each base b (0..29) is led by regime b % n at 0.5 + b/100; with one regime the leading value
    // expected is 1.0 instead.
    for (int n = 1; n <= MaxRegimes; ++n) {
        SCOPED_TRACE(n);
        support::Results results(n);
        results.title("Essai " + std::to_string(n)).length(30);
        for (int b = 0; b < 30; ++b)
            results.run(1, b % n, 0.5 + b / 100.0);
        std::istringstream in(results.text());
        char title[TitleLength + 1];
        int length = 0, type = 0, second = 0, order = 0, regimes = 0, algo = 0, nAuto = 0, kind = 0;
        char letter = 0;
        OutErrCapture cap;
        ASSERT_EQ(0, LireDebZorv(in, title, length));
        ASSERT_EQ(0, LitDebut(in, type, second, order, regimes, algo, letter, nAuto, kind));
        EXPECT_EQ("Essai " + std::to_string(n), std::string(title));
        EXPECT_EQ(30, length);
        EXPECT_EQ(n, regimes);
        EXPECT_EQ('N', letter);
        // Base 21 leads with regime 20 % n, at 0.7.
        ASSERT_EQ(0, LitDebutPetat(in, 21, n));
        // A record holds one value per regime.
        std::vector<double> record(static_cast<std::size_t>(n));
        for (double& v : record)
            in >> v;
        ASSERT_FALSE(in.fail());
        // Base 21 is b = 20, so 0.5 + 20/100 = 0.7 under regime 20 % n; for n = 3 that is
        // record[2].
        EXPECT_DOUBLE_EQ(n > 1 ? 0.7 : 1.0, record[static_cast<std::size_t>(20 % n)]);
        EXPECT_EQ("", cap.err());
    }
}

namespace {

// One call of LitDebutPetat(start, n): the text of the records, the status, the exact error text,
// and on success the word found after.
struct SkipCase {
    const char* name;
    std::string records;
    int start, n;
    int result;
    std::string err;
    const char* next = "";   // the word found after, on success
};

// Record k holds the values "k.0" .. "k.(n-1)" on one line, so the first word after a skip names
// the record reached; records(2, 2) is "1.0 1.1\n2.0 2.1\n".
std::string records(int count, int n)
{
    std::string s;
    for (int k = 1; k <= count; ++k) {
        for (int j = 0; j < n; ++j)
            s += std::to_string(k) + "." + std::to_string(j) + (j + 1 < n ? " " : "\n");
    }
    return s;
}

}   // namespace

// start - 1 records of n values are passed, whatever the line breaks: start 3 with n 3 passes six
// values and leaves "7". Start 0 or 1, or n 0, reads nothing. A last value that ends the input
// fails while the same value followed by a newline succeeds. An incomplete exponent and an
// overflowing value both count as non-numeric. The number in each message is the record where
// reading stopped: 51 after 50 records, 2 when the second record is cut.
TEST(LitDebutPetat, SkipsToTheFirstRecordToDraw)
{
    const SkipCase cases[] = {
        {"start 1 reads nothing", "x y z", 1, 3, 0, "", "x"},
        {"start 0 reads nothing", "x y z", 0, 3, 0, "", "x"},
        {"no regime reads nothing", "x y z", 5, 0, 0, "", "x"},
        {"two records passed", records(5, 2), 3, 2, 0, "", "3.0"},
        {"records in one line", "1 2 3 4 5 6 7 8", 3, 3, 0, "", "7"},
        {"CRLF and tabs", "0.1\t0.9\r\n0.2\t0.8\r\n0.3\t0.7\r\n", 3, 2, 0, "", "0.3"},
        {"to the last record", records(50, 4), 50, 4, 0, "", "50.0"},
        {"start 101 with 50 records", records(50, 4), 101, 4, 1,
         "Fin du fichier \xe0 la 51i\xe8me valeur\n"},
        {"a record cut short", "0.1 0.9\n0.2", 3, 2, 1, "Fin du fichier \xe0 la 2i\xe8me valeur\n"},
        {"last value ends the file", "0.1 0.9\n0.2 0.8", 3, 2, 1,
         "Fin du fichier \xe0 la 2i\xe8me valeur\n"},
        {"last value followed by an end of line", "0.1 0.9\n0.2 0.8\n", 3, 2, 0, "", ""},
        {"not a number", "0.1 0.9\n0.2 x\n0.3 0.7\n", 4, 2, 1,
         "Valeur non num\xe9rique \xe0 la 2i\xe8me valeur du fichier des sorties de ZORV\n"},
        {"incomplete exponent", "0.1 1e\n", 3, 2, 1,
         "Valeur non num\xe9rique \xe0 la 1i\xe8me valeur du fichier des sorties de ZORV\n"},
        {"too large", "0.1 1e999\n", 3, 2, 1,
         "Valeur non num\xe9rique \xe0 la 1i\xe8me valeur du fichier des sorties de ZORV\n"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.records);
        OutErrCapture cap;
        int r = LitDebutPetat(in, c.start, c.n);
        std::string err = cap.err();
        EXPECT_EQ(c.result, r);
        EXPECT_EQ(c.err, err);
        EXPECT_EQ("", cap.out());
        if (c.result == 0) {
            // The stream stands just after the last value passed: tellg
            // works and the next word is the first value of record start.
            EXPECT_GE(static_cast<long long>(in.tellg()), 0);
            std::string word;
            in >> word;
            EXPECT_EQ(c.next, word);
        }
    }
}

TEST(LitDebutPetat, LargeSkip)
{
    // 200000 records of 3 values read in several blocks.
    std::string text = records(200000, 3) + "stop";
    std::istringstream in(text);
    OutErrCapture cap;
    // Start 200001 passes every record.
    ASSERT_EQ(0, LitDebutPetat(in, 200001, 3));
    // just after the last value passed, before its end of line
    EXPECT_EQ(static_cast<long long>(text.size() - 5), static_cast<long long>(in.tellg()));
}
