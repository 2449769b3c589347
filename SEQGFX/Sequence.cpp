/*
 * Holds a sequence's locus, size and features; features go to a SpillList bounded by budget_, and
 * a walk that cannot read back its store ends the run.
 */
#include "Sequence.h"

#include <iostream>
#include <memory>

#include "EndRun.h"

// budget_ is declared before features_, so it exists when it is passed to the list.
Sequence::Sequence() : features_(budget_, FeatureCodec(), FeatureCodec::BufferBytes) {}

Sequence::~Sequence() {}

void Sequence::setLocus(const char* name) { copyName(locus, LocusLength + 1, name); }

char* Sequence::getLocus() { return locus; }

void Sequence::setSize(int s) { size = s; }

int Sequence::getSize() { return size; }

void Sequence::addFeature(Feature* f)
{
    if (!f)
        return;
    if (featureCount < 2147483647)
        ++featureCount;
    features_.add(std::unique_ptr<Feature>(f));
}

Feature* Sequence::firstFeature() { return checked(features_.first()); }

Feature* Sequence::nextFeature() { return checked(features_.next()); }

Feature* Sequence::checked(Feature* f)
{
    if (f || !features_.failed())
        return f;
    std::cerr << std::endl
              << "Relecture du fichier temporaire des features impossible" << std::endl;
    endRun(1);
}
