// The head of the segmentation results file: title, sequence length and the
// description of the model, then the way to the first record to draw.
#include <cctype>
#include <iostream>
#include <string>

#include "ZorvRecords.h"
#include "zorvhead.h"

namespace {

int incompleteHead()
{
    std::cerr << "L'en-t\xeate du fichier des sorties de ZORV est incomplet ou illisible"
              << std::endl;
    return 1;
}

// One word, as `>>` into a character buffer would take it; only its first
// characters are kept, the rest of it is passed over.
bool readWord(std::istream& in, std::string& word, std::size_t keep)
{
    word.clear();
    in >> std::ws;
    bool any = false;
    for (;;) {
        int c = in.peek();
        if (c == std::char_traits<char>::eof() || std::isspace(c))
            break;
        in.get();
        any = true;
        if (word.size() < keep)
            word += static_cast<char>(c);
    }
    if (!any)
        in.setstate(std::ios::failbit);
    return any;
}

}   // namespace

int LireDebZorv(std::istream& in, char* title, int& length)
{
    title[0] = '\0';
    if (in.peek() == std::char_traits<char>::eof())
        return 1;
    // The title runs to the first "#"; beyond TitleLength characters the
    // rest of it is read and dropped.
    int n = 0;
    char c = 0;
    while (in.get(c) && c != '#')
        if (n < TitleLength)
            title[n++] = c;
    title[n] = '\0';
    if (!in)
        return 1;
    in >> length;
    if (in.eof() || in.fail())
        return 1;
    return 0;
}

int LitDebut(std::istream& in, int& type, int& second, int& order, int& nStates, int& algo,
             char& letter, int& nAutocompl, int& outputKind)
{
    in >> type >> second >> order >> nStates >> algo;
    if (in.fail())
        return incompleteHead();
    if (static_cast<unsigned>(algo) > 5) {
        std::cerr << "L'algorithme " << algo << " lu sur le fichier est incorrect!" << std::endl;
        return 1;
    }
    std::string word;
    if (!readWord(in, word, 7))
        return incompleteHead();
    if (std::isalpha(static_cast<unsigned char>(word[0]))) {
        letter = word[0];
        int unused = 0;
        in >> nAutocompl >> unused;
    } else {
        letter = 'N';
        nAutocompl = 0;
    }
    in >> outputKind;
    if (in.fail())
        return incompleteHead();
    if (outputKind < 0) {
        std::cerr << "Le fichier doit contenir les sorties principales de ZORV" << std::endl;
        return 1;
    }
    if (outputKind > 0) {
        double unused = 0;
        in >> unused;
    }
    if (algo != 0 && outputKind == 0) {
        int unused = 0;
        in >> unused;
    }
    if (in.fail())
        return incompleteHead();
    std::cout << std::endl;
    if (nStates > MaxRegimes) {
        std::cerr << "Le nombre de chaines, " << nStates << " doit \xeatre inf\xe9rieur \xe0 "
                  << MaxRegimes << std::endl;
        return 1;
    }
    if (nStates < 1) {
        std::cerr << "Le nombre de chaines, " << nStates
                  << " doit \xeatre sup\xe9rieur ou \xe9gal \xe0 1" << std::endl;
        return 1;
    }
    // A head that ends the file leaves no record, which the panels will
    // report; the position must still be known.
    if (in.eof())
        in.clear();
    return 0;
}

int LitDebutPetat(std::istream& in, int start, int nStates)
{
    if (start <= 1 || nStates <= 0)
        return 0;
    zorv::RecordReader reader(in);
    for (long k = 1; k < start; ++k) {
        for (int j = 0; j < nStates; ++j) {
            switch (reader.skip()) {
            case zorv::ValueStatus::Ok: continue;
            case zorv::ValueStatus::End:
                reader.release();
                std::cerr << "Fin du fichier \xe0 la " << k << "i\xe8me valeur" << std::endl;
                return 1;
            case zorv::ValueStatus::NotANumber:
                reader.release();
                std::cerr << "Valeur non num\xe9rique \xe0 la " << k
                          << "i\xe8me valeur du fichier des sorties de ZORV" << std::endl;
                return 1;
            }
        }
    }
    reader.release();
    return 0;
}
