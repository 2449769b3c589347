// varnel: draws the physical map of an annotated DNA sequence as a GIF.
//
// One pass: command line, results-file head, GenBank file, configuration
// file, derived layout and checks, range file head, then the drawing and
// the GIF file.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "EndRun.h"
#include "Image.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "varnel.h"
#include "varnelrun.h"

using std::cerr;
using std::cout;
using std::endl;

namespace {

[[noreturn]] void erreur(const char* program)
{
    cerr << "Usage : " << program << " -gif <gif-filename> [-seq <GenBank-file>] "
         << " [-conf[ig] <config-filename>] "
         << " [-zorv <zorv-filename> -plage <out-filename>]" << endl;
    endRun(1);
}

// Copies text into a buffer of TitleLength characters and its zero.
void setTitle(char* buffer, const std::string& text)
{
    std::string::size_type n = text.size();
    if (n > static_cast<std::string::size_type>(TitleLength))
        n = TitleLength;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

struct Arguments {
    const char* gif = nullptr;
    const char* seq = nullptr;
    const char* conf = nullptr;
    const char* zorv = nullptr;
    const char* plage = nullptr;
};

Arguments parseArguments(int argc, char** argv, const char* program)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(arg, "-gif") == 0)
            a.gif = argv[++i];
        else if (hasValue && std::strncmp(arg, "-conf", 5) == 0)
            a.conf = argv[++i];
        else if (hasValue && std::strcmp(arg, "-zorv") == 0)
            a.zorv = argv[++i];
        else if (hasValue && std::strcmp(arg, "-plage") == 0)
            a.plage = argv[++i];
        else if (hasValue && std::strcmp(arg, "-seq") == 0)
            a.seq = argv[++i];
        else
            erreur(program);
    }
    return a;
}

}   // namespace

int varnelRun(int argc, char** argv, GifWriter writeGif)
{
    const char* program = (argc > 0 && argv[0]) ? argv[0] : "varnel";

    // Settings in force before anything is read.
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    double seuil = 0.0;
    int titleFlag = 0;
    int layout[LayoutCount] = {0};
    int zorvLength = 0;
    int nStates = 0;
    int type = 0, second = 0, order = 0, algo = 0, nAutocompl = 0, outputKind = 0;
    char letter = 'N';
    long firstRecord = 0;

    Arguments args = parseArguments(argc, argv, program);
    const int zorvFlag = args.zorv ? 1 : 0;
    const int seqFlag = args.seq ? 1 : 0;
    int plageFlag = args.plage ? 1 : 0;

    if (!args.gif) {
        cerr << "Le fichier de sortie de l'image est obligatoire (argument -gif)" << endl << endl;
        erreur(program);
    }
    if (!seqFlag && !zorvFlag) {
        cerr << "L'une au moins des 2 options -seq ou -zorv est obligatoire" << endl << endl;
        erreur(program);
    }

    // Head of the results file; the stream stays open for the drawing.
    std::ifstream zorv;
    char zorvTitle[TitleLength + 1] = {0};
    if (zorvFlag) {
        zorv.open(args.zorv);
        if (!zorv) {
            cerr << endl << "Lecture du fichier ZORV " << args.zorv << " impossible" << endl;
            return 1;
        }
        if (LireDebZorv(zorv, zorvTitle, zorvLength) != 0) {
            cerr << endl << "Pas de titre ou de taille sur le fichier ZORV," << args.zorv << endl;
            return 1;
        }
        if (LitDebut(zorv, type, second, order, nStates, algo, letter, nAutocompl, outputKind) !=
            0) {
            cerr << "Plage::Draw: Erreur en lisant l'en-t\xeate du fichier des sorties de ZORV "
                 << endl;
            return 1;
        }
        firstRecord = static_cast<long>(zorv.tellg());
    } else {
        zorv.setstate(std::ios::failbit);
    }

    // The image, the sequence and its reader live until the end of the run.
    std::unique_ptr<IMAGE> imageOwner(new IMAGE());
    IMAGE* image = imageOwner.get();
    std::unique_ptr<SequenceGFX> seq(new SequenceGFX());
    SequenceGB gb;
    gb.setSequence(seq.get());

    if (seqFlag) {
        std::ifstream in(args.seq);
        if (!in) {
            cerr << endl << "Lecture du fichier s\xe9quence " << args.seq << " impossible" << endl;
            return 1;
        }
        if (gb.readSequence(in) != 0) {
            cerr << "Lecture du fichier s\xe9quence " << args.seq << " impossible" << endl;
            return 1;
        }
    }

    if (seqFlag && zorvLength != 0 && zorvLength != seq->getSize()) {
        cerr << "Remarque: la longueur de la s\xe9quence est " << seq->getSize()
             << " sur le fichier " << args.seq << endl
             << " et " << zorvLength << " sur le fichier -zorv" << endl
             << endl;
    }

    // First title line: the locus, or the title of the results file.
    char titre[TitleLength + 1] = {0};
    if (seqFlag) {
        setTitle(titre, std::string(seq->getLocus()) + " Physical Map.");
    } else {
        seq->setSize(zorvLength);
        setTitle(titre, zorvTitle);
    }
    config[cfg::stop] = seq->getSize();

    if (args.conf) {
        std::ifstream in(args.conf);
        if (!in) {
            cerr << "Lecture du fichier de configuration " << args.conf << " impossible" << endl;
            return 1;
        }
        if (LireConfig(in, config, titleFlag, titre) != 0)
            return 1;
        if (in.bad()) {   // opened, but could not be read (a directory, say)
            cerr << "Lecture du fichier de configuration " << args.conf << " impossible" << endl;
            return 1;
        }
        if (zorvFlag) {
            if (LitDebutPetat(zorv, config[cfg::start], nStates) != 0)
                return 1;
            firstRecord = static_cast<long>(zorv.tellg());
        }
    }

    std::string titre_c;
    getTitre_c(type, second, order, nStates, algo, titre_c, config, seqFlag, zorvFlag);
    initYdessin(layout, nStates, config, seqFlag, zorvFlag);

    // Lines and bases per line. The window holds at least one base once the
    // checks pass; before them it may be anything, hence the wide arithmetic.
    long long wideLength =
        static_cast<long long>(config[cfg::stop]) - config[cfg::start] + 1;
    const int length = wideLength < INT_MIN   ? INT_MIN
                       : wideLength > INT_MAX ? INT_MAX
                                              : static_cast<int>(wideLength);
    if (config[cfg::nlig] != 0) {
        int b = CalculBpl(length, config[cfg::nlig]);
        if (config[cfg::bpl] != ConfigDefaults[cfg::bpl])
            cerr << endl
                 << " Remarque: la valeur de bpl indiqu\xe9" "e (" << config[cfg::bpl]
                 << ") est chang\xe9" "e en fonction de nlig (" << config[cfg::nlig] << ")" << endl
                 << "bpl= " << b << endl;
        config[cfg::bpl] = b;
    } else if (config[cfg::bpl] <= length) {
        config[cfg::nlig] = CalculNlig(length, config[cfg::bpl]);
    } else {
        if (config[cfg::bpl] != ConfigDefaults[cfg::bpl])
            cerr << endl
                 << " Remarque: la valeur de bpl (" << config[cfg::bpl]
                 << ") \xe9tant sup\xe9rieure \xe0 la longueur de la s\xe9quence (" << length
                 << "), on la fixe \xe0 celle-ci" << endl
                 << endl;
        config[cfg::nlig] = 1;
        config[cfg::bpl] = CalculBpl(length, 1);
    }
    if (config[cfg::nlig] > MaxLines) {
        int b = CalculBpl(length, MaxLines);
        cerr << endl
             << " Remarque: la valeur de nlig (" << config[cfg::nlig] << ")"
             << " \xe9tant sup\xe9rieure au maximum (" << MaxLines << ") on la fixe \xe0 " << MaxLines
             << " et bpl \xe0 " << b << endl
             << endl;
        config[cfg::nlig] = MaxLines;
        config[cfg::bpl] = b;
    }

    if (config[cfg::grad] == 0) {
        config[cfg::grad] = config[cfg::bpl] / 10;
        cerr << " Remarque: par d\xe9" "faut, la graduation des axes est bpl/10, soit: "
             << config[cfg::grad] << endl;
    }

    if (VerifConfig(config, titleFlag, titre) != 0) {
        cerr << endl << " Erreur dans le fichier de configuration." << endl << endl;
        return 1;
    }

    // Bounded by the checks: ys is at most 2000 and every band is small.
    long long height = config[cfg::ys];
    for (int i = 0; i <= 8; ++i)
        height += layout[i];
    const int lineHeight = static_cast<int>(height);

    if (plageFlag && !zorvFlag) {
        cerr << endl
             << "Le fichier -plage " << args.plage
             << " est ignor\xe9 car il n'y a pas de fichier -zorv :" << endl
             << " on ne peut pas calculer des plages d'\xe9tat." << endl;
        plageFlag = 0;
    }

    std::ofstream plage;
    if (plageFlag) {
        plage.open(args.plage, std::ios::out | std::ios::trunc);
        if (!plage) {
            cerr << endl
                 << "Ouverture du fichier de sortie des plages  " << args.plage << " impossible"
                 << endl;
            return 1;
        }
        plage << zorvTitle << endl << titre_c << endl << endl;
        if (!plage) {
            cerr << endl
                 << "\xc9" "criture du fichier de sortie des plages  " << args.plage
                 << " impossible" << endl;
            return 1;
        }
    } else {
        plage.setstate(std::ios::failbit);
    }

    // What cannot be drawn without its input.
    if (!zorvFlag) {
        config[cfg::dessinPr] = 0;
        config[cfg::dessinPl] = 0;
        config[cfg::printP] = 0;
    }
    if (!seqFlag) {
        for (int k : {cfg::printF, cfg::printCDS, cfg::printmRNA, cfg::printtRNA, cfg::printrRNA,
                      cfg::printR, cfg::dessinF, cfg::dessinCDS, cfg::dessinmRNA,
                      cfg::dessintRNA, cfg::dessinrRNA, cfg::dessinR})
            config[k] = 0;
    }

    seq->setAttributes(config[cfg::start], config[cfg::stop]);
    std::unique_ptr<SequenceGraph> graphOwner(new SequenceGraph(
        config[cfg::mx], config[cfg::my], config[cfg::width], config[cfg::bpl],
        config[cfg::notitle], config[cfg::ut], config[cfg::grad], lineHeight, titre,
        &titre_c[0]));
    SequenceGraph* graph = graphOwner.get();

    seq->Draw(image, graph, zorvFlag, seqFlag, config[cfg::printF], config[cfg::printCDS],
              config[cfg::printmRNA], config[cfg::printtRNA], config[cfg::printrRNA],
              config[cfg::printR], config[cfg::printP], config[cfg::dessinF],
              config[cfg::dessinCDS], config[cfg::dessinmRNA], config[cfg::dessintRNA],
              config[cfg::dessinrRNA], config[cfg::dessinR], config[cfg::dessinPl],
              config[cfg::dessinPr], seuil, zorv, plage, layout, firstRecord, nStates,
              nAutocompl);

    cout << endl
         << "*** Cr\xe9" "ation de l'image r\xe9sultat au format GIF:"
         << " fichier " << args.gif << endl;
    if (writeGif)
        writeGif(*image, args.gif);
    else
        image->Gif(args.gif);

    if (plageFlag) {
        plage.close();
        if (plage.fail()) {   // the ranges did not all reach the file
            cerr << endl
                 << "\xc9" "criture du fichier de sortie des plages  " << args.plage
                 << " impossible" << endl;
            return 1;
        }
    }
    cout << endl << "*** Fin d'ex\xe9" "cution" << endl << endl;
    zorv.close();
    return 0;
}

#ifndef VARNEL_EMBEDDED
int main(int argc, char** argv) { return varnelRun(argc, argv); }
#endif
