// The scale axis of every map line: base line, ticks and position labels.
#ifndef SEQGFX_XAXE_H
#define SEQGFX_XAXE_H

class IMAGE;

class Xaxe {
public:
    short bigTick = 3;
    short smallTick = 1;
    short textSize = 10;
    char lineColor[10] = "Black";
    char textColor[12] = "Black";
    int x0;
    int y;
    int width;
    int start;
    int stop;
    int bpl;
    int lastLine;
    int grad;
    int xEnd;
    float scale = 0.0f;   // bases per pixel, set by Draw
    int lineHeight;
    // Numbers every graduation tick too (configuration `ticknumbers 1`),
    // thinned to every k-th tick so that no two labels collide.
    bool tickNumbers = false;

    Xaxe(int x0, int y, int width, int start, int stop, int lastLine, int bpl, int grad,
         int lineHeight);
    // Draws the axes of all lines; returns the y one lineHeight below the
    // last axis. drawLine 1 draws the base lines too.
    int Draw(IMAGE*& image, int drawLine);

private:
    // The k of the tick labels: every k-th tick of a line is numbered (its
    // start, tick 0, carries the left end number). The smallest k that
    // leaves one character of room between two labels as wide as the
    // widest number of the map; past the last tick when none fits.
    long long tickLabelStep() const;
};

#endif
