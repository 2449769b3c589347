/*
 * Turns a feature into a fixed-size Record followed by its exon starts, exon stops and part
 * strands, and rebuilds a feature from those bytes. encode takes the record type from the
 * feature's class and the kind table. It then copies the base fields, plus the fields of whichever
 * of CDS, Promoter or Terminator the feature is. decode makes a feature of the matching class with
 * placeholder positions, overwrites every field from the record and reads the arrays back in the
 * same order. Both sides depend on one Record layout and on the kind table keeping its row order.
 */
#include "FeatureCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "CDS.h"
#include "ExtraFeature.h"
#include "Feature.h"
#include "FeatureKinds.h"
#include "Promoter.h"
#include "RecordFile.h"
#include "Terminator.h"

namespace {

// The record's class: 0 a plain Feature, ExtraType a feature of a kind of
// the kinds list, else the kind table's row + 1.
struct Record {
    std::uint8_t type;
    std::int16_t height, pos;
    std::int32_t start, stop, strand, lastExon, length;
    // These are counts only: the entries follow the record as raw ints, starts first.
    std::uint32_t starts, stops;   // entries of the exon arrays that follow
    std::uint32_t strands;         // then the strands of a feature in pieces
    std::uint8_t joined;
    // Each text field is as large as the feature's own, so a memcpy moves the whole field.
    char name[sizeof Feature::name];
    char kind[sizeof Feature::kind];
    char colour[sizeof Feature::colour];
    // gene-like kinds
    std::int32_t function;
    std::int16_t arrowLength, arrowOverhang;
    char penColor[sizeof CDS::penColor];
    char fillColor[sizeof CDS::fillColor];
    // promoters and terminators
    std::int16_t circleSize;
    char color[sizeof Promoter::color];
};
// The colour field is sized by Promoter's, so Terminator's colour must fit in it as well.
static_assert(sizeof Terminator::color <= sizeof Record::color, "colour field too small");

// Far beyond any real location; a record claiming more is damaged.
constexpr std::uint32_t MaxExonEntries = 1u << 24;

const std::uint8_t PlainType = 0;
const std::uint8_t ExtraType = 255;

// The row whose class f is of, or -1 for a plain Feature; ExtraType for a
// feature of the kinds list; -2 for a class the table does not know.
int rowOf(const Feature& f)
{
    // The typeid test is exact, so a subclass of Feature is never taken for a plain one.
    if (typeid(f) == typeid(Feature))
        return -1;
    // ExtraFeature is tested first because the table's class tests are exact and none of them
    // names ExtraFeature.
    if (typeid(f) == typeid(ExtraFeature))
        return ExtraType;
    // The row the feature recorded is used only if that row's class is indeed the feature's class;
    // otherwise every row is scanned.
    if (f.kindRow >= 0 && f.kindRow < kinds::count() && kinds::row(f.kindRow).isOfClass(f))
        return f.kindRow;
    for (int i = 0; i < kinds::count(); ++i)
        if (kinds::row(i).isOfClass(f))
            return i;
    return -2;
}

}   // namespace

bool FeatureCodec::encode(const Feature& f, std::vector<unsigned char>& out)
{
    const int row = rowOf(f);
    // An unknown class or an oversized array gives false and writes nothing.
    if (row == -2 || f.exonStarts.size() > MaxExonEntries || f.exonStops.size() > MaxExonEntries ||
        f.partStrands.size() > MaxExonEntries)
        return false;
    Record r;
    // Zeroing first makes the padding and the fields that the feature's class does not fill, such
    // as circleSize for a CDS, always 0 in the file.
    std::memset(&r, 0, sizeof r);   // no stray bytes in the file
    // Worked example: a plain Feature is 0 and a feature of rRNA (row 3) is 4, which keeps 0 free
    // for plain features.
    r.type = row < 0            ? PlainType
             : row == ExtraType ? ExtraType
                                : static_cast<std::uint8_t>(row + 1);
    r.height = f.height;
    r.pos = f.pos;
    r.start = f.start;
    r.stop = f.stop;
    r.strand = f.strand;
    r.lastExon = f.lastExon;
    r.length = f.length;
    r.starts = static_cast<std::uint32_t>(f.exonStarts.size());
    r.stops = static_cast<std::uint32_t>(f.exonStops.size());
    r.strands = static_cast<std::uint32_t>(f.partStrands.size());
    r.joined = f.joined ? 1 : 0;
    std::memcpy(r.name, f.name, sizeof r.name);
    std::memcpy(r.kind, f.kind, sizeof r.kind);
    std::memcpy(r.colour, f.colour, sizeof r.colour);
    // CDS is tested first, so an ExtraFeature, which derives from CDS, also stores its CDS fields.
    if (const CDS* c = dynamic_cast<const CDS*>(&f)) {
        r.function = c->function;
        r.arrowLength = c->arrowLength;
        r.arrowOverhang = c->arrowOverhang;
        std::memcpy(r.penColor, c->penColor, sizeof r.penColor);
        std::memcpy(r.fillColor, c->fillColor, sizeof r.fillColor);
    } else if (const Promoter* p = dynamic_cast<const Promoter*>(&f)) {
        std::memcpy(r.color, p->color, sizeof p->color);
    } else if (const Terminator* t = dynamic_cast<const Terminator*>(&f)) {
        r.circleSize = t->circleSize;
        std::memcpy(r.color, t->color, sizeof t->color);
    }
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&r);
    // The struct's raw bytes are written, so a file can be read back only where Record has this
    // same layout.
    out.insert(out.end(), b, b + sizeof r);
    for (const std::vector<int>* v : {&f.exonStarts, &f.exonStops}) {
        const unsigned char* e = reinterpret_cast<const unsigned char*>(v->data());
        out.insert(out.end(), e, e + v->size() * sizeof(int));
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(f.partStrands.data());
    // Each part strand takes one byte.
    out.insert(out.end(), p, p + f.partStrands.size());
    return true;
}

std::unique_ptr<Feature> FeatureCodec::decode(RecordFile& in)
{
    Record r;
    // A short read gives nullptr, as does a count above MaxExonEntries.
    if (!in.get(&r, sizeof r) || r.starts > MaxExonEntries || r.stops > MaxExonEntries ||
        r.strands > MaxExonEntries)
        return nullptr;
    std::unique_ptr<Feature> f;
    // zero serves as a one-entry exon array (lastExon 0) for the constructors; the real arrays are
    // read in below.
    const int zero = 0;
    if (r.type == PlainType) {
        f.reset(new Feature("", 0, 0, r.strand));
    } else if (r.type == ExtraType) {
        f.reset(new ExtraFeature("", &zero, &zero, 0, r.strand, "", ""));
    } else if (r.type <= kinds::count()) {
        f = kinds::row(r.type - 1).make("", &zero, &zero, 0, r.strand, r.function);
    } else {
        return nullptr;
    }
    if (CDS* c = dynamic_cast<CDS*>(f.get())) {
        c->arrowLength = r.arrowLength;
        c->arrowOverhang = r.arrowOverhang;
        std::memcpy(c->penColor, r.penColor, sizeof c->penColor);
        std::memcpy(c->fillColor, r.fillColor, sizeof c->fillColor);
        // The last byte is forced to a terminator, because the record's text bytes are not checked
        // for one.
        c->penColor[sizeof c->penColor - 1] = '\0';
        c->fillColor[sizeof c->fillColor - 1] = '\0';
    } else if (Promoter* p = dynamic_cast<Promoter*>(f.get())) {
        std::memcpy(p->color, r.color, sizeof p->color);
        p->color[sizeof p->color - 1] = '\0';
    } else if (Terminator* t = dynamic_cast<Terminator*>(f.get())) {
        t->circleSize = r.circleSize;
        std::memcpy(t->color, r.color, sizeof t->color);
        t->color[sizeof t->color - 1] = '\0';
    }
    // The constructor above is given no positions: the record's are set as
    // they were, length included.
    f->start = r.start;
    f->stop = r.stop;
    f->height = r.height;
    f->pos = r.pos;
    f->lastExon = r.lastExon;
    f->length = r.length;
    std::memcpy(f->name, r.name, sizeof f->name);
    std::memcpy(f->kind, r.kind, sizeof f->kind);
    std::memcpy(f->colour, r.colour, sizeof f->colour);
    // The same is done here for the three base text fields.
    f->name[sizeof f->name - 1] = '\0';
    f->kind[sizeof f->kind - 1] = '\0';
    f->colour[sizeof f->colour - 1] = '\0';
    // The arrays are sized to the record's counts and then read straight into their storage, in
    // the order encode wrote them: starts, stops, then strands.
    f->exonStarts.resize(r.starts);
    f->exonStops.resize(r.stops);
    if ((r.starts > 0 && !in.get(f->exonStarts.data(), r.starts * sizeof(int))) ||
        (r.stops > 0 && !in.get(f->exonStops.data(), r.stops * sizeof(int))))
        return nullptr;
    f->partStrands.resize(r.strands);
    if (r.strands > 0 && !in.get(f->partStrands.data(), r.strands))
        return nullptr;
    f->joined = r.joined != 0;
    return f;
}
