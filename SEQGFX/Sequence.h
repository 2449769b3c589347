// An annotated sequence: locus, length, the stretch to draw and its
// features in file order. The sequence owns its features.
#ifndef SEQGFX_SEQUENCE_H
#define SEQGFX_SEQUENCE_H

class Feature;

class Sequence {
public:
    static const int LocusLength = 91;
    char locus[LocusLength + 1] = {0};
    int size = -1;
    int start = 0;
    int stop = 0;
    int featureCount = 0;
    Feature* current = nullptr;   // tail while building, cursor while walking
    Feature* first = nullptr;

    Sequence();
    virtual ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void setLocus(const char* name);
    char* getLocus();
    void setSize(int size);
    int getSize();
    // Takes ownership of f and appends it to the list.
    void addFeature(Feature* f);
};

#endif
