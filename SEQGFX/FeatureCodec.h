// The record of a feature kept out of memory (the features of a long
// sequence wait as records between the reading of the file and the map),
// and the feature rebuilt from it, whole: every field of its kind, changed
// since its constructor or not, then its exon arrays. A feature of a class
// outside the kind table (and not of the kinds list, ExtraFeature) is left
// to its list to keep as it is.
#ifndef SEQGFX_FEATURECODEC_H
#define SEQGFX_FEATURECODEC_H

#include <memory>
#include <vector>

class Feature;
class RecordFile;

class FeatureCodec {
public:
    bool encode(const Feature& f, std::vector<unsigned char>& record);
    std::unique_ptr<Feature> decode(RecordFile& file);

    // What records take in memory while they wait to be written out.
    static constexpr unsigned BufferBytes = 1 << 16;
};

#endif
