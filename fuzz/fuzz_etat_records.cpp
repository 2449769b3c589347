// The records as the curve panel reads them: the curves of every line of a
// short window, then single probabilities read from the stream.
#include <sstream>

#include "Etat.h"
#include "Image.h"
#include "SequenceGFX.h"
#include "harness.h"
#include "panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < PanelSetup::HeadBytes)
        return 0;
    fuzz::Quiet quiet;
    const PanelSetup s(data);
    const std::string records =
        fuzz::text(data + PanelSetup::HeadBytes, size - PanelSetup::HeadBytes);

    IMAGE image;
    IMAGE* img = &image;
    Etat etat(30, 200, 400, s.start, s.stop, s.lastLine, s.bpl, s.grad, 150, 57, 50, RegimeColours,
              s.nStates);
    std::istringstream in(records);
    try {
        etat.Draw(img, in);
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    std::istringstream again(records);
    try {
        for (int i = 0; i < 8; ++i) {
            float p = 0;
            etat.Litpetat(again, p);
        }
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    fuzz::render(image);
    return 0;
}
