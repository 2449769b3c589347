// The configuration reader, then the derived layout and the checks as the
// run applies them to a 100000-base sequence. The names keyword is read
// both ways: ahead of the rest (LireNomsConfig), then with the whole file;
// the two lists must agree.
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "varnel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet quiet;
    std::istringstream in(fuzz::text(data, size));
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    config[cfg::stop] = 100000;
    int titleFlag = 0;
    char title[TitleLength + 1] = "LOCUS Physical Map.";
    std::vector<std::string> names, namesAhead;
    MapExtras extras, extrasAhead;
    try {
        std::istringstream ahead(fuzz::text(data, size));
        const int aheadStatus = LireNomsConfig(ahead, namesAhead, &extrasAhead);
        if (LireConfig(in, config, titleFlag, title, &names, &extras) != 0) {
            if (!quiet.explains())
                std::abort();   // the reader writes its own messages
            return 0;
        }
        if (aheadStatus == 0 && names != namesAhead)
            std::abort();
        // A file read whole gives the reader's settings as read ahead.
        if (aheadStatus == 0 && (extras.kinds != extrasAhead.kinds ||
                                 extras.featureColours != extrasAhead.featureColours))
            std::abort();
        std::ostringstream listing;
        Printoptions(config, 0.0, listing, &names);
        std::string titre_c;
        int layout[LayoutCount] = {0};
        getTitre_c(1, 0, 0, 2, 0, titre_c, config, 1, 1);
        initYdessin(layout, 2, config, 1, 1);
        CalculLignes(config);
        if (VerifConfig(config, titleFlag, title) != 0 && !quiet.explains())
            std::abort();
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    return 0;
}
