// The LOCUS line of a GenBank record: the locus name, the length of the
// sequence and its topology.
//
// NCBI writes the name, the length and its unit in columns
//   LOCUS       NC_005816               9609 bp    DNA     circular BCT 21-JUL-2008
// (older files in other columns); vector editors write names with blanks
// in them or no name at all:
//   LOCUS       E.coli DERA             1024 bp    DNA     circular SYN 01-JAN-2020
//   LOCUS                               4224 bp    DNA     circular
// So the line is read by its words, not its columns: the length is the
// number just before the unit (bp for nucleotides, aa for proteins, rc for
// the read count of a sequencing project's master record), and the name is
// what stands before that number.
#ifndef SEQGFX_LOCUSLINE_H
#define SEQGFX_LOCUSLINE_H

#include <string>

struct LocusLine {
    static constexpr int NameLength = 15;   // characters of the name kept

    std::string name;   // blanks trimmed, at most NameLength characters; may be empty
    int length = 0;     // held at INT_MAX when it is larger
    bool hasLength = false;
    bool circular = false;   // the word "circular" after the length

    // Reads a LOCUS line, the word LOCUS included. A line without the unit
    // word is read as the oldest files are: a name, then a number.
    static LocusLine parse(const std::string& text);
};

#endif
