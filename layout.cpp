// Values derived from the configuration (lines, bases per line, the bands of
// one map line, the second title line) and the checks of the whole set.
#include <climits>
#include <cstdlib>

#include "EndRun.h"
#include "layout.h"

namespace {

// Saturates a 64-bit result to the int range, so a derived value never wraps; 3000000000 becomes
// INT_MAX and -3000000000 becomes INT_MIN.
int clampToInt(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// The empty line and heading that open every configuration error.
std::ostream& configError(std::ostream& err)
{
    return err << std::endl << " Erreur sur le fichier de configuration:" << std::endl;
}

// True when any one of six drawing switches of config is set; initYdessin and getTitre_c both use
// it to decide whether annotation is drawn.
bool drawsAnnotation(const int* config)
{
    return config[cfg::dessinF] || config[cfg::dessinCDS] || config[cfg::dessinmRNA] ||
           config[cfg::dessintRNA] || config[cfg::dessinrRNA] || config[cfg::dessinR];
}

const char* const AlgorithmNames[] = {"EM, ",    "MCEM-1, ",     "MCEM-2, ",
                                      "GIBBS, ", "BAYES-COND, ", "BAYES-CONJ, "};

}   // namespace

// The lines needed for length bases at bpl per line, rounding up; a bpl above length counts as one
// line. Example: length 1050 and bpl 200 give 5 + 1 = 6 lines; bpl 2000 makes d 1050 and gives 1
// line.
int CalculNlig(int length, int bpl)
{
    int d = bpl < length ? bpl : length;
    // A window of no bases also makes d zero or negative and lands here.
    if (d <= 0)
        return 1;   // nothing sensible to divide by; the checks refuse such a bpl
    return length / d + (length % d != 0 ? 1 : 0);
}

// The bases per line for nlig lines: the quotient rounded up to a multiple of 100, plus 100 more
// when the division leaves a remainder. Example: length 1050 and nlig 4 give q 262, r 2, so b =
// 300 + 100 = 400; length 1000 and nlig 10 give exactly 100.
int CalculBpl(int length, int nlig)
{
    // An nlig of 0 counts as one line, so the division cannot be by zero.
    long long n = nlig == 0 ? 1 : nlig;
    long long q = length / n;
    long long r = length % n;
    long long b = (q % 100 == 0) ? q : (q / 100 + 1) * 100;
    if (r > 0)
        b += 100;
    return clampToInt(b);
}

// Only writes entries. Entries a case does not reach keep what the array already held, and a later
// case can overwrite an earlier one: entry 4 becomes 30 for ranges without annotation, then 20 if
// probabilities are drawn.
void initYdessin(int* layout, int nStates, int* config, int seqFlag, int zorvFlag)
{
    layout[9] = 50;
    layout[10] = 50;
    bool annotation = seqFlag != 0 && drawsAnnotation(config);
    if (annotation) {
        layout[0] = 50;
        layout[1] = 30;
        layout[9] = 100;
    }
    if (config[cfg::dessinPl] && zorvFlag != 0) {
        layout[8] = 0;
        layout[6] = 20;
        layout[7] = 7;
        layout[11] = 10;
        // With entry 8 at 0 this is nStates * 7 + 17; 4 regimes give 45. It is computed in 64 bits
        // and clamped.
        layout[5] =
            clampToInt(static_cast<long long>(nStates) * (layout[8] + 7) - layout[8] + 10 + 7);
        if (!annotation)
            layout[4] = 30;
    }
    if (config[cfg::dessinPr]) {
        layout[4] = 20;
        layout[3] = 50;
        if (!annotation)
            layout[2] = 30;
    }
}

// Builds the second title line from two optional parts. The regime sentence appears only when
// results are read and probabilities or ranges are drawn. The annotation phrase appears when a
// sequence is read and a feature kind is drawn. With neither, titre_c ends up empty.
void getTitre_c(int type, int, int order, int nStates, int algo, std::string& titre_c, int* config,
                int seqFlag, int zorvFlag)
{
    std::string t;
    int pr = config[cfg::dessinPr];
    int pl = config[cfg::dessinPl];
    if (zorvFlag == 1 && (pr || pl)) {
        if (pr && !pl)
            t += "Probabilites ";
        else if (pr && pl)
            t += "Probabilites et plages homogenes ";
        else
            t += "Plages homogenes ";
        t += "des " + std::to_string(nStates) + " regimes caches. Algorithme ";
        // algo indexes the six names of AlgorithmNames, so any value outside 0..5 is reported and
        // handed to endRun(1) before the lookup.
        if (algo < 0 || algo > 5) {
            std::cerr << "L'algorithme " << algo << " lu sur le fichier est incorrect!"
                      << std::endl;
            endRun(1);
        }
        t += AlgorithmNames[algo];
        t += "modele M1-M" + std::to_string(order) + ", type " + std::to_string(type) + ". ";
    }
    if (seqFlag == 1 && drawsAnnotation(config))
        t += "Annotations GENBANK.";
    titre_c = t;
}

// Runs the checks in a fixed order and stops at the first failure, writing its message on the
// error stream and returning 1; 0 means all passed. Remarks, such as grad reaching bpl or a title
// ignored under notitle, are written without failing.
int VerifConfig(int* config, int titleFlag, const char* title)
{
    std::ostream& err = std::cerr;
    const int start = config[cfg::start];
    const int stop = config[cfg::stop];
    const int bpl = config[cfg::bpl];
    const int nlig = config[cfg::nlig];
    const int notitle = config[cfg::notitle];
    const int ut = config[cfg::ut];
    const int grad = config[cfg::grad];
    const int ys = config[cfg::ys];
    const int mx = config[cfg::mx];
    const int my = config[cfg::my];
    const int width = config[cfg::width];

    if (start < 1) {
        configError(err) << " start doit \352tre sup\xe9rieur ou \xe9gal \xe0 0 " << std::endl;
        return 1;
    }
    // Widened so that a start near INT_MAX cannot overflow when 2 is added.
    if (static_cast<long long>(stop) < static_cast<long long>(start) + 2) {
        configError(err) << " stop (" << stop
                         << ") doit \352tre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( "
                         << static_cast<long long>(start) + 2 << ")" << std::endl;
        return 1;
    }
    // 0 and negative multiples of 100 pass this test; the bpl < 100 check below refuses them.
    if (bpl % 100 != 0) {
        configError(err) << " bpl (" << bpl << ") doit etre multiple de 100 " << std::endl;
        return 1;
    }
    if (nlig < 1 || nlig > MaxLines) {
        configError(err) << " nlig (" << nlig
                         << ") doit \352tre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 " << MaxLines
                         << std::endl;
        return 1;
    }
    // Every map line divides by bpl: it has to be at least one step of 100.
    if (bpl < 100) {
        configError(err) << " bpl (" << bpl << ") doit \352tre sup\xe9rieur \xe0 0" << std::endl;
        return 1;
    }
    if (notitle != 0 && notitle != 1) {
        err << std::endl << " notitle doit \352tre  0 ou 1 " << std::endl;
        return 1;
    }
    // ut is checked only when a title is drawn, and 0 is accepted there.
    if (notitle == 0 && ut != 0 && (ut < 20 || ut > 500)) {
        configError(err) << " ut (" << ut << ") doit \352tre sup\xe9rieur \xe0  " << 20
                         << " et inf\xe9rieur \xe0 " << 500 << std::endl;
        return 1;
    }
    if (mx < 13 || mx > 500) {
        configError(err) << " mx (" << mx << ") doit \352tre sup\xe9rieur \xe0 " << 12
                         << " et inf\xe9rieur \xe0 " << 500 << std::endl;
        return 1;
    }
    if (my < 1 || my > 500) {
        configError(err) << " my (" << my
                         << ") doit \352tre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 " << 500
                         << std::endl;
        return 1;
    }
    if (width > MaxWidth) {
        configError(err) << " width (" << width << ") doit \352tre inf\xe9rieur \xe0 1200."
                         << std::endl
                         << "(Pour cr\351er des images plus larges, modifiez dans le fichier "
                         << "'Text' la taille de la variable 'text' : "
                         << "taille max = (width max) / 6 )" << std::endl;
        return 1;
    }
    if (grad < 0) {
        configError(err) << " grad (" << grad << ") doit \352tre sup\xe9rieur ou \xe9gal \xe0 0"
                         << std::endl;
        return 1;
    }
    if (grad >= bpl)
        err << std::endl
            << "Remarque: "
            << " grad (" << grad << ") est sup\xe9rieur \xe0 bpl (" << bpl << std::endl;
    if ((notitle == 1 || titleFlag == 0) && width < 200) {
        configError(err)
            << " width (" << width
            << ") ne peut \352tre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9."
            << std::endl;
        return 1;
    }
    // A title line must hold at least two characters of 6 pixels, or the
    // title could not be broken into lines at all.
    if (width < MinWidth) {
        configError(err) << " width (" << width << ") doit \352tre sup\xe9rieur ou \xe9gal \xe0 "
                         << MinWidth << std::endl;
        return 1;
    }
    if (ys < 0 || ys > 2000) {
        configError(err) << "  ys (" << ys << ") doit \352tre sup\xe9rieur ou \xe9gal \xe0 " << 0
                         << " et inf\xe9rieur \xe0 " << 2000 << std::endl;
        return 1;
    }
    if (notitle == 1 && titleFlag) {
        err << std::endl
            << "Remarque: notitle \xe9tant fix\xe9 \xe0 1, le titre:" << std::endl
            << (title ? title : "") << std::endl
            << " est ignor\xe9. " << std::endl;
    }
    return 0;
}

// Changes config in place. Example: start 1, stop 1050, nlig 0 and bpl 200 give nlig 6. With bpl
// 2000 instead, nlig becomes 1 and bpl becomes CalculBpl(1050, 1) = 1100.
void CalculLignes(int* config)
{
    // The window holds at least one base once the checks pass; before them
    // it may be anything, hence the wide arithmetic.
    const long long wideLength = static_cast<long long>(config[cfg::stop]) - config[cfg::start] + 1;
    const int length = clampToInt(wideLength);
    if (config[cfg::nlig] != 0) {
        int b = CalculBpl(length, config[cfg::nlig]);
        if (config[cfg::bpl] != ConfigDefaults[cfg::bpl])
            std::cerr << std::endl
                      << " Remarque: la valeur de bpl indiqu\351e (" << config[cfg::bpl]
                      << ") est chang\351e en fonction de nlig (" << config[cfg::nlig] << ")"
                      << std::endl
                      << "bpl= " << b << std::endl;
        config[cfg::bpl] = b;
    } else if (config[cfg::bpl] <= length) {
        config[cfg::nlig] = CalculNlig(length, config[cfg::bpl]);
    } else {
        if (config[cfg::bpl] != ConfigDefaults[cfg::bpl])
            std::cerr << std::endl
                      << " Remarque: la valeur de bpl (" << config[cfg::bpl]
                      << ") \xe9tant sup\xe9rieure \xe0 la longueur de la s\xe9quence (" << length
                      << "), on la fixe \xe0 celle-ci" << std::endl
                      << std::endl;
        config[cfg::nlig] = 1;
        config[cfg::bpl] = CalculBpl(length, 1);
    }
    // Reached whether nlig was given above MaxLines or computed above it. Length 5000 with bpl 100
    // gives 50 lines, which are replaced by 10 lines of CalculBpl(5000, 10) = 500.
    if (config[cfg::nlig] > MaxLines) {
        int b = CalculBpl(length, MaxLines);
        std::cerr << std::endl
                  << " Remarque: la valeur de nlig (" << config[cfg::nlig] << ")"
                  << " \xe9tant sup\xe9rieure au maximum (" << MaxLines << ") on la fixe \xe0 "
                  << MaxLines << " et bpl \xe0 " << b << std::endl
                  << std::endl;
        config[cfg::nlig] = MaxLines;
        config[cfg::bpl] = b;
    }

    // Comes after bpl is settled, so the default graduation follows the final bpl; bpl 400 gives
    // grad 40.
    if (config[cfg::grad] == 0) {
        config[cfg::grad] = config[cfg::bpl] / 10;
        std::cerr << " Remarque: par d\351faut, la graduation des axes est bpl/10, soit: "
                  << config[cfg::grad] << std::endl;
    }
}

// Sums ys with layout entries 0 through 8 only; entries 9 to 11 do not count toward the line's
// height.
int HauteurLigne(const int* layout, const int* config)
{
    // Bounded by the checks: ys is at most 2000 and every band is small.
    long long height = config[cfg::ys];
    for (int i = 0; i <= 8; ++i)
        height += layout[i];
    return static_cast<int>(height);
}
