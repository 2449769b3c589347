#include "SequenceGB.h"
#include "EndRun.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "Blanks.h"
#include "ExtraFeature.h"
#include "Feature.h"
#include "FeatureKinds.h"
#include "Location.h"
#include "LocusLine.h"
#include "MapExtras.h"
#include "SequenceGFX.h"
#include "TextInput.h"

namespace {

const int Eof = std::char_traits<char>::eof();

// Feature key lines begin with exactly this many blanks.
const int KeyIndent = 5;
// Keys longer than this have the rest of their line consumed with them.
const int LongKey = 14;

const char GenePrefix[] = "/gene=\"";
const char FunctionPrefix[] = "/function=\"";
const char RangeSeparators[] = ".,)><";

// What names a feature of a kind of the kinds list after the names list.
const char* const ExtraNames[] = {"label", "gene", "product", "note"};

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The integer written by the leading digits of text (0 when there are
// none); a value too large for an int is held at INT_MAX.
int leadingInt(const char* text)
{
    long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        v = v * 10 + (*text - '0');
        if (v > INT_MAX)
            v = INT_MAX;
    }
    return static_cast<int>(v);
}

// The value of a qualifier found in text, with its last character (the
// closing quote) dropped; false when text holds no such qualifier.
bool qualifierValue(const char* text, const char* prefix, std::string& value)
{
    const char* p = std::strstr(text, prefix);
    if (!p)
        return false;
    value = p + std::strlen(prefix);
    if (!value.empty())
        value.pop_back();
    return true;
}

void copyCut(char* field, size_t size, const std::string& text)
{
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// A range token made of digits, blanks allowed around them.
bool plainNumber(const std::string& token)
{
    size_t b = token.find_first_not_of(" \t");
    if (b == std::string::npos)
        return false;
    size_t i = b;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
        ++i;
    if (i == b)
        return false;
    return token.find_first_not_of(" \t", i) == std::string::npos;
}

int tokenValue(const std::string& token)
{
    size_t b = token.find_first_not_of(" \t");
    return leadingInt(token.c_str() + b);
}

void exonRangeMessage(int start, int stop)
{
    std::cerr << "Erreur dans la s\xe9quence : " << std::endl
              << "fin du g\xe8ne (" << stop << ") inf\xe9rieur au d\351but du g\xe8ne (" << start
              << ")." << std::endl
              << std::endl;
}

void exonOrderMessage(int start, int previousStop)
{
    std::cerr << "Erreur dans la s\xe9quence : " << std::endl
              << "d\351but d'exon (" << start << ") inf\xe9rieur \xe0 la fin de l'exon pr\351c\xe9"
              << "dent (" << previousStop << ")." << std::endl
              << std::endl;
}

}   // namespace

SequenceGB::SequenceGB() { setNameQualifiers({}); }

SequenceGB::~SequenceGB() {}

void SequenceGB::setSequence(SequenceGFX* s) { sequence = s; }

// ---- reading primitives ----------------------------------------------------

bool SequenceGB::ended(std::istream& in) { return in.eof(); }

// Reads the next character straight from the stream's buffer, consuming it
// or not. A buffer that fails (a directory given as a file, a read error)
// throws; the stream is then marked bad and at its end, as its own reads
// would leave it. Damaged compressed data is not the reader's to judge: it
// goes on to the caller, who names the file.
static int bufferCall(std::istream& in, bool consume)
{
    std::streambuf* sb = in.rdbuf();
    if (!sb)
        return std::char_traits<char>::eof();
    try {
        return consume ? sb->sbumpc() : sb->sgetc();
    } catch (const CompressedDataError&) {
        in.setstate(std::ios::badbit | std::ios::eofbit);
        throw;
    } catch (...) {
        in.setstate(std::ios::badbit | std::ios::eofbit);
        return std::char_traits<char>::eof();
    }
}

int SequenceGB::peekChar(std::istream& in)
{
    if (pendingBlanks > 0)
        return ' ';
    return bufferCall(in, false);
}

int SequenceGB::nextChar(std::istream& in)
{
    if (pendingBlanks > 0) {
        --pendingBlanks;
        return ' ';
    }
    return bufferCall(in, true);
}

void SequenceGB::pushBackBlanks(int count)
{
    if (count > 0)
        pendingBlanks += count;
}

int SequenceGB::countBlanks(std::istream& in)
{
    int count = 0;
    while (peekChar(in) == ' ') {
        nextChar(in);
        if (count < INT_MAX)
            ++count;
    }
    return count;
}

int SequenceGB::readTo(std::istream& in, char* dest, int n, char delim)
{
    if (n < 1)
        n = 1;
    int count = 0;
    for (;;) {
        if (count >= n - 1) {
            int c = peekChar(in);
            if (c == Eof)
                in.setstate(std::ios::eofbit);
            else if (c == static_cast<unsigned char>(delim))
                nextChar(in);
            break;
        }
        int c = nextChar(in);
        if (c == Eof) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == static_cast<unsigned char>(delim))
            break;
        dest[count++] = static_cast<char>(c);
    }
    dest[count] = '\0';
    return count;
}

int SequenceGB::readTo(std::istream& in, char delim, int n)
{
    return readTo(in, line, std::min(n, LineSize), delim);
}

int SequenceGB::lineChar(std::istream& in)
{
    int c = nextChar(in);
    if (c == Eof) {
        in.setstate(std::ios::eofbit);
        return LineEnd;
    }
    if (c == '\n')
        return LineEnd;
    if (c == '\r' && peekChar(in) == '\n') {
        nextChar(in);
        return LineEnd;
    }
    return c;
}

bool SequenceGB::readLine(std::istream& in, char* dest, int n)
{
    if (n < 1)
        n = 1;
    int count = 0;
    bool dropped = false;
    for (int c; (c = lineChar(in)) != LineEnd;) {
        if (count < n - 1)
            dest[count++] = static_cast<char>(c);
        else
            dropped = true;
    }
    dest[count] = '\0';
    return dropped;
}

bool SequenceGB::readLine(std::istream& in, int n)
{
    return readLine(in, line, std::min(n, LineSize));
}

// ---- head of the file ------------------------------------------------------

namespace {

// The first word of the ACCESSION line, given what follows the keyword;
// empty when there is none, or when it is the "." that stands for an empty
// field (as some vector editors write it).
std::string firstAccession(const char* text)
{
    const std::string s = trimBlanks(text);
    const std::string word = s.substr(0, s.find_first_of(LineBlanks));
    return word == "." ? std::string() : word;
}

}   // namespace

int SequenceGB::isGenBank(std::istream& in)
{
    static const char Word[] = "LOCUS ";
    const int wordLength = static_cast<int>(sizeof Word) - 1;
    long budget = HeadBytes;
    while (budget > 0) {
        // The beginning of a line, up to the length of the word.
        int n = 0;
        while (n < wordLength) {
            int c = peekChar(in);
            if (c == Eof) {
                in.setstate(std::ios::eofbit);
                line[n] = '\0';
                return 0;
            }
            if (c == '\n')
                break;
            line[n++] = static_cast<char>(nextChar(in));
            --budget;
        }
        line[n] = '\0';
        if (std::strcmp(line, Word) == 0) {
            readLine(in, line + wordLength, LineSize - wordLength);
            return 1;
        }
        // Another line: the rest of it goes, within the budget.
        for (;;) {
            if (budget <= 0)
                return 0;
            int c = nextChar(in);
            if (c == Eof) {
                in.setstate(std::ios::eofbit);
                return 0;
            }
            --budget;
            if (c == '\n')
                break;
        }
    }
    return 0;
}

void SequenceGB::setNameQualifiers(const std::vector<std::string>& qualifiers)
{
    namer = qualifiers.empty() ? FeatureNamer() : FeatureNamer(qualifiers);
    nameQualifiers_ = qualifiers;
    std::vector<std::string> extra = qualifiers;
    for (const char* q : ExtraNames)
        if (std::find(extra.begin(), extra.end(), q) == extra.end())
            extra.push_back(q);
    extraNamer_ = FeatureNamer(extra);
}

void SequenceGB::setReaderExtras(const MapExtras& extras)
{
    extraKeys_ = extras.kinds;
    ownColours_ = extras.featureColours;
    setNameQualifiers(nameQualifiers_);
}

int SequenceGB::extraKind(const char* key) const
{
    for (size_t i = 0; i < extraKeys_.size(); ++i)
        if (extraKeys_[i] == key)
            return static_cast<int>(i);
    return -1;
}

int SequenceGB::readSequence(std::istream& in)
{
    if (!isGenBank(in)) {
        std::cerr << "Ce n'est pas un fichier GenBank" << std::endl;
        return NotGenBank;
    }
    const LocusLine locus = LocusLine::parse(line);
    if (!locus.hasLength) {
        std::cerr << "Ligne LOCUS sans longueur de s\xe9quence (un nombre suivi de bp ou aa) :"
                  << std::endl
                  << " " << line << std::endl;
        return NoLength;
    }
    if (sequence) {
        sequence->setLocus(locus.name.c_str());
        sequence->setSize(locus.length);
        sequence->circular = locus.circular;
        sequence->accession.clear();
    }
    bool accessionSeen = false;
    while (!startsWith(line, "FEATURES")) {
        if (ended(in))
            return 0;   // no feature table: a sequence without features
        if (startsWith(line, "//") || startsWith(line, "ORIGIN"))
            return 0;   // the record ended, or its sequence began, without one
        readLine(in);
        if (!accessionSeen && startsWith(line, "ACCESSION")) {
            accessionSeen = true;
            if (sequence)
                sequence->accession = firstAccession(line + std::strlen("ACCESSION"));
        }
    }
    readFeatures(in);
    return 0;
}

// ---- feature table ---------------------------------------------------------

void SequenceGB::prematureEnd()
{
    std::cerr << "SequenceGB::readFeatures: fin pr\xe9matur\351e du fichier Sequence" << std::endl
              << " Derni\xe8re ligne lue: " << line << std::endl;
    endRun(1);
}

void SequenceGB::readFeatures(std::istream& in)
{
    for (;;) {
        if (ended(in))
            prematureEnd();
        int blanks = countBlanks(in);
        if (blanks == 0) {
            if (ended(in))
                prematureEnd();
            return;
        }
        if (blanks != KeyIndent) {
            readLine(in);
            continue;
        }

        int keyLength = readTo(in, ' ');
        // A key with no blank after it runs over its line end: its line is
        // then read already and must not be dropped again.
        bool keyLineRead = std::strchr(line, '\n') != nullptr;
        // A key of the kinds list is a kind of its own, whatever its length.
        const int extra = extraKeys_.empty() || keyLineRead ? -1 : extraKind(line);
        if (extra >= 0) {
            readExtraFeature(in, extra);
            continue;
        }
        if (keyLength > LongKey) {
            if (!keyLineRead)
                readLine(in);
            continue;
        }
        const int row = kinds::rowOfKey(line);
        if (row < 0) {
            // Unknown key: its location goes with it, whatever the key's length.
            if (!keyLineRead)
                readLine(in);
            continue;
        }

        FoundLocation loc;
        if (readLocation(in, loc) == -1) {
            std::cout << kinds::row(row).tooComplex;
            readEndFeatures(in);
            continue;
        }
        const FeatureKind& kind = kinds::row(row);
        int function = 0;
        if (kind.geneLike)
            function = readGene(in);
        else if (ownColours_)
            readQualifiers(in, nullptr, nullptr);   // only their colour is looked at
        const int last = static_cast<int>(loc.starts.size()) - 1;
        addFound(
            kind.make(geneName, loc.starts.data(), loc.stops.data(), last, loc.strand, function),
            loc);
    }
}

void SequenceGB::addFound(std::unique_ptr<Feature> f, const FoundLocation& loc)
{
    if (!loc.strands.empty())
        f->setPieces(loc.starts, loc.stops, loc.strands, loc.first, loc.last, loc.joined);
    if (ownColours_)
        copyCut(f->colour, sizeof f->colour, colours_.colour(loc.strand));
    if (sequence)
        sequence->addFeature(f.release());
}

void SequenceGB::readExtraFeature(std::istream& in, int index)
{
    const std::string key = extraKeys_[static_cast<size_t>(index)];
    FoundLocation loc;
    if (readLocation(in, loc) == -1) {
        std::cout << "Feature " << key << " too complex : ";
        readEndFeatures(in);
        return;
    }
    extraNamer_.begin();
    readQualifiers(in, &extraNamer_, nullptr);
    char name[NameLength + 1];
    copyCut(name, sizeof name, extraNamer_.name());
    const int last = static_cast<int>(loc.starts.size()) - 1;
    addFound(std::unique_ptr<Feature>(new ExtraFeature(name, loc.starts.data(), loc.stops.data(),
                                                       last, loc.strand, key.c_str(),
                                                       kinds::otherColour(index))),
             loc);
}

int SequenceGB::readGene(std::istream& in)
{
    int function = 0;
    namer.begin();
    readQualifiers(in, &namer, &function);
    copyCut(geneName, sizeof geneName, namer.name());
    return function;
}

void SequenceGB::readQualifiers(std::istream& in, FeatureNamer* names, int* function)
{
    colours_.begin();
    while (!ended(in)) {
        int blanks = countBlanks(in);
        if (blanks <= KeyIndent) {
            pushBackBlanks(blanks);
            break;
        }
        readLine(in);
        if (function && std::strstr(line, FunctionPrefix))
            *function = 1;
        if (names)
            names->readLine(line);
        if (ownColours_)
            colours_.readLine(line);
    }
}

int SequenceGB::readEndFeatures(std::istream& in)
{
    if (keyLineConsumed)
        keyLineConsumed = false;
    else
        readLine(in, JoinLimit);
    std::string value;
    while (!ended(in)) {
        int blanks = countBlanks(in);
        if (blanks <= KeyIndent) {
            pushBackBlanks(blanks);
            return blanks;
        }
        readLine(in, SkipLimit);
        if (qualifierValue(line, GenePrefix, value)) {
            copyCut(geneName, sizeof geneName, value);
            std::cout << "gene " << value << std::endl;
        }
    }
    return 0;
}

// ---- locations -------------------------------------------------------------

int SequenceGB::readStart(std::istream& in, int& strand, int& lastExon)
{
    countBlanks(in);
    readTo(in, '.');
    const char* p = line;
    if (startsWith(p, "complement(")) {
        strand = -1;
        p += 11;
        if (startsWith(p, "join(")) {
            p += 5;
            lastExon = 1;
        }
    } else if (startsWith(p, "join(")) {
        p += 5;
        lastExon = 1;
    }
    if (*p == '<' || *p == '>')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return -1;
    return leadingInt(p);
}

int SequenceGB::readStop(std::istream& in)
{
    readLine(in);
    if (line[0] != '.')
        return -1;
    const char* p = line + 1;
    if (*p == '<' || *p == '>')
        ++p;
    return leadingInt(p);
}

void SequenceGB::readRest(std::istream& in, std::string& text)
{
    text.clear();
    for (int c; (c = lineChar(in)) != LineEnd;) {
        if (text.size() < static_cast<std::size_t>(MaxLocationLength))
            text += static_cast<char>(c);
    }
}

namespace {

// Parentheses opened and not yet closed.
int openParentheses(const std::string& text)
{
    int depth = 0;
    for (char c : text)
        depth += (c == '(') - (c == ')');
    return depth;
}

// Ranges in pairs, split at any run of the separators.
std::vector<std::string> rangeTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t b = text.find_first_not_of(RangeSeparators);
    while (b != std::string::npos) {
        size_t e = text.find_first_of(RangeSeparators, b);
        tokens.push_back(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
        b = e == std::string::npos ? e : text.find_first_not_of(RangeSeparators, e);
    }
    // Blanks after the closing parenthesis make no range.
    if (!tokens.empty() && tokens.back().find_first_not_of(" \t") == std::string::npos)
        tokens.pop_back();
    return tokens;
}

}   // namespace

// The forms read since the beginning: a range, its complement, a join of
// ranges and the complement of such a join, the ranges split at the
// separators ".,)><". The text up to the first full stop gives the strand,
// the joined mode and the first position; what follows gives the rest.
bool SequenceGB::commonForm(const std::string& text, FoundLocation& loc, bool& joinedMode)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return false;   // a single base or a site: not a range
    const std::string head = text.substr(0, dot);
    const char* p = head.c_str();
    loc.strand = 1;
    joinedMode = false;
    if (startsWith(p, "complement(")) {
        loc.strand = -1;
        p += 11;
        if (startsWith(p, "join(")) {
            p += 5;
            joinedMode = true;
        }
    } else if (startsWith(p, "join(")) {
        p += 5;
        joinedMode = true;
    }
    if (*p == '<' || *p == '>')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    const int start = leadingInt(p);
    const std::string rest = text.substr(dot + 1);

    if (!joinedMode) {
        // The stop is the number after the second full stop; with one full
        // stop only there is none.
        int stop = -1;
        if (!rest.empty() && rest[0] == '.') {
            const char* q = rest.c_str() + 1;
            if (*q == '<' || *q == '>')
                ++q;
            stop = leadingInt(q);
        }
        loc.starts.assign(1, start);
        loc.stops.assign(1, stop);
        return true;
    }

    // A range that is not made of plain numbers (a nested complement, a
    // position in another entry), or no stop for the first exon: another
    // form.
    const std::vector<std::string> tokens = rangeTokens(rest);
    if (tokens.empty())
        return false;
    for (const std::string& t : tokens)
        if (!plainNumber(t))
            return false;
    loc.starts.assign(1, start);
    loc.stops.assign(1, tokenValue(tokens[0]));
    // Ranges in pairs; a start left without its stop is dropped.
    for (size_t i = 1; i + 1 < tokens.size(); i += 2) {
        loc.starts.push_back(tokenValue(tokens[i]));
        loc.stops.push_back(tokenValue(tokens[i + 1]));
    }
    return true;
}

// The messages on the positions of a location of the common forms, in the
// order they have always come: the first exon of a join ending before it
// starts ends the run; then every later exon of a join that ends before it
// starts; then, exon by exon, one that ends before it starts or starts
// before the previous one ends.
void SequenceGB::tellPositions(const FoundLocation& loc, bool joinedMode)
{
    const size_t n = loc.starts.size();
    if (joinedMode) {
        if (loc.stops[0] <= loc.starts[0]) {
            std::cerr << "Erreur dans la s\xe9quence : " << std::endl
                      << "fin du g\xe8ne (" << loc.stops[0]
                      << ") inf\xe9rieur au d\351but du g\xe8ne (" << loc.starts[0] << ")."
                      << std::endl;
            endRun(1);
        }
        for (size_t i = 1; i < n; ++i)
            if (loc.stops[i] <= loc.starts[i])
                exonRangeMessage(loc.starts[i], loc.stops[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        if (loc.stops[i] <= loc.starts[i])
            exonRangeMessage(loc.starts[i], loc.stops[i]);
        if (i > 0 && loc.starts[i] <= loc.stops[i - 1])
            exonOrderMessage(loc.starts[i], loc.stops[i - 1]);
    }
}

int SequenceGB::readLocation(std::istream& in, FoundLocation& found)
{
    found = FoundLocation();
    countBlanks(in);
    std::string text, last;
    readRest(in, text);
    last = text;
    bool continued = false;
    // A location whose parentheses are still open goes on on the next
    // lines; they are put end to end, without their leading blanks, as a
    // number may be cut by the line end. A qualifier or a key ends it.
    int open = openParentheses(text);
    while (open > 0 && !ended(in) && text.size() < static_cast<size_t>(MaxLocationLength)) {
        const int blanks = countBlanks(in);
        const int c = peekChar(in);
        if (blanks <= KeyIndent || c == '/' || c == '\n' || c == '\r' || c == Eof) {
            pushBackBlanks(blanks);
            break;
        }
        readRest(in, last);
        text += last;
        open += openParentheses(last);
        continued = true;
    }
    keyLineConsumed = true;
    copyCut(line, sizeof line, last);
    if (text.size() >= static_cast<size_t>(MaxLocationLength))
        return -1;

    const int size = sequence ? sequence->getSize() : 0;
    const bool circular = sequence && sequence->circular;
    bool joinedMode = false;
    bool round = false;   // across the origin of a circular molecule
    Location loc;
    if (commonForm(text, found, joinedMode)) {
        if (!continued) {
            // The last text read, as the reading by pieces of a common form
            // on one line left it: in a join what comes before its first
            // full stop, else what follows it.
            const size_t dot = text.find('.');
            copyCut(line, DefaultLimit, joinedMode ? text.substr(0, dot) : text.substr(dot + 1));
        }
        loc = Location::written(found.strand, found.starts, found.stops);
        round = circular && loc.crossOrigin(size);
        if (!round) {
            tellPositions(found, joinedMode);
            bool inOrder = true;
            for (size_t i = 1; i < found.starts.size(); ++i)
                if (found.starts[i] <= found.stops[i - 1])
                    inOrder = false;
            if (inOrder)
                return 0;   // one run of exons on one strand, as written
        }
    } else {
        if (!loc.parse(text))
            return -1;
        round = circular && loc.crossOrigin(size);
        if (!round) {
            // One run of exons on one strand, each after the one before:
            // an ordinary feature.
            const std::vector<LocationPart> d = loc.directOrder();
            bool plain = loc.joined && loc.oneStrand();
            for (size_t i = 0; plain && i < d.size(); ++i)
                if (d[i].stop < d[i].start || (i > 0 && d[i].start <= d[i - 1].stop))
                    plain = false;
            if (plain) {
                found.strand = d.front().strand;
                found.starts.clear();
                found.stops.clear();
                for (const LocationPart& p : d) {
                    found.starts.push_back(p.start);
                    found.stops.push_back(p.stop);
                }
                return 0;
            }
        }
    }

    // A feature in pieces. Across the origin it is listed from its first
    // base written to its last (on the direct strand's way when all its
    // parts are on one strand); otherwise from its lowest base to its
    // highest.
    found.starts.clear();
    found.stops.clear();
    found.strands.clear();
    found.joined = loc.joined;
    // On a circular molecule a part written end..start runs across the
    // origin: it is cut there.
    std::vector<LocationPart> parts;
    for (const LocationPart& p : loc.parts) {
        if (!circular || p.stop >= p.start || p.start > size || p.stop < 1) {
            parts.push_back(p);
            continue;
        }
        round = true;
        LocationPart head = p, tail = p;
        head.stop = size;
        tail.start = 1;
        if (p.strand == 1) {
            parts.push_back(head);
            parts.push_back(tail);
        } else {
            parts.push_back(tail);
            parts.push_back(head);
        }
    }
    int lo = INT_MAX, hi = INT_MIN;
    for (const LocationPart& p : parts) {
        found.starts.push_back(p.start);
        found.stops.push_back(p.stop);
        found.strands.push_back(static_cast<signed char>(p.strand));
        lo = std::min({lo, p.start, p.stop});
        hi = std::max({hi, p.start, p.stop});
    }
    found.strand = parts.back().strand;
    if (round) {
        // From the first base written to the last.
        const std::vector<LocationPart> d = loc.oneStrand() ? loc.directOrder() : loc.parts;
        found.first = d.front().start;
        found.last = d.back().stop;
    } else {
        found.first = lo;
        found.last = hi;
    }
    return 0;
}

int SequenceGB::readStartStop(std::istream& in, int& strand, int& lastExon,
                              std::vector<int>& starts, std::vector<int>& stops)
{
    FoundLocation loc;
    if (readLocation(in, loc) == -1)
        return -1;
    strand = loc.strand;
    starts = loc.starts;
    stops = loc.stops;
    lastExon = static_cast<int>(starts.size()) - 1;
    return 0;
}
