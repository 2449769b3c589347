// The kinds of feature the map knows, one row each: the GenBank keys that
// make one, its class, its kind tag (also the word of its listing line),
// its look, the configuration flags that list and draw it, and its entry
// in the legend. Adding a kind is adding a row (and, for a glyph of its
// own, a class).
//
// The configuration may add kinds of its own (kinds KEY,KEY...): each key
// is a kind read and drawn with a generic glyph (ExtraFeature), listed and
// drawn under printF and dessinF, with a colour of a fixed palette and a
// legend entry captioned by its key.
#ifndef SEQGFX_FEATUREKINDS_H
#define SEQGFX_FEATUREKINDS_H

#include <iosfwd>
#include <memory>
#include <string>

class Feature;
struct MapExtras;

// The listing and drawing flags of the configuration come in six pairs
// (printF/dessinF, printCDS/dessinCDS, ... printR/dessinR); a kind is
// listed and drawn under one of them.
enum class FlagSlot { Signals = 0, Cds, MRna, TRna, RRna, Repeats, Count };

struct FeatureKind {
    const char* tag;          // kind tag: "Cds", "Promoter"...
    const char* word;         // the kind in the configuration (colour CDS Red)
    const char* keys[3];      // texts that begin its GenBank keys
    const char* tooComplex;   // message for a location not handled
    bool geneLike;            // qualifiers read, drawn as a band
    bool labelled;            // its band carries its name
    FlagSlot flags;
    // Look: the band's offset below the axis (gene-like kinds) and colour.
    short pos;
    const char* colour;
    // Legend of the gene-like kinds: caption and its width in pixels, and
    // how far past the sample before it the row must reach (0: never) for
    // the caption to begin a new row.
    const char* caption;
    short captionWidth;
    short breakBefore;
    // A feature of the kind, with exons 0..lastExon.
    std::unique_ptr<Feature> (*make)(const char* name, const int* starts, const int* stops,
                                     int lastExon, int strand, int function);
    // True when f is of the kind's own class.
    bool (*isOfClass)(const Feature& f);
};

namespace kinds {

// The rows of the kinds that have a class of their own.
enum Row { CdsRow = 0, MRnaRow, TRnaRow, RRnaRow, RepeatRow, PromoterRow, TerminatorRow };

// Rows: the gene-like kinds in the order of their legend entries, then
// promoters and terminators (whose legend entries come first).
int count();
const FeatureKind& row(int index);
// The row whose key texts begin key (at most one does), or -1.
int rowOfKey(const char* key);
// The row of a kind word of the configuration (CDS, mRNA, tRNA, rRNA,
// repeat, promoter, terminator), or -1.
int rowOfWord(const std::string& word);

// The colour of the index-th key of the kinds list (from 0), as the shapes
// name it: a palette of eight, none of them near a colour of the rows,
// gone through again past its end.
const char* otherColour(int index);
// The colour the colour lines of extras give a kind word or key (the last
// line that names it), as the shapes name it; empty when none does.
std::string colourOf(const MapExtras& extras, const std::string& kind);
// True when every colour line of extras names a kind word or a key of the
// kinds list; else says which does not, and the kinds known, on err.
bool checkColours(const MapExtras& extras, std::ostream& err);

}   // namespace kinds

#endif
