// The annotated sequence as the map sees it, and the drawing driver.
#ifndef SEQGFX_SEQUENCEGFX_H
#define SEQGFX_SEQUENCEGFX_H

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Feature.h"
#include "LanePlan.h"
#include "MapExtras.h"
#include "Sequence.h"

class CDS;
class IMAGE;
class SequenceGraph;
class Xaxe;

// Colour of regime i (counted from 0); at most 10 regimes.
extern const char* const RegimeColours[10];

class SequenceGFX : public Sequence {
public:
    int nStates = 0;
    Xaxe* axe = nullptr;   // owned; made by Draw

    // Told of each feature as Draw draws it: its place in the file (from 1,
    // the item of its units' tag) and the feature with its location as
    // read, before it is cut to the window. Unset: nothing is told.
    std::function<void(int number, const Feature& feature)> onFeatureDrawn;

    // What the map draws beyond its default; null: nothing.
    const MapExtras* extras = nullptr;

    // What Draw drew, for a legend of the kinds present (legend present):
    // the features drawn of each row of the kind table, and of each key of
    // the kinds list of extras; whether a gene-like one has introns.
    struct Drawn {
        std::vector<long> rows, keys;
        bool introns = false;
    } drawn;
    // Told of each map line once its lanes and labels are laid out (extras
    // lanes or labels), y counted from the line's axis. Unset: nothing is told.
    std::function<void(const lanes::LineLayout&)> onLineLaidOut;

    SequenceGFX();
    ~SequenceGFX() override;

    void setAttributes(int start, int stop);
    Xaxe* getAxe();

    // Fills the image with the whole map. A stream counts as usable when
    // neither its fail nor its bad state is set.
    void Draw(IMAGE*& image, SequenceGraph*& graph, int zorvFlag, int seqFlag, int printF,
              int printCDS, int printmRNA, int printtRNA, int printrRNA, int printR, int printP,
              int dessinF, int dessinCDS, int dessinmRNA, int dessintRNA, int dessinrRNA,
              int dessinR, int dessinPl, int dessinPr, double seuil, std::istream& results,
              std::ostream& rangeFile, int* layout, long firstRecord, int nStates, int nAutocompl);

    // Writes a title from y on and moves y below it; broken into lines
    // when it is wider than the drawing. The text is cut up in place.
    void DrawTitre(IMAGE*& image, int& y, char* title, int width, int mx, const char* color,
                   int size, int centred);
    // Breaks text into lines of about maxLen characters.
    static void decoupeChaine(char* text, int maxLen, std::vector<std::string>& lines, int& count);
    // The feature legend below the last map line. With extras: an entry of
    // each key of the kinds list after those of the gene-like kinds, the
    // colours of the colour lines, and with legend present only the
    // entries of the kinds drawn (drawn).
    void Legend(IMAGE*& image, int lastLine, int mx, int y, int dessinF, int dessinCDS,
                int dessinmRNA, int dessintRNA, int dessinrRNA, int dessinR, int& legendX,
                int& legendY, int* layout, int width);

private:
    struct Plan;
    // The lanes and labels of every map line, from a walk of the features
    // drawn: what each feature is moved by and where its name goes.
    void planLines(Plan& plan, SequenceGraph* graph, const int* drawFlags, int lastLine);
    // A gene-like feature drawn as the plan says.
    void drawPlanned(Plan& plan, IMAGE*& image, SequenceGraph*& graph, CDS& feature, int number);
};

#endif
