// The window and geometry of the panel targets, taken from the first bytes
// of the input: number of regimes, bases to draw, bases per line and
// graduation. The rest of the input is the records.
#ifndef FUZZ_PANEL_H
#define FUZZ_PANEL_H

#include <cstddef>
#include <cstdint>

struct PanelSetup {
    int nStates, start, stop, bpl, grad, lastLine, blockSize;
    static const size_t HeadBytes = 4;

    PanelSetup(const uint8_t* d)
    {
        nStates = 1 + d[0] % 10;
        start = 1 + (d[1] >> 6) * 1000;
        stop = start + 2 + d[1] % 64 * 5;
        bpl = 100 * (1 + d[2] % 4);
        grad = d[2] / 4 % 3 == 0 ? 0 : bpl / 10;
        blockSize = 1 + d[3] % 32;
        const long long span = static_cast<long long>(stop) - start;
        lastLine = static_cast<int>(span / bpl);
        if (span % bpl == 0)
            --lastLine;
    }
};

#endif
