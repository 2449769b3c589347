// The records as the range panel reads them: the fast record reader
// against the stream's own extraction, then the ranges of a short window
// listed, written and drawn.
#include <cmath>
#include <cstring>
#include <sstream>

#include "Etat.h"
#include "Image.h"
#include "Plage.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "ZorvRecords.h"
#include "harness.h"
#include "panel.h"

namespace {

template <typename T>
bool same(T a, T b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The block reader must give exactly what `>>` gives, value by value, and
// hand the stream back where `>>` leaves it; T is double (the ranges) or
// float (the curves).
template <typename T>
void compareReaders(const std::string& records, size_t blockSize, int count)
{
    std::istringstream a(records), b(records);
    zorv::ValueStatus sa = zorv::ValueStatus::Ok;
    {
        zorv::RecordReader reader(a, blockSize);
        for (int i = 0; i < count; ++i) {
            T va = 0, vb = 0;
            sa = reader.read(va);
            b >> vb;
            zorv::ValueStatus sb = b.eof()    ? zorv::ValueStatus::End
                                   : b.fail() ? zorv::ValueStatus::NotANumber
                                              : zorv::ValueStatus::Ok;
            if (sa != sb)
                std::abort();
            if (sa != zorv::ValueStatus::Ok)
                break;
            if (!same(va, vb))
                std::abort();
        }
    }
    if (a.eof() != b.eof() || a.fail() != b.fail())
        std::abort();
    if (!a.fail() && a.tellg() != b.tellg())
        std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < PanelSetup::HeadBytes)
        return 0;
    fuzz::Quiet quiet;
    const PanelSetup s(data);
    const std::string records =
        fuzz::text(data + PanelSetup::HeadBytes, size - PanelSetup::HeadBytes);
    compareReaders<double>(records, static_cast<size_t>(s.blockSize), 64);
    compareReaders<float>(records, static_cast<size_t>(s.blockSize), 64);

    IMAGE image;
    IMAGE* img = &image;
    char title[] = "t";
    char title2[] = "";
    SequenceGraph graph(30, 200, 400, s.bpl, 0, 0, s.grad, 150, title, title2);
    SequenceGraph* g = &graph;
    Xaxe axe(30, 200, 400, s.start, s.stop, s.lastLine, s.bpl, s.grad, 150);
    axe.Draw(img, 1);
    std::istringstream in(records);
    std::ostringstream rangeFile;
    Plage plage(7, 0, 20, 10);
    // With the top bit of the fourth byte, the same reading feeds the curves.
    const bool curves = data[3] & 0x80;
    Etat etat(30, 200, 400, s.start, s.stop, s.lastLine, s.bpl, s.grad, 150, 57, 50, RegimeColours,
              s.nStates);
    try {
        if (plage.Draw(img, g, s.start, s.stop, &axe, in, 1, 1, rangeFile, s.nStates, RegimeColours,
                       curves ? &etat : nullptr) == 0) {
            if (curves)
                etat.endFed(img);
            int y = 900;
            Plage::Legend(img, 30, y, s.nStates / 2, s.nStates, RegimeColours, 7, 1, 1, 400);
        } else if (!quiet.explains()) {
            std::abort();   // a range panel that fails says why
        }
        std::istringstream again(records);
        int best = 0;
        double pbest = 0;
        plage.LitEtats(again, s.nStates, best, pbest);
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    fuzz::render(image);
    return 0;
}
