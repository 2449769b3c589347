// The records of a GenBank file that holds several: moving on to the next
// one, counting them, finding one by its number or its name, and what the
// head of a record says of it. The lines that begin records are looked for
// in large blocks (RecordScan): the sequence of a genome, megabytes after
// its feature table, is passed over at the speed of a memory search.
#include "SequenceGB.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace {

// The head of a record is looked at over this much text at most.
const std::size_t HeadLimit = std::size_t(1) << 20;

const char LocusWord[] = "LOCUS";
const std::size_t LocusLength = sizeof LocusWord - 1;

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// The blank-separated words of text, each with where it begins.
struct Word {
    std::size_t at;
    std::string text;
};

std::vector<Word> words(const std::string& text, std::size_t from)
{
    std::vector<Word> found;
    std::size_t i = from;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        std::size_t b = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        if (i > b)
            found.push_back({b, text.substr(b, i - b)});
    }
    return found;
}

bool allDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool unitWord(const std::string& word) { return word == "bp" || word == "aa" || word == "rc"; }

// The locus name of a LOCUS line: what stands before the length (the
// number before "bp" or "aa"), blanks inside kept; the first word when the
// line gives no length.
std::string locusName(const std::string& line)
{
    const std::vector<Word> w = words(line, LocusLength);
    for (std::size_t k = 0; k < w.size(); ++k) {
        const std::string& t = w[k].text;
        bool isLength = false;
        if (allDigits(t) && k + 1 < w.size() && unitWord(w[k + 1].text))
            isLength = true;   // "1024 bp"
        else if (t.size() > 2 && unitWord(t.substr(t.size() - 2)) &&
                 allDigits(t.substr(0, t.size() - 2)))
            isLength = true;   // "1024bp"
        if (!isLength)
            continue;
        if (k == 0)
            return std::string();
        return line.substr(w[0].at, w[k - 1].at + w[k - 1].text.size() - w[0].at);
    }
    return w.empty() ? std::string() : w[0].text;
}

// The first word after the keyword that begins line.
std::string firstValue(const std::string& line, std::size_t keywordLength)
{
    const std::vector<Word> w = words(line, keywordLength);
    return w.empty() ? std::string() : w[0].text;
}

}   // namespace

bool SequenceGB::RecordHead::isNamed(const std::string& key) const
{
    if (key.empty())
        return false;
    if (key == name || key == accession || key == version)
        return true;
    return name.size() > static_cast<std::size_t>(NameLength) &&
           name.compare(0, NameLength, key) == 0;
}

bool SequenceGB::nextRecord(std::istream& in, bool atLineStart)
{
    pendingBlanks = 0;   // blanks handed back belong to no LOCUS line
    const bool found = scan_.seekLine(in, LocusWord, atLineStart);
    // Nothing of the record before goes on to this one.
    geneName[0] = '\0';
    keyLineConsumed = false;
    return found;
}

long SequenceGB::countRecords(std::istream& in, bool atLineStart)
{
    pendingBlanks = 0;
    long count = 0;
    while (scan_.seekLine(in, LocusWord, atLineStart)) {
        ++count;
        scan_.skip(LocusLength);
        atLineStart = false;
    }
    return count;
}

bool SequenceGB::seekRecord(std::istream& in, long number, long& count)
{
    count = 0;
    for (bool atLineStart = true; nextRecord(in, atLineStart); atLineStart = false) {
        if (++count == number)
            return true;
        scan_.skip(LocusLength);
    }
    return false;
}

bool SequenceGB::seekRecord(std::istream& in, const std::string& key, long& count)
{
    count = 0;
    for (bool atLineStart = true; nextRecord(in, atLineStart); atLineStart = false) {
        ++count;
        if (recordHead(in).isNamed(key))
            return true;
        scan_.skip(LocusLength);
    }
    return false;
}

SequenceGB::RecordHead SequenceGB::recordHead(std::istream& in)
{
    RecordHead head;
    scan_.attach(in);
    std::size_t from = 0;   // where the next line begins, from the read position
    bool first = true;
    for (;;) {
        const char* text = scan_.position();
        std::size_t n = scan_.available();
        const void* lineEnd = from < n ? std::memchr(text + from, '\n', n - from) : nullptr;
        if (!lineEnd && n < HeadLimit) {
            if (scan_.more(in))
                continue;   // the same line again, with more text
            // No more text, but the block may have moved: the line runs
            // to the end of the text, looked at where it now stands.
            text = scan_.position();
            n = scan_.available();
        }
        const std::size_t end = lineEnd ? static_cast<const char*>(lineEnd) - text : n;
        std::string line(text + std::min(from, n), text + end);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first)
            head.name = locusName(line);
        else if (startsWith(line, "ACCESSION") && head.accession.empty())
            head.accession = firstValue(line, 9);
        else if (startsWith(line, "VERSION") && head.version.empty())
            head.version = firstValue(line, 7);
        else if (startsWith(line, "FEATURES") || startsWith(line, "ORIGIN") ||
                 startsWith(line, "//") || startsWith(line, LocusWord))
            break;   // the head is over
        first = false;
        from = end + 1;
        if (end >= n || from >= HeadLimit)
            break;
    }
    return head;
}
