// A feature's location as the feature table writes it, read whole: its
// parts in the order of transcription, each with its strand, and how they
// are laid out on the sequence.
//
// The GenBank reader reads the common forms (a range, its complement, a
// join of ranges and the complement of such a join) itself, as it always
// has; Location reads the others (order, joins of complements, single
// bases, nested forms) and lays out every location whose parts do not make
// one run of exons on one strand: parts on both strands, parts out of
// order, a feature across the origin of a circular molecule.
#ifndef SEQGFX_LOCATION_H
#define SEQGFX_LOCATION_H

#include <string>
#include <vector>

struct LocationPart {
    int start = 0;
    int stop = 0;     // before start: the part runs across the origin
    int strand = 1;   // 1 direct, -1 complementary
};

class Location {
public:
    // Deeper nesting of complement, join and order is refused.
    static constexpr int MaxDepth = 32;

    std::vector<LocationPart> parts;   // in the order of transcription
    bool joined = true;                // false for order(): parts not spliced together

    // Reads a whole location, its lines put end to end. False for a form
    // that is not handled: a position in another entry, a site between two
    // bases, one-of, bond, gap, anything unknown.
    bool parse(const std::string& text);

    // The parts of a joined location read as written on one strand (the
    // complement of a join, or a join): the exons as written.
    static Location written(int strand, const std::vector<int>& starts,
                            const std::vector<int>& stops);

    // The parts in the order they lie on the direct strand: as transcribed
    // for a direct feature, the other way for a complementary one. Only
    // for a feature whose parts share one strand.
    std::vector<LocationPart> directOrder() const;
    bool oneStrand() const;

    // True when the location, on a circular molecule of `size` bases, runs
    // once across the origin: one part from its start past the last base
    // on to its stop (stop before start), or two parts side by side, one
    // ending on the last base and the next starting on the first; every
    // other step forward, and the end before the beginning. Such a part is
    // then cut in two at the origin.
    bool crossOrigin(int size);
};

#endif
