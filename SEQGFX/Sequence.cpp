#include "Sequence.h"

#include <iostream>

#include "EndRun.h"
#include "Feature.h"
#include "FeatureStore.h"

Sequence::Sequence() {}

Sequence::~Sequence()
{
    Feature* f = first;
    while (f) {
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
    if (!f)
        return;
    // A walk in progress ends here: nextFeature() gives no more until a new
    // walk begins at firstFeature().
    endWalk();
    if (featureCount < 2147483647)
        ++featureCount;
    // Once one feature waits out of memory, every later one does too, so
    // that the order of the file is kept.
    if (store_ || inMemory_ >= memoryFeatures_) {
        if (!store_)
            store_.reset(new FeatureStore());
        store_->put(std::unique_ptr<Feature>(f));
        return;
    }
    f->next = nullptr;
    if (!tail_)
        first = f;
    else
        tail_->next = f;
    tail_ = current = f;
    ++inMemory_;
}

void Sequence::endWalk()
{
    loaded_.reset();
    walkingStore_ = true;
    storeLeft_ = 0;
}

Feature* Sequence::firstFeature()
{
    loaded_.reset();
    walkingStore_ = false;
    current = first;
    return current ? current : fromStore();
}

Feature* Sequence::nextFeature()
{
    if (walkingStore_)
        return fromStore();
    if (current)
        current = current->next;
    return current ? current : fromStore();
}

Feature* Sequence::fromStore()
{
    if (!walkingStore_) {
        walkingStore_ = true;
        storeLeft_ = store_ ? store_->records() : 0;
        if (storeLeft_ > 0 && !store_->startReading())
            storeLeft_ = -1;
    }
    Feature* f = nullptr;
    if (storeLeft_ > 0) {
        --storeLeft_;
        f = store_->next(loaded_);
        if (f)
            return f;
    } else if (storeLeft_ == 0) {
        loaded_.reset();
        return nullptr;
    }
    std::cerr << std::endl
              << "Relecture du fichier temporaire des features impossible" << std::endl;
    endRun(1);
}
