/*
 * Constructs an unlinked point; whoever chains it sets next.
 */
#include "Point.h"

Point::Point(int px, int py) : x(px), y(py), next(nullptr) {}
