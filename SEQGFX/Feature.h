// A feature of the map: its place, strand, exons, name and kind tag.
#ifndef SEQGFX_FEATURE_H
#define SEQGFX_FEATURE_H

#include <iostream>
#include <vector>

class IMAGE;
class SequenceGraph;
class Xaxe;

class Feature {
public:
    static const int NameLength = 15;
    short height = 2;
    short pos = 20;
    char name[NameLength + 1] = {0};
    int start = 0;
    int stop = 0;
    int strand = 1;
    int lastExon = 0;
    char kind[20] = {0};
    int length = 0;
    std::vector<int> exonStarts;   // lastExon + 1 entries (none for the
    std::vector<int> exonStops;    // single-range form)
    int kindRow = -1;              // its row of the kind table; -1: none
    // A feature drawn in pieces: parts on both strands (trans-splicing),
    // parts out of order, a feature across the origin of a circular
    // molecule, or an order(). Its exons are then its parts in the order of
    // transcription, each with its strand here, and start and stop are the
    // bases the listing shows. Empty for every other feature.
    std::vector<signed char> partStrands;
    bool joined = true;   // false for an order(): no intron lines between its parts
    // Its own colour, from its qualifiers (featurecolours 1), as the shapes
    // name it: a name of the colour table or #rrggbb; empty: its kind's.
    static const int ColourLength = 15;
    char colour[ColourLength + 1] = {0};

    // Single-range form, used for the legend's samples.
    Feature(const char* name, int start, int stop, int strand);
    // Exon form: copies entries 0..lastExon of starts and stops.
    Feature(const char* name, const int* starts, const int* stops, int lastExon, int strand);
    virtual ~Feature();
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    // One line of the feature listing (the base part has no line end).
    virtual void print(std::ostream& out = std::cout);
    virtual void Draw(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe);
    // Draws the feature from now on in colour (a name of the colour table
    // or #rrggbb); the base has no colour.
    virtual void setColour(const char* colour);
    int getPos();

    bool inPieces() const { return !partStrands.empty(); }
    // Makes the feature one in pieces: its parts in the order of
    // transcription, the bases the listing shows and whether the parts are
    // spliced together.
    void setPieces(const std::vector<int>& starts, const std::vector<int>& stops,
                   const std::vector<signed char>& strands, int first, int last, bool joined);
    // Whether the feature is on the window first..last: it begins before
    // last and ends after first (a feature in pieces: one of its parts); a
    // feature of one base lies between them, ends included.
    bool meets(int first, int last) const;

protected:
    // Takes the kind tag of row `row` of the kind table.
    void setKind(int row);
    // Where the feature's first base meets the axis of its map line, for
    // the glyphs drawn at that one point (promoters, terminators).
    void anchor(SequenceGraph* graph, int first, Xaxe* axe, int& x, int& y);
};

// Copies a name into a field of n characters, cut to fit.
void copyName(char* field, int n, const char* text);

#endif
