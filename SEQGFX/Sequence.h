// An annotated sequence: locus, length, the stretch to draw and its
// features in file order. The sequence owns its features. The first ones
// (memoryFeatures(), DefaultMemoryFeatures unless set) are kept as objects
// in a list; those that follow wait out of memory, as records, until the
// map walks them: the memory of a run does not grow with the number of
// features.
#ifndef SEQGFX_SEQUENCE_H
#define SEQGFX_SEQUENCE_H

#include <memory>

class Feature;
class FeatureStore;

class Sequence {
public:
    static const int LocusLength = 91;
    char locus[LocusLength + 1] = {0};
    int size = -1;
    int start = 0;
    int stop = 0;
    int featureCount = 0;         // all of them, kept in memory or not
    Feature* current = nullptr;   // tail while building, cursor while walking
    Feature* first = nullptr;     // the list of those kept in memory

    static constexpr int DefaultMemoryFeatures = 2048;

    Sequence();
    virtual ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void setLocus(const char* name);
    char* getLocus();
    void setSize(int size);
    int getSize();
    // Takes ownership of f and appends it to the features. Past the number
    // kept as objects, f itself is freed at once (its record stays).
    void addFeature(Feature* f);

    // Walking the features in file order: the first, then each next one;
    // nullptr past the last, or when no walk was begun or a feature was
    // added since. A feature that waited out of memory is rebuilt for the
    // walk and lives until the next step; changes made to it are not kept.
    // A store that cannot be read back ends the run.
    Feature* firstFeature();
    Feature* nextFeature();

    // How many features are kept as objects. Once one waits out of memory,
    // all later ones do, whatever is set, so the file order holds.
    void setMemoryFeatures(int n) { memoryFeatures_ = n < 0 ? 0 : n; }
    int memoryFeatures() const { return memoryFeatures_; }

private:
    int memoryFeatures_ = DefaultMemoryFeatures;
    int inMemory_ = 0;
    Feature* tail_ = nullptr;
    std::unique_ptr<FeatureStore> store_;
    std::unique_ptr<Feature> loaded_;   // the stored feature being walked
    bool walkingStore_ = true;          // with storeLeft_ 0: no walk going on
    long long storeLeft_ = 0;

    Feature* fromStore();
    void endWalk();
};

#endif
