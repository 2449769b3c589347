#include "SequenceGB.h"

#include "SequenceGFX.h"

// ---- stub ---------------------------------------------------------------
SequenceGB::SequenceGB() {}
SequenceGB::~SequenceGB() {}
void SequenceGB::setSequence(SequenceGFX* s) { sequence = s; }
int SequenceGB::readSequence(std::istream&) { return -1; }
void SequenceGB::readFeatures(std::istream&) {}
int SequenceGB::readGene(std::istream&) { return 0; }
int SequenceGB::readEndFeatures(std::istream&) { return 0; }
int SequenceGB::readStartStop(std::istream&, int&, int&, std::vector<int>&, std::vector<int>&)
{
    return -1;
}
int SequenceGB::readStart(std::istream&, int&, int&) { return -1; }
int SequenceGB::readStop(std::istream&) { return -1; }
int SequenceGB::isGenBank(std::istream&) { return 0; }
void SequenceGB::readSpace(std::istream&) {}
void SequenceGB::readName(std::istream&) {}
void SequenceGB::readSize(std::istream&) {}
