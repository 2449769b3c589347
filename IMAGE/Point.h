// One point of a unit, in pixels (y downwards), chained in order of addition.
#ifndef IMAGE_POINT_H
#define IMAGE_POINT_H

class Point {
public:
    int x, y;
    Point* next;
    Point(int x, int y);
};

#endif
