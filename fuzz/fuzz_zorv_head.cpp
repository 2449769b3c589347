// The head readers of a results file: title and length, the model head,
// then the way to the record of the first base to draw (given by the first
// byte of the input, the rest being the file).
#include <sstream>

#include "harness.h"
#include "varnel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::Quiet quiet;
    const int start = 1 + data[0] % 64;
    std::istringstream in(fuzz::text(data + 1, size - 1));
    char title[TitleLength + 1];
    int length = 0;
    int type = 0, second = 0, order = 0, nStates = 0, algo = 0, nAutocompl = 0, outputKind = 0;
    char letter = 'N';
    try {
        if (LireDebZorv(in, title, length) != 0)
            return 0;
        if (LitDebut(in, type, second, order, nStates, algo, letter, nAutocompl, outputKind) != 0) {
            if (!quiet.explains())
                std::abort();   // LitDebut writes its own message
            return 0;
        }
        if (nStates < 1 || nStates > MaxRegimes)
            std::abort();   // refused by LitDebut
        if (static_cast<long>(in.tellg()) < 0)
            std::abort();   // the run needs the position of the first record
        if (LitDebutPetat(in, start, nStates) != 0) {
            if (!quiet.explains())
                std::abort();
            return 0;
        }
        if (static_cast<long>(in.tellg()) < 0)
            std::abort();   // the panels seek back to it
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    return 0;
}
