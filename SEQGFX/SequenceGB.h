// Reader of the GenBank flat file: locus, length and the features the map
// can show, with their locations, strands and names.
#ifndef SEQGFX_SEQUENCEGB_H
#define SEQGFX_SEQUENCEGB_H

#include <istream>
#include <vector>

class Sequence;
class SequenceGFX;

class SequenceGB {
public:
    static const int LineSize = 500;
    Sequence* sequence = nullptr;
    char line[LineSize] = {0};
    char geneName[16] = {0};

    SequenceGB();
    ~SequenceGB();

    void setSequence(SequenceGFX* s);
    // 0 when the feature table was read, -1 when the file does not begin
    // with LOCUS. Ends the process on a premature end of the feature table
    // and on a fatal location error.
    int readSequence(std::istream& in);
    void readFeatures(std::istream& in);
    int readGene(std::istream& in);
    int readEndFeatures(std::istream& in);

    // Locations: 0 with the strand and exons set, -1 for a form not handled.
    int readStartStop(std::istream& in, int& strand, int& lastExon,
                      std::vector<int>& starts, std::vector<int>& stops);
    int readStart(std::istream& in, int& strand, int& lastExon);
    int readStop(std::istream& in);

    int isGenBank(std::istream& in);
    void readSpace(std::istream& in);
    void readName(std::istream& in);
    void readSize(std::istream& in);
};

#endif
