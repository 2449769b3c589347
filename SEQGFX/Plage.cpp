/*
 * Reads ZORV's records, one per base, each holding one probability per regime, and turns runs of
 * bases whose most probable regime stays the same into ranges. Draw reads the records through
 * readRecord and widens each range's lowest and highest probability while its regime holds. On a
 * change it closes the range, which, as printP, the range file and dessinPl allow, is listed on
 * standard output, written to the range file and drawn by Draw1Plage as bars on the map's lines.
 * The same reading can feed an Etat's curves, so the records are read once. Legend draws the
 * regime key apart from all this.
 */
#include "Plage.h"
#include "EndRun.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <string>

#include "Box.h"
#include "Etat.h"
#include "Image.h"
#include "SequenceGraph.h"
#include "Text.h"
#include "Xaxe.h"
#include "ZorvRecords.h"

namespace {

using zorv::ValueStatus;

// The values of the records as the stream's `>>` gives them.
struct StreamValues {
    std::istream& in;
    ValueStatus next(double& v)
    {
        in >> v;
        // End once the end flag is set; any other failed extraction counts as NotANumber.
        if (in.eof())
            return ValueStatus::End;
        return in.fail() ? ValueStatus::NotANumber : ValueStatus::Ok;
    }
};

// The same values through the block reader.
struct ReaderValues {
    zorv::RecordReader& reader;
    ValueStatus next(double& v) { return reader.read(v); }
};

// The same values again, each also taken as the float the curves read.
struct BothValues {
    // singles must hold nStates floats: index runs from 0 within a record and startRecord sets it
    // back; floatsOk stays true only while each value of the record also made a float.
    zorv::RecordReader& reader;
    float* singles;
    bool floatsOk = true;
    int index = 0;
    void startRecord()
    {
        floatsOk = true;
        index = 0;
    }
    ValueStatus next(double& v)
    {
        bool ok = true;
        ValueStatus s = reader.readBoth(v, singles[index++], ok);
        floatsOk = floatsOk && ok;
        return s;
    }
};

// readRecord calls startRecord on every kind of values; only BothValues has a state to reset.
void startRecord(StreamValues&) {}
void startRecord(ReaderValues&) {}
void startRecord(BothValues& v) { v.startRecord(); }

template <typename Values>
int readRecord(Values& values, int nStates, int& best, double& pbest, long base)
{
    startRecord(values);
    best = -1;
    pbest = -1.0;
    for (int r = 0; r < nStates; ++r) {
        double v = 0;
        switch (values.next(v)) {
        case ValueStatus::End:
            std::cerr << "Plage::LitEtats: Fin du fichier" << std::endl;
            return 1;
        case ValueStatus::NotANumber:
            std::cerr << "Plage::LitEtats: Valeur non num\xe9rique pour la base " << base
                      << " sur le fichier des sorties de ZORV" << std::endl;
            return 1;
        case ValueStatus::Ok: break;
        }
        if (v > pbest) {
            best = r;
            pbest = v;
        }
    }
    if (best < 0) {
        std::cerr << "Plage::LitEtats: Aucun r\xe9gime n'a de probabilit\xe9 sup\xe9rieure \xe0 -1"
                  << " pour la base " << base << " sur le fichier des sorties de ZORV" << std::endl;
        return 1;
    }
    return 0;
}

// Neither failed nor bad, and open when it is a file.
bool usable(std::ostream& out)
{
    // A stream that is not failed passes; an ofstream must also be open.
    if (out.fail())
        return false;
    auto* file = dynamic_cast<std::ofstream*>(&out);
    return !file || file->is_open();
}

// The column titles of the listing, the colour column colourWidth wide; the stream's format flags
// are put back afterwards.
void header(std::ostream& out, const char* colourTitle, int colourWidth)
{
    std::ios::fmtflags flags = out.flags();
    out << std::left << std::setw(7) << "Debut"
        << " " << std::right << std::setw(7) << "Fin"
        << "   " << std::setw(6) << "Regime"
        << " " << std::left << std::setw(colourWidth) << colourTitle << " " << std::setw(11)
        << "Petat_min"
        << " " << std::setw(11) << "Petat_max"
        << "\n\n";
    out.flags(flags);
}

}   // namespace

Plage::Plage(int rh, int g, int ag, int rg) : gap(g), rowHeight(rh), axisGap(ag), rowsGap(rg) {}

// Reads straight from the stream with >>, not through the block reader Draw uses.
int Plage::LitEtats(std::istream& results, int nStates, int& best, double& pbest)
{
    StreamValues values{results};
    return readRecord(values, nStates, best, pbest, base);
}

// Regimes are printed from 1, so regime 0 shows as 1; the caller's format flags are restored.
void Plage::print(std::ostream& out, int first, int last, int regime, const char* colour,
                  double pmin, double pmax)
{
    std::ios::fmtflags flags = out.flags();
    out << std::left << std::setw(7) << first << "-" << std::right << std::setw(7) << last << "   "
        << std::setw(6) << regime + 1 << " " << std::left << std::setw(9) << colour << " "
        << std::setw(11) << pmin << " " << std::setw(11) << pmax << "\n";
    out.flags(flags);
}

int Plage::Draw(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe,
                std::istream& results, int printP, int dessinPl, std::ostream& rangeFile,
                int nStates, const char* const* colours, Etat* curves)
{
    // Each regime has its own row of bars: with rowHeight 5 and gap 2, regimes 0, 1 and 2 are
    // offset by 0, 7 and 14 pixels. A negative nStates gives no rows.
    rowOffset.assign(nStates > 0 ? nStates : 0, 0);
    for (int r = 0; r < nStates; ++r)
        rowOffset[r] = r * (gap + rowHeight);
    // The box last drawn for each regime and for the combined row all regimes share, so that
    // Draw1Plage does not draw the same box twice in a row.
    std::vector<int> lastLeft(rowOffset.size(), 0), lastRight(rowOffset.size(), 0),
        lastY(rowOffset.size(), 0);
    int combLeft = 0, combRight = 0, combY = 0;

    // Whatever happens, what was listed and written stays.
    auto flushAll = [&]() {
        std::cout.flush();
        if (usable(rangeFile))
            rangeFile.flush();
    };

    zorv::RecordReader reader(results);
    // Whether the range file is written is decided once, before anything is written to it.
    const bool toFile = usable(rangeFile);

    // The ranges, from records read through values; feed(i) hands record i
    // (from 0) to the curves.
    auto ranges = [&](auto& values, auto&& feed) -> int {
        int best = -1;
        double pbest = -1.0;
        // base is the member the messages name; it follows the base of each record read.
        base = start;
        if (readRecord(values, nStates, best, pbest, base)) {
            std::cerr
                << "Plage::Draw: Erreur en lisant les 1iers petats sur le fichier des sorties de ZORV "
                << std::endl;
            flushAll();
            return 1;
        }
        feed(0);
        int first = start, regime = best;
        double pmin = pbest, pmax = pbest;

        // printP 1 lists the ranges on standard output with their colour names; the range file
        // gets a blank colour column.
        if (printP == 1) {
            std::cout << "\n";
            header(std::cout, "Couleur", 9);
        }
        if (toFile)
            header(rangeFile, " ", 7);

        long count = 0;
        // Reads pmin and pmax by reference, so it must run before they are set for the next range.
        auto close = [&](int f, int l, int r) {
            ++count;
            // The tag holds the range's number from 1, held at INT_MAX, and is set even when the
            // range is not drawn.
            image->setTag(
                {Layer::Range, count < 2147483647 ? static_cast<int>(count) : 2147483647});
            if (printP == 1)
                print(std::cout, f, l, r, colours[r], pmin, pmax);
            if (toFile)
                print(rangeFile, f, l, r, " ", pmin, pmax);
            if (dessinPl != 0)
                Draw1Plage(image, graph, start, stop, axe, f, l, r, colours, lastLeft, lastRight,
                           lastY, combLeft, combRight, combY);
        };

        // p is a long long so the loop ends even when stop is INT_MAX. With start 10 and regimes
        // 0, 0, 1, 1, 1 for bases 10 to 14, base 12 closes 10-11 and the close after the loop
        // gives 12-14.
        for (long long p = static_cast<long long>(start) + 1; p <= stop; ++p) {
            base = static_cast<long>(p);
            if (readRecord(values, nStates, best, pbest, base)) {
                std::cerr << "Plage::Draw: Erreur en lisant les " << p
                          << "i\xe8mes petats sur le fichier des sorties de ZORV " << std::endl;
                flushAll();
                return 1;
            }
            // feed takes the record's index from 0: base start + 3 is record 3.
            feed(p - start);
            if (best == regime) {
                if (pbest < pmin)
                    pmin = pbest;
                if (pbest > pmax)
                    pmax = pbest;
            } else {
                close(first, static_cast<int>(p - 1), regime);
                first = static_cast<int>(p);
                regime = best;
                pmin = pmax = pbest;
            }
        }
        // The last range always ends at stop; start equal to stop gives a single range of one
        // base.
        close(first, stop, regime);

        std::cout << "\n\nNombre de plages: " << count << "\n";
        if (toFile)
            rangeFile << "\n\nNombre de plages: " << count << "\n";
        flushAll();
        return 0;
    };

    // begin gives how many records the curves take; with none, or no curves, the reader that makes
    // no floats is used.
    const long long curveRecords = curves ? curves->begin() : 0;
    if (curveRecords > 0) {
        // singles is filled anew for each record and must outlive values, which points into it.
        std::vector<float> singles(static_cast<std::size_t>(nStates));
        BothValues values{reader, singles.data()};
        return ranges(values, [&](long long i) {
            // Records past those the curves take feed only the ranges.
            if (i < curveRecords)
                curves->feed(image, singles.data(), values.floatsOk, static_cast<long>(start + i));
        });
    }
    ReaderValues values{reader};
    return ranges(values, [](long long) {});
}

void Plage::Draw1Plage(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe,
                       int first, int last, int r, const char* const* colours,
                       std::vector<int>& lastLeft, std::vector<int>& lastRight,
                       std::vector<int>& lastY, int& combLeft, int& combRight, int& combY)
{
    int mx = 0, yStart = 0, width = 0, bpl = 0;
    graph->getAttributes(mx, yStart, width, bpl);
    // With bpl zero or below nothing is drawn; the modulo and division below need it positive.
    if (bpl <= 0)
        return;
    long long span = static_cast<long long>(stop) - start;
    int lastL = graph->WhichLine(last, start);
    if (span % bpl == 0 && lastL == span / bpl)
        lastL -= 1;   // the base one past the last full line ends that line
    // A range ending before the first line is not drawn.
    if (lastL < 0)
        return;

    int xL = 0, xR = 0, yRow = 0, yComb = 0;
    long long p = first;
    for (;;) {
        // A range made only of the base one past the last full line starts
        // on no drawn line: it is drawn at the right end of the last one.
        int L = graph->WhichLine(static_cast<int>(p), start);
        if (L > lastL)
            L = lastL;
        long long lineEnd = (static_cast<long long>(L) + 1) * bpl + start - 1;
        if (L == lastL)
            xR = graph->InPixels(last, lastL, start, axe);
        else
            xR = graph->InPixels(static_cast<int>(lineEnd), L, start, axe);
        xL = graph->InPixels(static_cast<int>(p), L, start, axe);
        // Rows are counted back from the line's axis: the combined row axisGap from it, regime r's
        // row a further rowHeight + rowsGap + rowOffset[r].
        int yAxis = yStart + L * axe->lineHeight;
        yComb = yAxis - axisGap;
        yRow = yComb - rowHeight - rowsGap - rowOffset[r];
        if (!(lastLeft[r] == xL && lastRight[r] == xR && lastY[r] == yRow))
            new Box(image, xL, yRow, xR, yRow - rowHeight + 1, colours[r], 0, colours[r]);
        // The combined row is compared with the last box of any regime.
        if (!(combLeft == xL && combRight == xR && combY == yComb))
            new Box(image, xL, yComb, xR, yComb - rowHeight + 1, colours[r], 0, colours[r]);
        if (L == lastL)
            break;
        p = lineEnd + 1;
    }
    // Only the box on the range's last line is remembered, so only a repeat of that box is
    // skipped.
    lastLeft[r] = xL;
    lastRight[r] = xR;
    lastY[r] = yRow;
    combLeft = xL;
    combRight = xR;
    combY = yComb;
}

int Plage::FinLigne(int, int line, int bpl, int start)
{
    // Lines times bases per line pass 32 bits on a long sequence.
    return static_cast<int>((static_cast<long long>(line) + 1) * bpl + start - 1);
}

void Plage::Legend(IMAGE*& image, int x0, int& y, int nAutocompl, int nStates,
                   const char* const* colours, int rowHeight, int dessinPl, int dessinPr, int width)
{
    // More autocomplementary regimes than regimes ends the run.
    if (nAutocompl > nStates) {
        std::cerr << "(Plage::Legend) Erreur sur le fichier de configuration :" << std::endl
                  << "le nombre de regimes autocomplementaires (" << nAutocompl
                  << ") doit etre inferieur ou egal au nombre de regimes total (" << nStates << ")."
                  << std::endl;
        endRun(1);
    }
    int x = x0;
    // The title names the panel drawn, ranges first, and x moves past it by a fixed width; with
    // neither title the numbers start at x0.
    if (dessinPl != 0) {
        new Text(image, x0, y, "Plages : regimes ", "Black", 10);
        x = x0 + 102;
    } else if (dessinPr != 0) {
        new Text(image, x0, y, "Probabilites : regimes ", "Black", 10);
        x = x0 + 138;
    }
    // Each regime gets its number from 1 and a 6-pixel swatch of its colour, 30 pixels apart.
    for (int k = 1; k <= nStates; ++k) {
        std::string number = std::to_string(k) + " ";
        new Text(image, x, y, number.c_str(), "Black", 10);
        new Box(image, x + 12, y + 1, x + 18, y - rowHeight + 1, colours[k - 1], 0, colours[k - 1]);
        x += 30;
    }
    if (nAutocompl > 0) {
        // The note moves to a new legend line when its 132 pixels would pass the legend's width.
        if (x + 132 > x0 + width) {
            y += 15;
            x = x0;
        }
        std::string text;
        // Regimes 1 to nAutocompl are the autocomplementary ones: 1 gives "(1 est
        // autocomplementaire)", 4 gives "(1, 2, 3 et 4 sont autocomplementaires)".
        if (nAutocompl == 1) {
            text = "(1 est autocomplementaire)";
        } else {
            text = "(";
            for (int k = 1; k <= nAutocompl - 2; ++k)
                text += std::to_string(k) + ", ";
            text += std::to_string(nAutocompl - 1) + " et " + std::to_string(nAutocompl) +
                    " sont autocomplementaires)";
        }
        new Text(image, x + 5, y, text.c_str(), "Black", 10);
    }
    // y ends one legend line lower, where the caller draws next.
    y += 15;
}
