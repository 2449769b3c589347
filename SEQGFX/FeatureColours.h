// Colours as the configuration and the qualifiers of vector editors write
// them, and a feature's own colour read from its qualifiers.
#ifndef SEQGFX_FEATURECOLOURS_H
#define SEQGFX_FEATURECOLOURS_H

#include <string>

// A colour written as a name of the colour table (of any case), #rrggbb or
// #rgb (hex digits of any case), or one of a few common names that the
// table does not have (orange, purple, grey...), given as the shapes name
// it: the table's name, or #rrggbb in lower case (a table name when the
// table has that very colour). Empty for a text that is no colour. Blanks
// around the text and quotes around it are dropped.
std::string colourName(const std::string& text);

// A feature's own colour, from the qualifiers its lines hold:
//   /ApEinfo_fwdcolor  for a feature on the direct strand,
//   /ApEinfo_revcolor  for one on the complementary strand,
//   /color             for either,
// in that order: the first that holds a colour gives it. A value that is no
// colour is passed over; a qualifier given twice gives its last colour.
class QualifierColours {
public:
    // A new feature: nothing found yet.
    void begin();
    // One qualifier line of the feature, its leading blanks dropped.
    void readLine(const char* line);
    // The colour of the feature on strand (1 direct, anything else
    // complementary), as colourName gives it; empty when it has none.
    std::string colour(int strand) const;

private:
    std::string forward_, reverse_, any_;
};

#endif
