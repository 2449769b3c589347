// The probability curves of the hidden regimes, one framed panel per line.
#ifndef SEQGFX_ETAT_H
#define SEQGFX_ETAT_H

#include <iostream>
#include <vector>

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

    Etat(int x0, int y, int width, int start, int stop, int lastLine, int bpl, int grad,
         int lineHeight, int offset, int panelHeight, const char* const* colours, int nStates);
    // The stream must stand at the record of base start.
    void Draw(IMAGE*& image, std::istream& results);
    void DessineAxes(IMAGE*& image, int yBase, int line, int lineStart, int nextStart, int tickStep,
                     int gap, int lift);
    void DrawPoints(IMAGE*& image, int yBase, std::istream& results, int lineStart, int nextStart,
                    int lift);
    // Reads one probability; ends the process at the end of the file.
    void Litpetat(std::istream& results, float& p);
    int getSigne(int dx, int dy);

    // Drawing fed one record at a time, for a caller that reads the records
    // once for both panels (the range panel): begin() gives the number of
    // records the panel reads from base start on (0 when it reads none);
    // feed() takes each of them in turn, its nStates probabilities, or
    // floatOk false for a value that is a number but not a float, which
    // the panel refuses; the shapes are kept aside in the image (see
    // IMAGE::holdShapes). endFed() then ends the process with the panel's
    // message if a value was refused, or appends the held shapes after the
    // image's own and completes the panels.
    long long begin();
    void feed(IMAGE*& image, const float* p, bool floatOk, long base);
    void endFed(IMAGE*& image);

private:
    // The panels in progress: current line, its first base and its count of
    // records, the records of it drawn so far, and the working state of its
    // curves (see DrawPoints).
    int lines_ = 0;
    int line_ = 0;
    bool open_ = false;
    int lineStart_ = 0;
    int nextStart_ = 0;
    int yBase_ = 0;
    long long count_ = 0;
    long long k_ = 0;
    int tickStep_ = 0;
    bool refused_ = false;
    long refusedBase_ = 0;
    std::vector<int> segX_, segY_, curX_, curY_;
    std::vector<double> slope_;
    std::vector<short> sign_;
    // The column of the last point: k, and k x width divided by bpl.
    long long colK_ = -1, colQ_ = 0, colR_ = 0;

    void clearCurves();
    void openLine(IMAGE*& image);
    void point(IMAGE*& image, const float* p);
    void curve(IMAGE*& image, long long k, const float* p, int yBase, int lift);
    void closeLine(IMAGE*& image);
    void end(IMAGE*& image);

private:
    // The base whose record is being read, for the messages.
    long base_ = 0;

    void readProbability(zorv::RecordReader& reader, float& p);
    void label(IMAGE*& image, int value, int centre, int yText);
};

#endif
