// The probability curves of the hidden regimes, one framed panel per line.
#ifndef SEQGFX_ETAT_H
#define SEQGFX_ETAT_H

#include <iostream>

class IMAGE;
namespace zorv {
class RecordReader;
}

class Etat {
public:
    int nStates;
    const char* const* colours;   // not owned
    char lineColor[10] = "Black";
    char textColor[10] = "Black";
    int textSize = 10;
    int x0;
    int y;
    int width;
    int start;
    int stop;
    int lastLine;
    int bpl;
    int grad;
    int lineHeight;
    int xEnd;
    int offset;
    int panelHeight;
    short smallTick = 1;
    float scale = 0.0f;

    Etat(int x0, int y, int width, int start, int stop, int lastLine, int bpl,
         int grad, int lineHeight, int offset, int panelHeight,
         const char* const* colours, int nStates);
    // The stream must stand at the record of base start.
    void Draw(IMAGE*& image, std::istream& results);
    void DessineAxes(IMAGE*& image, int yBase, int line, int lineStart,
                     int nextStart, int tickStep, int gap, int lift);
    void DrawPoints(IMAGE*& image, int yBase, std::istream& results,
                    int lineStart, int nextStart, int lift);
    // Reads one probability; ends the process at the end of the file.
    void Litpetat(std::istream& results, float& p);
    int getSigne(int dx, int dy);

private:
    // The records being read by Draw (not owned), and the base whose record
    // is being read, for the messages.
    zorv::RecordReader* reader_ = nullptr;
    long base_ = 0;

    void readProbability(zorv::RecordReader& reader, float& p);
    void label(IMAGE*& image, int value, int centre, int yText);
};

#endif
