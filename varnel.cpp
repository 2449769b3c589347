// varnel: draws the physical map of an annotated DNA sequence as a GIF.
//
// One pass: command line, results-file head, GenBank file, configuration
// file, derived layout and checks, range file head, then the drawing and
// the GIF file.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EndRun.h"
#include "Image.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "TextInput.h"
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

// Everything one run holds, from the command line to the picture.
struct Run {
    const char* program = "varnel";
    Arguments args;
    int zorvFlag = 0, seqFlag = 0, plageFlag = 0;

    int config[ConfigCount];
    double seuil = 0.0;
    int titleFlag = 0;
    int layout[LayoutCount] = {0};
    int lineHeight = 0;

    // The results file: its head, and the stream left open for the panels
    // at the record of the first base to draw.
    std::ifstream zorv;
    char zorvTitle[TitleLength + 1] = {0};
    int zorvLength = 0;
    int nStates = 0;
    int type = 0, second = 0, order = 0, algo = 0, nAutocompl = 0, outputKind = 0;
    char letter = 'N';
    long firstRecord = 0;

    // The image, the sequence and its reader live until the end of the run.
    std::unique_ptr<IMAGE> imageOwner{new IMAGE()};
    IMAGE* image = imageOwner.get();
    std::unique_ptr<SequenceGFX> seq{new SequenceGFX()};
    SequenceGB gb;
    // The GenBank file (or standard input), open while records are read;
    // gzip data is inflated by a thread of its own, ahead of the reader.
    TextInput seqInput{TextInput::DefaultBlockSize, true};

    char titre[TitleLength + 1] = {0};
    std::string titre_c;
    std::ofstream plage;
    std::unique_ptr<SequenceGraph> graph;

    Run()
    {
        for (int i = 0; i < ConfigCount; ++i)
            config[i] = ConfigDefaults[i];
        gb.setSequence(seq.get());
    }
};

// The command line: the usage line and the two mandatory-option errors
// end the run at once.
void readCommandLine(Run& run, int argc, char** argv)
{
    run.program = (argc > 0 && argv[0]) ? argv[0] : "varnel";
    run.args = parseArguments(argc, argv, run.program);
    run.zorvFlag = run.args.zorv ? 1 : 0;
    run.seqFlag = run.args.seq ? 1 : 0;
    run.plageFlag = run.args.plage ? 1 : 0;
    if (!run.args.gif) {
        cerr << "Le fichier de sortie de l'image est obligatoire (argument -gif)" << endl << endl;
        erreur(run.program);
    }
    if (!run.seqFlag && !run.zorvFlag) {
        cerr << "L'une au moins des 2 options -seq ou -zorv est obligatoire" << endl << endl;
        erreur(run.program);
    }
}

// The head of the results file; the stream stays open for the drawing.
int readResultsHead(Run& run)
{
    if (!run.zorvFlag) {
        run.zorv.setstate(std::ios::failbit);
        return 0;
    }
    run.zorv.open(run.args.zorv);
    if (!run.zorv) {
        cerr << endl << "Lecture du fichier ZORV " << run.args.zorv << " impossible" << endl;
        return 1;
    }
    if (LireDebZorv(run.zorv, run.zorvTitle, run.zorvLength) != 0) {
        cerr << endl << "Pas de titre ou de taille sur le fichier ZORV," << run.args.zorv << endl;
        return 1;
    }
    if (LitDebut(run.zorv, run.type, run.second, run.order, run.nStates, run.algo, run.letter,
                 run.nAutocompl, run.outputKind) != 0) {
        cerr << "Plage::Draw: Erreur en lisant l'en-t\xeate du fichier des sorties de ZORV "
             << endl;
        return 1;
    }
    run.firstRecord = static_cast<long>(run.zorv.tellg());
    return 0;
}

// The qualifiers that name the features (the names keyword), read from
// the configuration file before the GenBank file, whose features they
// name. The rest of the configuration is read afterwards
// (readConfiguration), which also reports a file that cannot be read.
int readNamesSetting(Run& run)
{
    if (!run.seqFlag || !run.args.conf)
        return 0;
    std::ifstream in(run.args.conf);
    std::vector<std::string> names;
    if (!in || LireNomsConfig(in, names) == 0) {
        run.gb.setNameQualifiers(names);
        return 0;
    }
    return 1;
}

// The name the title gives the sequence: its locus name; when the LOCUS
// line has none, its accession, or else the name of its file (none for
// standard input).
std::string sequenceName(Run& run)
{
    if (run.seq->getLocus()[0] != '\0')
        return run.seq->getLocus();
    if (!run.seq->accession.empty())
        return run.seq->accession;
    const std::string path = run.args.seq;
    if (path == "-")
        return std::string();
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The GenBank file, compared in length with the results file, and the
// first title line.
int readSequence(Run& run)
{
    if (run.seqFlag) {
        if (!run.seqInput.open(run.args.seq)) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
            return 1;
        }
        try {
            if (run.gb.readSequence(run.seqInput.stream()) != 0) {
                cerr << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
                return 1;
            }
            // What is left: a compressed file is checked to its end, standard
            // input emptied.
            run.seqInput.readRest();
        } catch (const CompressedDataError& e) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq
                 << " impossible : " << e.what() << endl;
            return 1;
        } catch (const std::ios_base::failure&) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
            return 1;
        }
    }
    if (run.seqFlag && run.zorvLength != 0 && run.zorvLength != run.seq->getSize()) {
        cerr << "Remarque: la longueur de la s\xe9quence est " << run.seq->getSize()
             << " sur le fichier " << run.args.seq << endl
             << " et " << run.zorvLength << " sur le fichier -zorv" << endl
             << endl;
    }
    // First title line: the locus, or the title of the results file.
    if (run.seqFlag) {
        setTitle(run.titre, sequenceName(run) + " Physical Map.");
    } else {
        run.seq->setSize(run.zorvLength);
        setTitle(run.titre, run.zorvTitle);
    }
    run.config[cfg::stop] = run.seq->getSize();
    return 0;
}

// The configuration file, then the results stream moved on to the record
// of the first base to draw.
int readConfiguration(Run& run)
{
    if (!run.args.conf)
        return 0;
    std::ifstream in(run.args.conf);
    if (!in) {
        cerr << "Lecture du fichier de configuration " << run.args.conf << " impossible" << endl;
        return 1;
    }
    if (LireConfig(in, run.config, run.titleFlag, run.titre) != 0)
        return 1;
    if (in.bad()) {   // opened, but could not be read (a directory, say)
        cerr << "Lecture du fichier de configuration " << run.args.conf << " impossible" << endl;
        return 1;
    }
    if (run.zorvFlag) {
        if (LitDebutPetat(run.zorv, run.config[cfg::start], run.nStates) != 0)
            return 1;
        run.firstRecord = static_cast<long>(run.zorv.tellg());
    }
    return 0;
}

// The second title line, the vertical layout, lines and bases per line,
// the graduation and the checks.
int deriveLayout(Run& run)
{
    getTitre_c(run.type, run.second, run.order, run.nStates, run.algo, run.titre_c, run.config,
               run.seqFlag, run.zorvFlag);
    initYdessin(run.layout, run.nStates, run.config, run.seqFlag, run.zorvFlag);
    CalculLignes(run.config);
    if (VerifConfig(run.config, run.titleFlag, run.titre) != 0) {
        cerr << endl << " Erreur dans le fichier de configuration." << endl << endl;
        return 1;
    }
    run.lineHeight = HauteurLigne(run.layout, run.config);
    return 0;
}

// The range file with its head lines, when asked for with a results file.
int openRangeFile(Run& run)
{
    if (run.plageFlag && !run.zorvFlag) {
        cerr << endl
             << "Le fichier -plage " << run.args.plage
             << " est ignor\xe9 car il n'y a pas de fichier -zorv :" << endl
             << " on ne peut pas calculer des plages d'\xe9tat." << endl;
        run.plageFlag = 0;
    }
    if (!run.plageFlag) {
        run.plage.setstate(std::ios::failbit);
        return 0;
    }
    run.plage.open(run.args.plage, std::ios::out | std::ios::trunc);
    if (!run.plage) {
        cerr << endl
             << "Ouverture du fichier de sortie des plages  " << run.args.plage << " impossible"
             << endl;
        return 1;
    }
    run.plage << run.zorvTitle << endl << run.titre_c << endl << endl;
    if (!run.plage) {
        cerr << endl
             << "\311criture du fichier de sortie des plages  " << run.args.plage << " impossible"
             << endl;
        return 1;
    }
    return 0;
}

// The whole map, built as shapes in the picture.
void drawMap(Run& run)
{
    int* config = run.config;
    // What cannot be drawn without its input.
    if (!run.zorvFlag) {
        config[cfg::dessinPr] = 0;
        config[cfg::dessinPl] = 0;
        config[cfg::printP] = 0;
    }
    if (!run.seqFlag) {
        for (int k : {cfg::printF, cfg::printCDS, cfg::printmRNA, cfg::printtRNA, cfg::printrRNA,
                      cfg::printR, cfg::dessinF, cfg::dessinCDS, cfg::dessinmRNA, cfg::dessintRNA,
                      cfg::dessinrRNA, cfg::dessinR})
            config[k] = 0;
    }

    run.seq->setAttributes(config[cfg::start], config[cfg::stop]);
    run.graph.reset(new SequenceGraph(config[cfg::mx], config[cfg::my], config[cfg::width],
                                      config[cfg::bpl], config[cfg::notitle], config[cfg::ut],
                                      config[cfg::grad], run.lineHeight, run.titre,
                                      &run.titre_c[0]));
    SequenceGraph* graph = run.graph.get();
    run.seq->Draw(run.image, graph, run.zorvFlag, run.seqFlag, config[cfg::printF],
                  config[cfg::printCDS], config[cfg::printmRNA], config[cfg::printtRNA],
                  config[cfg::printrRNA], config[cfg::printR], config[cfg::printP],
                  config[cfg::dessinF], config[cfg::dessinCDS], config[cfg::dessinmRNA],
                  config[cfg::dessintRNA], config[cfg::dessinrRNA], config[cfg::dessinR],
                  config[cfg::dessinPl], config[cfg::dessinPr], run.seuil, run.zorv, run.plage,
                  run.layout, run.firstRecord, run.nStates, run.nAutocompl);
}

// The picture's file, then the range file closed and checked.
int writeOutputs(Run& run, GifWriter writeGif)
{
    cout << endl
         << "*** Cr\351ation de l'image r\xe9sultat au format GIF:"
         << " fichier " << run.args.gif << endl;
    if (writeGif) {
        writeGif(*run.image, run.args.gif);
    } else if (run.seqInput.isStandardInput()) {
        // Standard input held the sequence: it holds no answer to the size
        // question of a very large map.
        std::istringstream noAnswer;
        run.image->Gif(run.args.gif, noAnswer, cout);
    } else {
        run.image->Gif(run.args.gif);
    }

    if (run.plageFlag) {
        run.plage.close();
        if (run.plage.fail()) {   // the ranges did not all reach the file
            cerr << endl
                 << "\311criture du fichier de sortie des plages  " << run.args.plage
                 << " impossible" << endl;
            return 1;
        }
    }
    return 0;
}

}   // namespace

int varnelRun(int argc, char** argv, GifWriter writeGif)
{
    Run run;
    readCommandLine(run, argc, argv);
    for (int (*step)(Run&) :
         {readResultsHead, readNamesSetting, readSequence, readConfiguration, deriveLayout,
          openRangeFile})
        if (int status = step(run))
            return status;
    drawMap(run);
    if (int status = writeOutputs(run, writeGif))
        return status;
    cout << endl << "*** Fin d'ex\351cution" << endl << endl;
    run.zorv.close();
    return 0;
}

#ifndef VARNEL_EMBEDDED
int main(int argc, char** argv) { return varnelRun(argc, argv); }
#endif
