// Homogeneous ranges: runs of bases with the same most probable regime,
// listed, written to the range file and drawn as bars.
#ifndef SEQGFX_PLAGE_H
#define SEQGFX_PLAGE_H

#include <iostream>
#include <vector>

class Etat;
class IMAGE;
class SequenceGraph;
class Xaxe;

class Plage {
public:
    int gap;
    int rowHeight;
    int axisGap;
    int rowsGap;
    std::vector<int> rowOffset;

    Plage(int rowHeight, int gap, int axisGap, int rowsGap);

    // 0 on success, 1 when the results file ends too early. With curves,
    // the same reading of the records also feeds the probability curves
    // (Etat::begin, feed; the caller ends them with Etat::endFed), so that
    // the records are read once for both panels.
    int Draw(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe,
             std::istream& results, int printP, int dessinPl, std::ostream& rangeFile, int nStates,
             const char* const* colours, Etat* curves = nullptr);
    // Reads one record: the most probable regime and its probability.
    // 1 after its message when the file ends, a value is not a number or
    // no regime has a probability above -1.
    int LitEtats(std::istream& results, int nStates, int& best, double& pbest);
    // The base whose record LitEtats reads, named in its messages.
    long base = 0;
    void print(std::ostream& out, int first, int last, int regime, const char* colour, double pmin,
               double pmax);
    void Draw1Plage(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe, int first,
                    int last, int regime, const char* const* colours, std::vector<int>& lastLeft,
                    std::vector<int>& lastRight, std::vector<int>& lastY, int& combLeft,
                    int& combRight, int& combY);
    int FinLigne(int, int line, int bpl, int start);
    // The regime legend; uses no field of the object.
    static void Legend(IMAGE*& image, int x0, int& y, int nAutocompl, int nStates,
                       const char* const* colours, int rowHeight, int dessinPl, int dessinPr,
                       int width);
};

#endif
