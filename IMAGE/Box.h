// A rectangle given by two opposite corners: a four-point PolyLine whose
// corners run (x1, y1), (x2, y1), (x2, y2), (x1, y2).
#ifndef IMAGE_BOX_H
#define IMAGE_BOX_H

#include "PolyLine.h"

class Box : public PolyLine {
public:
    Box();   // empty, for a unit rebuilt from its record
    Box(IMAGE*& image, int x1, int y1, int x2, int y2, const char* penColor = nullptr, int size = 0,
        const char* fillColor = nullptr, int dash = 0, const char* url = nullptr);
};

#endif
