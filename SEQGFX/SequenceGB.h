// Reader of the GenBank flat file: locus, length and the features the map
// can show, with their locations, strands and names.
//
// The reader is a line-and-column scanner built on three small reading
// primitives (count blanks, read to a delimiter, read a line); it tells
// lines apart by the number of blanks they begin with (feature keys after
// exactly 5, qualifiers and continuations after 21).
#ifndef SEQGFX_SEQUENCEGB_H
#define SEQGFX_SEQUENCEGB_H

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "FeatureColours.h"
#include "FeatureNames.h"
#include "RecordScan.h"

class Feature;
class Sequence;
class SequenceGFX;
struct MapExtras;

class SequenceGB {
public:
    static constexpr int LineSize = 500;
    static constexpr int NameLength = 15;     // locus and gene names
    static constexpr int DefaultLimit = 80;   // limit of a read unless stated
    static constexpr int JoinLimit = 200;     // rest of a joined location
    static constexpr int SkipLimit = 300;     // lines of a feature skipped
    // Characters of a location, its lines put end to end; a longer one is
    // not handled.
    static constexpr int MaxLocationLength = 65536;

    // A location as a feature is made from it.
    struct FoundLocation {
        int strand = 1;
        std::vector<int> starts, stops;   // the exons
        // A feature in pieces (see Feature::partStrands): each part's strand,
        // the parts being the exons in the order of transcription; empty for
        // every other feature.
        std::vector<signed char> strands;
        bool joined = true;
        int first = 0, last = 0;   // in pieces: the bases the listing shows
    };

    Sequence* sequence = nullptr;
    char line[LineSize] = {0};             // always holds the text read last
    char geneName[NameLength + 1] = {0};   // name of the next feature created
    FeatureNamer namer;                    // finds geneName in the qualifiers

    // Blanks handed back to the stream by the last step; the primitives
    // serve them before the stream's own characters.
    int pendingBlanks = 0;
    // Set when a location that is not handled has already consumed the
    // rest of its key line: skipping the feature then starts at the next
    // line instead of consuming it.
    bool keyLineConsumed = false;

    SequenceGB();
    ~SequenceGB();

    void setSequence(SequenceGFX* s);
    // 0 when the feature table was read (or the file has none), NotGenBank
    // when no LOCUS line is found, NoLength when it has no length (each with
    // a message). Ends the process on a premature end of the feature table
    // and on a fatal location error.
    int readSequence(std::istream& in);
    void readFeatures(std::istream& in);
    int readGene(std::istream& in);
    int readEndFeatures(std::istream& in);

    // Locations: 0 with the location set, -1 for a form not handled. The
    // key line is read to its end, and so are the lines it goes on to while
    // its parentheses are open.
    int readLocation(std::istream& in, FoundLocation& loc);
    // The same, giving a feature in pieces its parts in the order of
    // transcription and the strand of its last.
    int readStartStop(std::istream& in, int& strand, int& lastExon, std::vector<int>& starts,
                      std::vector<int>& stops);
    int readStart(std::istream& in, int& strand, int& lastExon);
    int readStop(std::istream& in);

    // ---- head of a record
    // Finds the LOCUS line: a line that begins with "LOCUS " within the
    // first HeadBytes bytes (blank lines and the header of an NCBI release
    // file may come first). 1 with the whole line in line, 0 when there is
    // none.
    int isGenBank(std::istream& in);
    static constexpr long HeadBytes = 65536;
    // What readSequence returns besides 0.
    static constexpr int NotGenBank = -1;
    static constexpr int NoLength = -2;   // a LOCUS line without a length

    // The qualifiers that name a gene-like feature, in order (FeatureNamer);
    // empty: /gene, then /note.
    void setNameQualifiers(const std::vector<std::string>& qualifiers);
    // What the configuration asks of the reader beyond the kinds of the
    // table (the reader's part of MapExtras):
    //  - kinds: features of these keys (the whole key) are read as kinds of
    //    their own (ExtraFeature), whatever the table says of the key; they
    //    are named by the names qualifiers, then /label, /gene, /product
    //    and /note; each has the colour of its place in the list
    //    (kinds::otherColour).
    //  - featureColours: every feature read takes its own colour from its
    //    qualifiers (QualifierColours), when they give one.
    void setReaderExtras(const MapExtras& extras);

    // ---- reading primitives
    // Consumes the blanks (spaces only) that come next and returns their
    // number. Stops before any other character; never sets the end flag.
    int countBlanks(std::istream& in);
    // Reads into dest until delim or until n - 1 characters are stored; a
    // delimiter met is consumed, not stored; a delimiter that directly
    // follows the n - 1 characters is consumed too, anything else stays in
    // the stream. Sets the end flag when the file ends first. Returns the
    // number of characters stored.
    int readTo(std::istream& in, char* dest, int n, char delim);
    int readTo(std::istream& in, char delim, int n = DefaultLimit);
    // Reads a whole line (a CR before the line end belongs to the line
    // end), keeps its first n - 1 characters in dest and drops the rest.
    // Sets the end flag when the file ends before a line end. Returns true
    // when characters were dropped.
    bool readLine(std::istream& in, char* dest, int n);
    bool readLine(std::istream& in, int n = DefaultLimit);
    // Hands count blanks back, to be read again by the next primitive.
    void pushBackBlanks(int count);
    // True once a read ran into the end of the file.
    static bool ended(std::istream& in);

    // ---- records of a file that holds several
    // A record begins at a line that begins with LOCUS and ends at its "//"
    // line. Moving from record to record reads the text in large blocks,
    // without looking at each character (RecordScan): from the first move
    // until the input is read to its end, the stream reads through the
    // reader, which must outlive the stream's reads.

    // What the head of a record says of it: the locus name (what stands on
    // the LOCUS line before the length, blanks inside kept; the first word
    // when there is no length), the first accession of the ACCESSION line
    // and the first word of the VERSION line (empty when missing).
    struct RecordHead {
        std::string name, accession, version;
        // True when key is the name, the name cut to NameLength characters
        // (as the map's title shows it), the accession or the version.
        bool isNamed(const std::string& key) const;
    };

    // Moves on to the next record: to the next line that begins with LOCUS,
    // read ahead and left to be read. atLineStart tells whether the input
    // stands at the beginning of a line (at the beginning of the input, and
    // after readSequence returned 0); otherwise the line it stands in is not
    // looked at. False when no record follows: the input is then read to
    // its end. Starts the record afresh (no name carried over).
    bool nextRecord(std::istream& in, bool atLineStart = true);
    // The records that follow (the lines that begin with LOCUS), counted
    // from where the input stands; the input is then read to its end.
    long countRecords(std::istream& in, bool atLineStart = true);
    // From the beginning of the input: moves on to record number (from 1),
    // or to the first record that isNamed key. False when there is none;
    // count is then the number of records of the input, read to its end.
    // On success count is the number of the record reached.
    bool seekRecord(std::istream& in, long number, long& count);
    bool seekRecord(std::istream& in, const std::string& key, long& count);
    // The head of the record the input stands at (after nextRecord or
    // seekRecord), looked at without being read.
    RecordHead recordHead(std::istream& in);

private:
    int nextChar(std::istream& in);
    // The next character of the line, or LineEnd once its end is consumed
    // (a line end, a CR before it, or the end of the file, which sets the
    // end flag).
    static constexpr int LineEnd = -1;
    int lineChar(std::istream& in);
    int peekChar(std::istream& in);
    // The rest of the line, whole (at most MaxLocationLength characters kept).
    void readRest(std::istream& in, std::string& text);
    bool commonForm(const std::string& text, FoundLocation& loc, bool& joinedMode);
    void tellPositions(const FoundLocation& loc, bool joinedMode);
    [[noreturn]] void prematureEnd();
    // The qualifier lines of the feature whose key line was read, up to
    // the next key: given to names (when not null), looked at for /function
    // (when function is not null) and, with own colours, for the colour.
    void readQualifiers(std::istream& in, FeatureNamer* names, int* function);
    // A feature of the index-th key of the kinds list, its key line read up
    // to its location.
    void readExtraFeature(std::istream& in, int index);
    // Gives a feature just made its pieces and its own colour, then the
    // sequence.
    void addFound(std::unique_ptr<Feature> f, const FoundLocation& loc);
    // The place of key in the kinds list, or -1.
    int extraKind(const char* key) const;

    std::vector<std::string> nameQualifiers_;   // the names list
    std::vector<std::string> extraKeys_;        // the kinds list
    FeatureNamer extraNamer_;                   // names the features of its kinds
    bool ownColours_ = false;
    QualifierColours colours_;   // the colour of the feature read

    // Moving from record to record; put on the stream by the first move.
    RecordScan scan_;
};

#endif
