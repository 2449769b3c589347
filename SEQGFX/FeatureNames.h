// The name of a gene-like feature, taken from its qualifiers.
//
// A list of qualifiers is looked at in order; the first that gives a name
// names the feature. Without a list, /gene then /note are looked at, as
// the reader always did. What a qualifier gives:
//   /gene   its value; a value of WordLength characters or more gives its
//           first word instead;
//   /note   the first word of its value;
//   others  (/label, /locus_tag, /product...) as /gene: the value, or its
//           first word when it is WordLength characters or more. The value
//           may be quoted or not (vector editors write /label=AmpR
//           promoter); only what its first line holds is looked at.
// A word ends at a blank, comma, semicolon, colon or full stop and keeps at
// most WordLength characters. A qualifier given twice gives its last
// value; one that is absent, or gives an empty name, is passed over.
#ifndef SEQGFX_FEATURENAMES_H
#define SEQGFX_FEATURENAMES_H

#include <string>
#include <vector>

class FeatureNamer {
public:
    static constexpr int WordLength = 14;

    FeatureNamer();   // /gene, then /note
    explicit FeatureNamer(const std::vector<std::string>& qualifiers);

    // A new feature: nothing found yet.
    void begin();
    // One qualifier line of the feature, its leading blanks dropped.
    void readLine(const char* line);
    // The name found, empty when no qualifier gave one.
    const std::string& name() const;

private:
    enum class Rule { Gene, Note, Value };
    struct Source {
        std::string prefix;   // "/gene=\"", "/label="...
        Rule rule;
    };
    std::vector<Source> sources_;
    std::vector<std::string> found_;   // by source, for the feature being read
};

#endif
