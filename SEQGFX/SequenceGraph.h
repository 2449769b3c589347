// Page geometry of the map: margins, line width, bases per line, title
// options, and the conversion of a base to a line and a pixel column.
#ifndef SEQGFX_SEQUENCEGRAPH_H
#define SEQGFX_SEQUENCEGRAPH_H

class Xaxe;

class SequenceGraph {
public:
    int mx;
    int yStart;
    int width;
    int bpl;
    int notitle;
    int ut;
    int grad;
    int lineHeight;
    char* titre;     // not owned
    char* titre_c;   // not owned

    SequenceGraph(int mx, int my, int width, int bpl, int notitle, int ut, int grad, int lineHeight,
                  char* titre, char* titre_c);
    void getAttributes(int& mx, int& yStart, int& width, int& bpl);
    void getAttG(int& notitle, int& ut, int& grad, int& lineHeight);
    void setYStart(int y);
    char* getTitre();
    char* getTitre_c();
    int WhichLine(int pos, int start);
    int InPixels(int pos, int line, int start, Xaxe* axe);
};

#endif
