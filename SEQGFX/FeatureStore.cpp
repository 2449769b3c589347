/*
 * Streams features through a ShapeStore as byte records, so the features of a long sequence need
 * not all stay in memory between reading and drawing. put turns a feature whose exact class is one
 * of eight kinds into a fixed Record followed by its exon starts and stops as ints. A feature of
 * any other class, or one with too many exon entries, is moved into keptAside_ and only its
 * address is written. startReading must come before next, which reads the type byte, then either
 * the address or the rest of the record, and rebuilds the feature with its own class's
 * constructor.
 */
#include "FeatureStore.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "CDS.h"
#include "Feature.h"
#include "Promoter.h"
#include "Repet.h"
#include "ShapeStore.h"
#include "Terminator.h"
#include "mRNA.h"
#include "rRNA.h"
#include "tRNA.h"

namespace {

// The first byte of every record; zero marks a record that holds only a feature's address.
enum Type : std::uint8_t {
    KeptAside = 0,   // the record holds the feature's address
    PlainFeature,
    CdsType,
    MrnaType,
    RrnaType,
    TrnaType,
    RepetType,
    PromoterType,
    TerminatorType,
};

// Every field of every kind, so that a rebuilt feature is the one that
// was read, whatever was changed on it since its constructor.
struct Record {
    std::uint8_t type;
    std::int16_t height, pos;
    std::int32_t start, stop, strand, lastExon, length;
    std::uint32_t starts, stops;   // entries of the exon arrays that follow
    // Name and kind are copied as whole arrays sized from Feature's own, so the terminating null
    // and any bytes after it are stored too.
    char name[sizeof Feature::name];
    char kind[sizeof Feature::kind];
    // gene-like kinds
    std::int32_t function;
    std::int16_t arrowLength, arrowOverhang;
    char penColor[sizeof CDS::penColor];
    char fillColor[sizeof CDS::fillColor];
    // promoters and terminators
    std::int16_t circleSize;
    char color[sizeof Promoter::color];
};
// Promoter and Terminator colours share one field sized from Promoter's; this keeps the Terminator
// copies in recordOf and rebuild within it.
static_assert(sizeof Terminator::color <= sizeof Record::color, "colour field too small");
// next reads the type byte alone, then reads the rest of the record into the bytes after it.
static_assert(offsetof(Record, type) == 0, "the type byte is read first");

// Far beyond any real location; a record claiming more is damaged.
constexpr std::uint32_t MaxExonEntries = 1u << 24;

// Compares the dynamic type exactly, so a class derived from a listed kind but not listed itself
// gets KeptAside and is not rebuilt as its base.
Type typeOf(const Feature& f)
{
    static const std::pair<const std::type_info*, Type> kinds[] = {
        {&typeid(Feature), PlainFeature}, {&typeid(CDS), CdsType},
        {&typeid(mRNA), MrnaType},        {&typeid(rRNA), RrnaType},
        {&typeid(tRNA), TrnaType},        {&typeid(Repet), RepetType},
        {&typeid(Promoter), PromoterType}, {&typeid(Terminator), TerminatorType},
    };
    for (const auto& k : kinds)
        if (typeid(f) == *k.first)
            return k.second;
    return KeptAside;
}

// The kinds whose extra fields (function, arrow sizes, pen and fill colours) recordOf and rebuild
// reach through CDS.
bool isGeneLike(Type t)
{
    return t == CdsType || t == MrnaType || t == RrnaType || t == TrnaType || t == RepetType;
}

Record recordOf(const Feature& f, Type type)
{
    Record r;
    std::memset(&r, 0, sizeof r);   // no stray bytes in the file
    r.type = type;
    r.height = f.height;
    r.pos = f.pos;
    r.start = f.start;
    r.stop = f.stop;
    r.strand = f.strand;
    r.lastExon = f.lastExon;
    r.length = f.length;
    r.starts = static_cast<std::uint32_t>(f.exonStarts.size());
    r.stops = static_cast<std::uint32_t>(f.exonStops.size());
    std::memcpy(r.name, f.name, sizeof r.name);
    std::memcpy(r.kind, f.kind, sizeof r.kind);
    // Fields a kind lacks stay zero from the memset, so a plain Feature's record carries function
    // 0 and empty colours.
    if (isGeneLike(type)) {
        const CDS& c = static_cast<const CDS&>(f);
        r.function = c.function;
        r.arrowLength = c.arrowLength;
        r.arrowOverhang = c.arrowOverhang;
        std::memcpy(r.penColor, c.penColor, sizeof r.penColor);
        std::memcpy(r.fillColor, c.fillColor, sizeof r.fillColor);
    } else if (type == PromoterType) {
        std::memcpy(r.color, static_cast<const Promoter&>(f).color, sizeof Promoter::color);
    } else if (type == TerminatorType) {
        const Terminator& t = static_cast<const Terminator&>(f);
        r.circleSize = t.circleSize;
        std::memcpy(r.color, t.color, sizeof t.color);
    }
    return r;
}

// Returns nullptr for a type byte outside PlainFeature..TerminatorType, which next then reports as
// an unreadable record.
std::unique_ptr<Feature> rebuild(const Record& r)
{
    std::unique_ptr<Feature> f;
    switch (r.type) {
    case PlainFeature:
        // Each constructor gets an empty name and positions 0, 0; only strand and, for gene-like
        // kinds, function come from the record at this point.
        f.reset(new Feature("", 0, 0, r.strand));
        break;
    case CdsType:
        f.reset(new CDS("", 0, 0, r.strand, r.function));
        break;
    case MrnaType:
        f.reset(new mRNA("", 0, 0, r.strand, r.function));
        break;
    case RrnaType:
        f.reset(new rRNA("", 0, 0, r.strand, r.function));
        break;
    case TrnaType:
        f.reset(new tRNA("", 0, 0, r.strand, r.function));
        break;
    case RepetType:
        f.reset(new Repet("", 0, 0, r.strand, r.function));
        break;
    case PromoterType: {
        Promoter* p = new Promoter("", 0, 0, r.strand);
        std::memcpy(p->color, r.color, sizeof p->color);
        f.reset(p);
        break;
    }
    case TerminatorType: {
        Terminator* t = new Terminator("", 0, 0, r.strand);
        t->circleSize = r.circleSize;
        std::memcpy(t->color, r.color, sizeof t->color);
        f.reset(t);
        break;
    }
    default:
        return nullptr;
    }
    // Set after construction so that values changed on the feature since it was built are the ones
    // restored.
    if (isGeneLike(static_cast<Type>(r.type))) {
        CDS& c = static_cast<CDS&>(*f);
        c.arrowLength = r.arrowLength;
        c.arrowOverhang = r.arrowOverhang;
        std::memcpy(c.penColor, r.penColor, sizeof c.penColor);
        std::memcpy(c.fillColor, r.fillColor, sizeof c.fillColor);
    }
    // The constructors above are given no positions: the record's are set
    // as they were, length included.
    f->start = r.start;
    f->stop = r.stop;
    f->height = r.height;
    f->pos = r.pos;
    f->lastExon = r.lastExon;
    f->length = r.length;
    std::memcpy(f->name, r.name, sizeof f->name);
    std::memcpy(f->kind, r.kind, sizeof f->kind);
    // Forces a null at each array's last byte, so a damaged record cannot leave name or kind
    // unterminated.
    f->name[sizeof f->name - 1] = '\0';
    f->kind[sizeof f->kind - 1] = '\0';
    return f;
}

} // namespace

FeatureStore::FeatureStore() : records_(new ShapeStore(BufferBytes)) {}

FeatureStore::~FeatureStore() {}

long long FeatureStore::records() const { return records_->records(); }

void FeatureStore::put(std::unique_ptr<Feature> f)
{
    if (!f)
        return;
    // Oversized exon lists are kept aside as well, because next refuses a record whose counts
    // exceed MaxExonEntries.
    Type type = typeOf(*f);
    if (f->exonStarts.size() > MaxExonEntries || f->exonStops.size() > MaxExonEntries)
        type = KeptAside;   // beyond what a record is read back with
    if (type == KeptAside) {
        Feature* address = f.get();
        keptAside_.push_back(std::move(f));
        // One zero byte (KeptAside, from the vector's zero fill), then the raw pointer. keptAside_
        // owns the feature, so the address stays valid while the store lives.
        std::vector<unsigned char> bytes(1 + sizeof address);
        std::memcpy(bytes.data() + 1, &address, sizeof address);
        records_->putRecord(bytes.data(), bytes.size());
        return;
    }
    const Record r = recordOf(*f, type);
    // For example, three starts and three stops with 4-byte ints add 24 bytes after the Record.
    const std::size_t exonBytes = (f->exonStarts.size() + f->exonStops.size()) * sizeof(int);
    std::vector<unsigned char> bytes(sizeof r + exonBytes);
    unsigned char* p = bytes.data();
    std::memcpy(p, &r, sizeof r);
    p += sizeof r;
    // The empty checks keep the data pointer of an empty vector away from memcpy.
    if (!f->exonStarts.empty()) {
        std::memcpy(p, f->exonStarts.data(), f->exonStarts.size() * sizeof(int));
        p += f->exonStarts.size() * sizeof(int);
    }
    if (!f->exonStops.empty())
        std::memcpy(p, f->exonStops.data(), f->exonStops.size() * sizeof(int));
    records_->putRecord(bytes.data(), bytes.size());
}

bool FeatureStore::startReading() { return records_->startReading(); }

Feature* FeatureStore::next(std::unique_ptr<Feature>& slot)
{
    // A rebuilt feature returned by the previous call is destroyed here, so its pointer is no
    // longer valid; kept-aside features are not affected.
    slot.reset();
    std::uint8_t type = 0;
    if (!records_->get(&type, 1))
        return nullptr;
    if (type == KeptAside) {
        Feature* address = nullptr;
        // The address is returned with slot left empty; ownership stays with keptAside_.
        return records_->get(&address, sizeof address) ? address : nullptr;
    }
    Record r;
    r.type = type;
    unsigned char* rest = reinterpret_cast<unsigned char*>(&r) + 1;
    // The counts are checked before the resizes below, so a damaged record cannot ask for an
    // outsized allocation, and the byte counts passed to get stay small.
    if (!records_->get(rest, sizeof r - 1) || r.starts > MaxExonEntries ||
        r.stops > MaxExonEntries)
        return nullptr;
    std::unique_ptr<Feature> f = rebuild(r);
    if (!f)
        return nullptr;
    f->exonStarts.resize(r.starts);
    f->exonStops.resize(r.stops);
    // Starts are read before stops, the order put wrote them in; a short read returns nullptr and
    // f is destroyed.
    if ((r.starts > 0 && !records_->get(f->exonStarts.data(), r.starts * sizeof(int))) ||
        (r.stops > 0 && !records_->get(f->exonStops.data(), r.stops * sizeof(int))))
        return nullptr;
    slot = std::move(f);
    return slot.get();
}
