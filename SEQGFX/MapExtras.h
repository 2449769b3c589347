// What the map draws beyond its default, each switched on by a keyword of
// the configuration file (none given: the map is drawn as it always was).
#ifndef SEQGFX_MAPEXTRAS_H
#define SEQGFX_MAPEXTRAS_H

#include <string>
#include <utility>
#include <vector>

struct MapExtras {
    // lanes 1: features of one strand that overlap go to lanes of their own.
    bool lanes = false;
    // labels 1: a name that does not fit its glyph is put beside or above
    // it, with a leader line where it moved.
    bool labels = false;
    // kinds KEY,KEY...: further GenBank keys drawn with a generic glyph
    // (several lines make one list).
    std::vector<std::string> kinds;
    // legend present: the feature legend shows only the kinds drawn.
    bool legendPresent = false;
    // colour KIND COLOUR (repeatable): a kind's colour, by a name of the
    // colour table or as #rrggbb. KIND is a legend's kind word (CDS, mRNA,
    // tRNA, rRNA, repeat, promoter, terminator) or a key of `kinds`.
    std::vector<std::pair<std::string, std::string>> kindColours;
    // featurecolours 1: a feature's own colour from the qualifiers vector
    // editors write (/color, /ApEinfo_fwdcolor, /ApEinfo_revcolor).
    bool featureColours = false;
    // ticknumbers 1: every graduation tick numbered, labels thinned so that
    // none collide.
    bool tickNumbers = false;

    // Whether any is set.
    bool any() const
    {
        return lanes || labels || !kinds.empty() || legendPresent || !kindColours.empty() ||
               featureColours || tickNumbers;
    }
};

#endif
