// The configuration file: keyword/value lines read into the configuration
// table, and the listing of the table in force.
#include <cctype>
#include <climits>
#include <cstring>
#include <iomanip>
#include <string>

#include "config.h"

const char* const ConfigWords[ConfigCount] = {
    "start",      "stop",       "bpl",     "nlig",     "notitle",  "ut",        "grad",
    "ys",         "mx",         "my",      "width",    "printF",   "printCDS",  "printmRNA",
    "printtRNA",  "printrRNA",  "printR",  "printP",   "dessinF",  "dessinCDS", "dessinmRNA",
    "dessintRNA", "dessinrRNA", "dessinR", "dessinPl", "dessinPr", "title"};

const int ConfigDefaults[ConfigCount] = {1,  0,  10000, 0, 0, 0, 0, 0,
                                         30, 10, 400,                    // start .. width
                                         0,  0,  0,     0, 0, 0, 0,      // print flags
                                         1,  1,  1,     1, 1, 1, 1, 1,   // dessin flags
                                         0};                             // title

namespace {

// Reads the rest of the current line and consumes its end. Only the first
// ValueLength characters are kept; the remainder of a longer line is read
// and dropped, so the next word always comes from the next line.
std::string restOfLine(std::istream& in)
{
    std::string line;
    std::istream::int_type c;
    while ((c = in.get()) != std::istream::traits_type::eof() && c != '\n') {
        if (line.size() < static_cast<std::string::size_type>(ValueLength))
            line += static_cast<char>(c);
    }
    return line;
}

int keywordIndex(const std::string& word)
{
    for (int i = 0; i < ConfigCount; ++i)
        if (word == ConfigWords[i])
            return i;
    return -1;
}

void listKeywords(std::ostream& err)
{
    err << " Erreur sur le fichier de configuration. " << std::endl
        << std::endl
        << "Liste des mots reconnus: " << std::endl
        << std::endl;
    for (int i = 0; i < ConfigCount; ++i)
        err << ConfigWords[i] << std::endl;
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

int LireConfig(std::istream& in, int* config, int& titleFlag, char* title)
{
    bool boundsError = false;
    std::string word;
    // A word longer than ValueLength characters is taken in pieces; no
    // keyword is that long, so its first piece already ends the reading.
    while (in >> std::setw(ValueLength) >> word) {
        if (!std::isalpha(static_cast<unsigned char>(word[0]))) {
            restOfLine(in);   // a comment line
            continue;
        }
        int k = keywordIndex(word);
        if (k < 0) {
            std::cerr << " Le mot " << word << " n'est pas reconnu sur le fichier de configuration "
                      << std::endl;
            listKeywords(std::cerr);
            return 1;
        }
        if (k == cfg::title) {
            in >> std::ws;
            std::string text = restOfLine(in);
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            std::memcpy(title, text.c_str(), text.size() + 1);
            titleFlag = 1;
            continue;
        }
        int value = ValeurConfig(restOfLine(in));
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
    return 0;
}

void Printoptions(int* config, double seuil, std::ostream& out)
{
    out << std::endl
        << "Options de configuration " << std::endl
        << " -----------------------" << std::endl
        << std::endl;
    for (int i = 0; i < ConfigCount; ++i)
        out << std::setw(15) << ConfigWords[i] << " " << config[i] << std::endl;
    out << std::setw(8) << " seuil " << seuil << std::endl;
}
