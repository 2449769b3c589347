/*
 * Holds one colour entry: setColor narrows the xfig number to short and each channel to unsigned
 * short, and print writes all fields to standard output.
 */
#include "Color.h"

#include <iostream>

Color::Color() {}

Color::Color(const char* name, int xfigColor, int red, int green, int blue)
{
    setColor(name, xfigColor, red, green, blue);
}

void Color::setColor(const char* n, int xfig, int r, int g, int b)
{
    name = n;
    xfigColor = static_cast<short>(xfig);
    red = static_cast<unsigned short>(r);
    green = static_cast<unsigned short>(g);
    blue = static_cast<unsigned short>(b);
}

void Color::print()
{
    // A null name prints as empty text.
    std::cout << "Color: xfigColor = " << xfigColor << " Red = " << red << " Green = " << green
              << " Blue = " << blue << " Name = " << (name ? name : "") << "\n";
}
