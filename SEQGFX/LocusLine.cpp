/*
 * Reads a LOCUS line as words split on LineBlanks. It takes the length from the first number that
 * carries a bp, aa or rc unit, written either as the next word or against the digits. When no unit
 * appears, it falls back to a second word that begins with a digit. The text before the length
 * becomes the name, and circular is looked for only after the unit. Without any length, the
 * LocusLine comes back as default-constructed.
 */
#include "LocusLine.h"

#include <climits>
#include <cstring>
#include <vector>

#include "Blanks.h"

namespace {

struct Word {
    size_t begin, end;
};

// Words are kept as offsets into text, starting at from; a text made only of blanks gives none.
std::vector<Word> wordsOf(const std::string& text, size_t from)
{
    std::vector<Word> words;
    size_t b = text.find_first_not_of(LineBlanks, from);
    while (b != std::string::npos) {
        size_t e = text.find_first_of(LineBlanks, b);
        if (e == std::string::npos)
            e = text.size();
        words.push_back({b, e});
        b = text.find_first_not_of(LineBlanks, e);
    }
    return words;
}

bool isUnit(const std::string& word) { return word == "bp" || word == "aa" || word == "rc"; }

size_t leadingDigits(const std::string& word)
{
    size_t n = 0;
    while (n < word.size() && word[n] >= '0' && word[n] <= '9')
        ++n;
    return n;
}

// Stops at the first non-digit, so "2686bp" gives 2686; values past INT_MAX are held at INT_MAX.
int valueOf(const std::string& digits)
{
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        if (v > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(v);
}

// Folds ASCII capitals only, so CIRCULAR and Circular match; lower must be written in lower case.
bool sameLetters(const std::string& word, const char* lower)
{
    if (word.size() != std::strlen(lower))
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

}   // namespace

LocusLine LocusLine::parse(const std::string& text)
{
    LocusLine locus;
    // The keyword is skipped only when the line begins with it, with no blank in front.
    const size_t from = text.compare(0, 5, "LOCUS") == 0 ? 5 : 0;
    const std::vector<Word> words = wordsOf(text, from);
    auto word = [&](size_t i) {
        return text.substr(words[i].begin, words[i].end - words[i].begin);
    };

    // The length: a number followed by its unit, as a word of its own or
    // written against it ("2686bp").
    size_t lengthWord = words.size();
    size_t rest = words.size();   // the first word after the unit
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string w = word(i);
        const size_t digits = leadingDigits(w);
        if (digits == 0)
            continue;
        // An all-digit word counts when the next word is a unit; a mixed word counts only when its
        // suffix is exactly a unit, so 12kb is passed over.
        if (digits == w.size() && i + 1 < words.size() && isUnit(word(i + 1))) {
            lengthWord = i;
            rest = i + 2;
            break;
        }
        if (digits < w.size() && isUnit(w.substr(digits))) {
            lengthWord = i;
            rest = i + 1;
            break;
        }
    }
    // No unit anywhere: the oldest layout, the name and then the number.
    if (lengthWord == words.size() && words.size() >= 2 && leadingDigits(word(1)) > 0) {
        lengthWord = 1;
        rest = 2;
    }
    if (lengthWord == words.size())
        return locus;

    locus.hasLength = true;
    locus.length = valueOf(word(lengthWord));
    // The name is all text between the keyword and the length, trimmed, so blanks inside it are
    // kept; it is then cut to NameLength and trimmed again.
    std::string name = trimBlanks(text.substr(from, words[lengthWord].begin - from));
    if (name.size() > static_cast<size_t>(NameLength))
        name = trimBlanks(name.substr(0, NameLength));
    locus.name = name;
    // Starting past the length means a name spelt circular does not make the molecule circular.
    for (size_t i = rest; i < words.size(); ++i)
        if (sameLetters(word(i), "circular"))
            locus.circular = true;
    return locus;
}
