// The -record option: which record of a GenBank file that holds several
// to draw, and with -record all the file each record's map goes to,
// replaced only by a complete new one (ReplacingFile, as every output).
#ifndef VARNEL_RECORDS_H
#define VARNEL_RECORDS_H

#include <map>
#include <set>
#include <string>

#include "ReplacingFile.h"
#include "SequenceGB.h"

// What -record asks for; First when it is not given.
struct RecordChoice {
    enum Kind { First, Number, Name, All, Invalid };
    Kind kind = First;
    long number = 0;    // Number: from 1 (held at LONG_MAX beyond)
    std::string name;   // Name: a locus name, an accession or a version
};

// The value of -record: "all"; a number (digits only, 1 or more); any other
// text is a name. Empty text, 0 and a minus sign before digits are not
// accepted (Invalid).
RecordChoice parseRecordChoice(const char* value);

// The files the maps of the records go to with -record all, one after the
// other: the -gif file's name with "-" and the record's name put before its
// extension (maps.gif and the record U49845 give maps-U49845.gif; a name
// without extension gets the record's name at its end). The record's name
// is its locus name, else its accession, else its number; made fit for a
// file name: letters, digits and . - _ + are kept, any other character (a
// '/', a blank, a control character) becomes '_', and so does a leading
// '.'; at most NameLimit characters. A file name given already gets "-2",
// "-3"... after the record's name.
class RecordFiles {
public:
    static constexpr std::size_t NameLimit = 100;

    std::string next(const std::string& gif, const SequenceGB::RecordHead& head, long number);

private:
    std::set<std::string> given_;
    std::map<std::string, long> lastSuffix_;   // by file name without suffix
};

#endif
