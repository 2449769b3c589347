#include "Sequence.h"

#include "Feature.h"

Sequence::Sequence() {}

Sequence::~Sequence()
{
    Feature* f = first;
    for (int i = 0; i < featureCount && f; ++i) {
        Feature* n = f->next;
        delete f;
        f = n;
    }
}

void Sequence::setLocus(const char* name) { copyName(locus, LocusLength + 1, name); }

char* Sequence::getLocus() { return locus; }

void Sequence::setSize(int s) { size = s; }

int Sequence::getSize() { return size; }

void Sequence::addFeature(Feature* f)
{
    if (featureCount == 0 || !first)
        first = f;
    else
        current->next = f;
    current = f;
    ++featureCount;
}
