// One entry of the image's colour table.
#ifndef IMAGE_COLOR_H
#define IMAGE_COLOR_H

class Color {
public:
    short xfigColor = 0;
    int gifIndex = -1;   // palette index in the GIF being written
    unsigned short red = 0, green = 0, blue = 0;
    const char* name = nullptr;   // constant text, never copied nor freed
    Color* next = nullptr;

    Color();
    Color(const char* name, int xfigColor, int red, int green, int blue);
    void setColor(const char* name, int xfigColor, int red, int green, int blue);
    void print();
};

#endif
