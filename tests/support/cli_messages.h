// Helpers shared by the tests of whole runs: the texts a run writes around
// its work, and checks on the files it leaves.
#ifndef TESTS_CLI_MESSAGES_H
#define TESTS_CLI_MESSAGES_H

#include <fstream>
#include <string>

#include "cli.h"

const std::string E = "\n Erreur sur le fichier de configuration:\n";
const std::string RunConfigError = "\n Erreur dans le fichier de configuration.\n\n";
const std::string NoPanels = "dessinPr 0\ndessinPl 0\n";

inline std::string gradRemark(int grad)
{
    return " Remarque: par d\xe9"
           "faut, la graduation des axes est bpl/10, soit: " +
           std::to_string(grad) + "\n";
}

inline std::string closing(const std::string& gif)
{
    return "\n*** Cr\xe9"
           "ation de l'image r\xe9sultat au format GIF: fichier " +
           gif + "\n\n*** Fin d'ex\351cution\n\n";
}

// The usage line a bad command line prints, with the program's name.
inline std::string usageLine()
{
    return std::string("Usage : ") + varnelBin() +
           " -gif <gif-filename> | -o <file.gif|.png|.svg|.pdf>  [-scale <1-8>]"
           "  [-transparent]  [-link <url-pattern>]  [-seq <GenBank-file>]  "
           "[-record <number|name|all>]  [-conf[ig] <config-filename>]  [-zorv "
           "<zorv-filename> -plage <out-filename>]\n";
}

inline bool isGif(const std::string& path) { return readFile(path).compare(0, 4, "GIF8") == 0; }

inline bool exists(const std::string& path) { return std::ifstream(path).is_open(); }

#endif
