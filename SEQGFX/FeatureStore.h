// Features of a long sequence kept out of memory between the reading of the
// file and the drawing of the map: each one is written as a compact record
// and rebuilt, whole and in its place in the file order, when the map walks
// the list. The store owns what is put in it.
#ifndef SEQGFX_FEATURESTORE_H
#define SEQGFX_FEATURESTORE_H

#include <memory>
#include <vector>

class Feature;
class ShapeStore;

class FeatureStore {
public:
    FeatureStore();
    ~FeatureStore();
    FeatureStore(const FeatureStore&) = delete;
    FeatureStore& operator=(const FeatureStore&) = delete;

    // Appends f. A feature of a kind the store cannot rebuild (a class of
    // its own outside the map's kinds) is kept as it is, in its place.
    void put(std::unique_ptr<Feature> f);
    long long records() const;

    // Reading in order, from the first feature on; false when the records
    // cannot be read back.
    bool startReading();
    // The next feature: rebuilt into slot (which owns it until the next
    // call) or one kept as it is. nullptr when the records cannot be read.
    Feature* next(std::unique_ptr<Feature>& slot);

    // What a record takes in memory while it waits to be written out.
    static constexpr unsigned BufferBytes = 1 << 16;

private:
    std::unique_ptr<ShapeStore> records_;
    std::vector<std::unique_ptr<Feature>> keptAside_;
};

#endif
