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
    Feature* next = nullptr;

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
    int getPos();

protected:
    void setKind(const char* tag);
    // Where the feature's first base meets the axis of its map line, for
    // the glyphs drawn at that one point (promoters, terminators).
    void anchor(SequenceGraph* graph, int first, Xaxe* axe, int& x, int& y);
};

// Copies a colour name into a field of n characters, cut to fit.
void copyName(char* field, int n, const char* text);

// The same colour name as a string that lasts as long as the process. The
// shapes of a glyph keep the names they are given until the picture is
// written, and a feature may be gone by then (the features of a long
// sequence are rebuilt one at a time for their drawing).
const char* lastingName(const char* name);

#endif
