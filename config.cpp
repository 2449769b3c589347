// The configuration file: keyword/value lines read into the configuration
// table, and the listing of the table in force.
#include <cctype>
#include <climits>
#include <cstring>
#include <iomanip>
#include <string>

#include "Blanks.h"
#include "ColorTable.h"
#include "config.h"

const char* const ConfigWords[ConfigCount] = {
    "start",      "stop",       "bpl",     "nlig",     "notitle",  "ut",        "grad",
    "ys",         "mx",         "my",      "width",    "printF",   "printCDS",  "printmRNA",
    "printtRNA",  "printrRNA",  "printR",  "printP",   "dessinF",  "dessinCDS", "dessinmRNA",
    "dessintRNA", "dessinrRNA", "dessinR", "dessinPl", "dessinPr", "title"};

const char NamesWord[] = "names";

// The keywords of what the map draws beyond its default (MapExtras), in
// their order in the list of keywords.
const char* const ExtraWords[ExtraCount] = {"lanes",  "labels",         "kinds",      "legend",
                                            "colour", "featurecolours", "ticknumbers"};

const int ConfigDefaults[ConfigCount] = {1,  0,  10000, 0, 0, 0, 0, 0,
                                         30, 10, 400,                    // start .. width
                                         0,  0,  0,     0, 0, 0, 0,      // print flags
                                         1,  1,  1,     1, 1, 1, 1, 1,   // dessin flags
                                         0};                             // title

namespace {

// Reads the rest of the current line and consumes its end. Only the first
// ValueLength characters are kept; the remainder of a longer line is read
// and dropped, so the next word always comes from the next line.
std::string restOfLine(std::istream& in, bool* cut = nullptr)
{
    std::string line;
    std::istream::int_type c;
    bool longer = false;
    while ((c = in.get()) != std::istream::traits_type::eof() && c != '\n') {
        if (line.size() < static_cast<std::string::size_type>(ValueLength))
            line += static_cast<char>(c);
        else if (c != '\r')
            longer = true;
    }
    if (cut)
        *cut = longer;
    return line;
}

// The names keyword has the index that follows the table's slots, the
// keywords of MapExtras those after it.
const int NamesKeyword = ConfigCount;
const int FirstExtra = ConfigCount + 1;
enum Extra { Lanes, Labels, Kinds, Legend, Colour, FeatureColours, TickNumbers };

int keywordIndex(const std::string& word)
{
    for (int i = 0; i < ConfigCount; ++i)
        if (word == ConfigWords[i])
            return i;
    if (word == NamesWord)
        return NamesKeyword;
    for (int i = 0; i < ExtraCount; ++i)
        if (word == ExtraWords[i])
            return FirstExtra + i;
    return -1;
}

// One keyword line of a configuration file.
struct Setting {
    std::string word;    // the keyword, or the word that is none
    int keyword = -1;    // its index; -1 for a word that is no keyword
    std::string value;   // the rest of the line (a title's may be the next line)
    bool cut = false;    // the line was longer than ValueLength characters
};

// The next keyword line, comment lines passed over; false at the end of
// the file. A word that is no keyword is given with nothing read after it.
bool nextSetting(std::istream& in, Setting& s)
{
    // A word longer than ValueLength characters is taken in pieces; no
    // keyword is that long, so its first piece is already no keyword.
    while (in >> std::setw(ValueLength) >> s.word) {
        if (!std::isalpha(static_cast<unsigned char>(s.word[0]))) {
            restOfLine(in);   // a comment line
            continue;
        }
        s.keyword = keywordIndex(s.word);
        if (s.keyword < 0)
            return true;
        if (s.keyword == cfg::title)
            in >> std::ws;   // a title alone on its line takes the next one
        s.value = restOfLine(in, &s.cut);
        return true;
    }
    return false;
}

void namesError(const std::string& text)
{
    // The value as it stands on its line, the blanks at its end left out.
    const std::string value = text.substr(0, text.find_last_not_of(LineBlanks) + 1);
    std::cerr << " " << NamesWord
              << " attend des noms de qualificatifs (lettres, chiffres, _) s\xe9par\xe9s par des "
                 "virgules, par exemple gene,label,locus_tag,product,note : \""
              << value << "\"" << std::endl
              << " Erreur sur le fichier de configuration. " << std::endl;
}

// A list of words separated by commas, blanks allowed around them, each
// made of letters, digits and the characters of `others`; false for an
// empty list, an empty word or any other character.
bool readWordList(const std::string& text, const char* others, std::vector<std::string>& words)
{
    std::vector<std::string> list;
    size_t b = 0;
    for (;;) {
        const size_t e = text.find(',', b);
        const std::string word =
            trimBlanks(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (word.empty())
            return false;   // an empty word, or no word at all
        for (char c : word) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && !(c >= '0' && c <= '9') && !std::strchr(others, c))
                return false;
        }
        list.push_back(word);
        if (e == std::string::npos)
            break;
        b = e + 1;
    }
    words = list;
    return true;
}

// A colour of the colour file: a name of the table, or #rrggbb.
bool colourValue(const std::string& text)
{
    if (text.size() == 7 && text[0] == '#') {
        for (size_t i = 1; i < 7; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])))
                return false;
        return true;
    }
    for (int i = 0; i < colors::TableSize; ++i)
        if (text == colors::entry(i).name)
            return true;
    return false;
}

// The value of a MapExtras keyword into extras; false, with what the
// keyword expects, when it is malformed.
bool readExtra(int extra, const std::string& line, MapExtras& extras, std::string& expected)
{
    std::string value = trimBlanks(line);
    switch (extra) {
    case Lanes:
    case Labels:
    case FeatureColours:
    case TickNumbers: {
        expected = "0 ou 1";
        if (value != "0" && value != "1")
            return false;
        bool& flag = extra == Lanes            ? extras.lanes
                     : extra == Labels         ? extras.labels
                     : extra == FeatureColours ? extras.featureColours
                                               : extras.tickNumbers;
        flag = value == "1";
        return true;
    }
    case Kinds: {
        expected = "des cl\xe9s GenBank s\351par\351es par des virgules, par exemple "
                   "rep_origin,misc_feature,primer_bind";
        // Several lines make one list.
        std::vector<std::string> keys;
        if (!readWordList(value, "_-'", keys))
            return false;
        extras.kinds.insert(extras.kinds.end(), keys.begin(), keys.end());
        return true;
    }
    case Legend:
        expected = "present ou all";
        if (value != "present" && value != "all")
            return false;
        extras.legendPresent = value == "present";
        return true;
    case Colour: {
        expected = "un type et une couleur (un nom de la table ou #rrggbb), par exemple CDS Red";
        const size_t blank = value.find_first_of(LineBlanks);
        if (blank == std::string::npos)
            return false;
        const std::string kind = value.substr(0, blank);
        const std::string colour = trimBlanks(value.substr(blank));
        if (!colourValue(colour))
            return false;
        extras.kindColours.emplace_back(kind, colour);
        return true;
    }
    }
    return false;
}

void extraError(int extra, const std::string& text, const std::string& expected)
{
    const std::string value = trimBlanks(text);
    std::cerr << " " << ExtraWords[extra] << " attend " << expected << " : \"" << value << "\""
              << std::endl
              << " Erreur sur le fichier de configuration. " << std::endl;
}

void listKeywords(std::ostream& err)
{
    err << " Erreur sur le fichier de configuration. " << std::endl
        << std::endl
        << "Liste des mots reconnus: " << std::endl
        << std::endl;
    for (int i = 0; i < ConfigCount; ++i)
        err << ConfigWords[i] << std::endl;
    err << NamesWord << std::endl;
    for (int i = 0; i < ExtraCount; ++i)
        err << ExtraWords[i] << std::endl;
}

}   // namespace

int ValeurConfig(const std::string& text)
{
    std::string::size_type i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number so that INT_MIN is reachable; values
    // beyond the range of int stop at its bound.
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 - (text[i] - '0');
        if (v < INT_MIN) {
            v = INT_MIN;
            break;
        }
    }
    if (!negative)
        v = -v > INT_MAX ? INT_MAX : -v;
    return static_cast<int>(v);
}

bool LireNoms(const std::string& text, std::vector<std::string>& names)
{
    return readWordList(text, "_", names);
}

int LireNomsConfig(std::istream& in, std::vector<std::string>& names, MapExtras* extras)
{
    Setting s;
    while (nextSetting(in, s) && s.keyword >= 0) {
        if (extras && s.keyword >= FirstExtra) {
            std::string expected;
            if (!s.cut)
                readExtra(s.keyword - FirstExtra, s.value, *extras, expected);
            continue;
        }
        if (s.keyword != NamesKeyword)
            continue;
        if (!LireNoms(s.value, names)) {
            namesError(s.value);
            return 1;
        }
    }
    return 0;
}

int LireConfig(std::istream& in, int* config, int& titleFlag, char* title,
               std::vector<std::string>* names, MapExtras* extras)
{
    MapExtras read;
    bool boundsError = false;
    Setting s;
    while (nextSetting(in, s)) {
        const int k = s.keyword;
        if (k < 0) {
            std::cerr << " Le mot " << s.word
                      << " n'est pas reconnu sur le fichier de configuration " << std::endl;
            listKeywords(std::cerr);
            return 1;
        }
        if (k >= FirstExtra) {
            std::string expected;
            if (s.cut) {
                std::cerr << " " << ExtraWords[k - FirstExtra] << " : ligne de plus de "
                          << ValueLength << " caract\xe8res" << std::endl
                          << " Erreur sur le fichier de configuration. " << std::endl;
                return 1;
            }
            if (!readExtra(k - FirstExtra, s.value, read, expected)) {
                extraError(k - FirstExtra, s.value, expected);
                return 1;
            }
            continue;
        }
        if (k == NamesKeyword) {
            std::vector<std::string> list;
            if (!LireNoms(s.value, list)) {
                namesError(s.value);
                return 1;
            }
            if (names)
                *names = list;
            continue;
        }
        if (k == cfg::title) {
            std::string text = s.value;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            std::memcpy(title, text.c_str(), text.size() + 1);
            titleFlag = 1;
            continue;
        }
        int value = ValeurConfig(s.value);
        if (k == cfg::start || k == cfg::stop) {
            if (value < config[cfg::start] || value > config[cfg::stop]) {
                std::cerr << " " << ConfigWords[k] << " doit etre compris entre les bornes "
                          << config[cfg::start] << " et " << config[cfg::stop] << std::endl;
                boundsError = true;
                continue;
            }
        }
        config[k] = value;
    }
    if (boundsError) {
        std::cerr << " Erreur sur le fichier de configuration. " << std::endl;
        return 1;
    }
    if (extras)
        *extras = read;
    return 0;
}

void Printoptions(int* config, double seuil, std::ostream& out,
                  const std::vector<std::string>* names)
{
    out << std::endl
        << "Options de configuration " << std::endl
        << " -----------------------" << std::endl
        << std::endl;
    for (int i = 0; i < ConfigCount; ++i)
        out << std::setw(15) << ConfigWords[i] << " " << config[i] << std::endl;
    if (names && !names->empty()) {
        out << std::setw(15) << NamesWord << " ";
        for (size_t i = 0; i < names->size(); ++i)
            out << (i ? "," : "") << (*names)[i];
        out << std::endl;
    }
    out << std::setw(8) << " seuil " << seuil << std::endl;
}
