// Fast reading of the probability records of a ZORV results file.
//
// The records are whitespace-separated decimal numbers, millions of them in
// a large file. RecordReader reads them in large blocks straight from the
// stream's buffer and converts them with std::from_chars, while judging
// every value exactly as the stream's own `>>` extraction would:
//   - blanks, tabs, ends of line (CR included), vertical tabs and form
//     feeds are skipped first;
//   - the characters taken are an optional sign, digits with at most one
//     decimal point, then optionally e or E with an optional sign and
//     digits (the exponent only once at least one digit was seen); they
//     must form a whole number ("1e", "." or "+" do not), and a value too
//     large for the type is refused too;
//   - reaching the end of the data while skipping blanks or while taking
//     the characters of a value counts as the end of the file, so a value
//     that ends exactly at the end of the file is missing.
// A value that is not a number leaves the reader failed: nothing is read
// after it.
//
// The reader reads ahead. release() (also run by the destructor) hands the
// unread bytes back: the stream then stands just after the last character
// taken, with the end-of-file and failure states that `>>` would have left.
// A stream that cannot tell its position (a pipe) is read one character at
// a time so that at most one character needs putting back.
#ifndef SEQGFX_ZORVRECORDS_H
#define SEQGFX_ZORVRECORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorv {

enum class ValueStatus {
    Ok,          // a value was read
    End,         // the end of the file came first (the value is missing)
    NotANumber   // the next characters are not a number
};

class RecordReader {
public:
    static const std::size_t DefaultBlockSize = 256 * 1024;

    explicit RecordReader(std::istream& in, std::size_t blockSize = DefaultBlockSize);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    ValueStatus read(double& value);
    ValueStatus read(float& value);
    // Passes over one value, judged as read(double&) would judge it.
    ValueStatus skip();
    // Reads one value for two readers at once: the status and the value
    // that read(double&) gives, and in single the float that read(float&)
    // would give for the same text. floatOk is false when the text is a
    // number that a float cannot hold (too large): the reader goes on, and
    // that value alone is refused as a float.
    ValueStatus readBoth(double& value, float& single, bool& floatOk);

    // The float nearest to a text from the double nearest to it: exact
    // unless the double lies exactly halfway between two floats (where
    // rounding twice may go the wrong way), or outside the range of
    // normal floats. False in those cases: the text must then be converted
    // as a float itself.
    static bool floatFromDouble(double d, float& f)
    {
        f = static_cast<float>(d);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        const std::uint64_t exponent = (bits >> 52) & 0x7ff;
        if (exponent == 0 && (bits << 1) == 0)
            return true;   // a zero
        // Normal floats have double exponents 1023 - 126 to 1023 + 127; a
        // float keeps 23 of the 52 fraction bits, so halfway is the 29
        // dropped bits reading 1 followed by zeros.
        if (exponent < 1023 - 126 || exponent > 1023 + 127)
            return false;
        if ((bits & 0x1fffffffULL) == 0x10000000ULL)
            return false;
        return f - f == 0;   // not rounded up to infinity
    }

    // Gives the bytes read ahead back to the stream; the reader is done.
    void release();

    // The stream the reader was made on.
    const std::istream& stream() const { return in_; }

private:
    struct Token {
        std::size_t numberStart;   // offset of the text handed to from_chars
        std::size_t length;        // characters taken
        bool valid;                // a whole number
        bool exponent;             // has an exponent part
        std::size_t digits;        // mantissa digits after the leading zeros
    };

    // A value lying whole in the buffer with at least one byte after it:
    // taken without the character-by-character scan, with its double when
    // it is a short decimal (exact: then hasValue is set).
    struct Quick {
        const char* first;   // the text for from_chars (no plus sign)
        const char* last;
        double value;
        bool hasValue;
    };
    bool quickBlanks(const char*& p, const char*& e);
    bool quickScan(Quick& q);
    bool quickSkip();
    template <typename T>
    ValueStatus convertText(const char* first, const char* last, T& value, bool fail);

    ValueStatus readSlow(double& value);
    ValueStatus readSlow(float& value);
    ValueStatus skipSlow();
    ValueStatus readBothSlow(double& value, float& single, bool& floatOk);

    ValueStatus scan(Token& token);
    bool charAt(std::size_t offset, char& c);
    bool more();
    template <typename T>
    ValueStatus convert(const Token& token, T& value);

    std::istream& in_;
    std::size_t blockSize_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;        // next unread byte of buf_
    std::size_t end_ = 0;        // end of the valid bytes of buf_
    std::size_t tokStart_ = 0;   // first byte of the value being scanned
    long long bufOffset_ = 0;    // stream offset of buf_[0], from base_
    long long base_ = -1;        // stream position at construction, -1 unknown
    bool exhausted_ = false;     // the stream has no more bytes
    bool failed_ = false;        // a value was not a number
    bool sawEnd_ = false;        // a read met the end of the file
    bool endFail_ = false;       // ... and the value it was taking is not whole
    bool released_ = false;
};

// ---- the common case, inline ---------------------------------------------

#if defined(__SSE2__)
// The layout of a plain value of fewer than 16 characters followed by a
// blank, judged from masks of the 16 bytes at p (which must be readable):
// an optional sign, digits with at most one point, an optional exponent of
// one or two digits. Such a value is a whole number for `>>`, and no double
// overflows on it. Its length, and the bits of its digits, point and
// exponent mark.
struct PlainValue {
    unsigned length, digits, point, exponent;
};

inline bool plainValue(const char* p, PlainValue& v)
{
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(c, _mm_set1_epi8('0')), _mm_set1_epi8(-128));
    const unsigned D =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + 10))));
    const unsigned P =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8('.'))));
    const unsigned E = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('e'))));
    const unsigned S = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(c, _mm_set1_epi8('+')), _mm_cmpeq_epi8(c, _mm_set1_epi8('-')))));
    const __m128i ctl = _mm_xor_si128(_mm_sub_epi8(c, _mm_set1_epi8('\t')), _mm_set1_epi8(-128));
    const unsigned B = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), _mm_cmplt_epi8(ctl, _mm_set1_epi8(-128 + 5)))));
    const unsigned run = ~(D | P | E | S) & 0xffffu;
    if (run == 0)
        return false;
    const unsigned L = static_cast<unsigned>(__builtin_ctz(run));
    if (L == 0 || !((B >> L) & 1u))
        return false;
    const unsigned in = (1u << L) - 1;
    const unsigned d = D & in, pt = P & in, ex = E & in, sg = S & in;
    if ((pt & (pt - 1)) || (ex & (ex - 1)) || (sg & ~(1u | (ex << 1))))
        return false;
    if (ex) {
        const unsigned after = d & ~((ex << 1) - 1);
        const unsigned third = after & (after - 1) & ((after & (after - 1)) - 1);
        if (pt > ex || !(d & (ex - 1)) || after == 0 || third != 0)
            return false;
    } else if (d == 0) {
        return false;
    }
    v.length = L;
    v.digits = d;
    v.point = pt;
    v.exponent = ex;
    return true;
}

#endif

// Passes over the blanks before the next value in the buffer, the position
// moving past them, and gives the unread bytes from p to e; false when the
// reader can read no further.
inline bool RecordReader::quickBlanks(const char*& p, const char*& e)
{
    if (sawEnd_ || failed_ || released_)
        return false;
    const char* const b = buf_.data();
    p = b + pos_;
    e = b + end_;
    while (p < e &&
           (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r' || *p == '\v' || *p == '\f'))
        ++p;
    pos_ = static_cast<std::size_t>(p - b);
    return true;
}

inline bool RecordReader::quickScan(Quick& q)
{
    const char* p;
    const char* e;
    // Blanks are passed over the same way whichever path takes the value.
    if (!quickBlanks(p, e) || p == e)
        return false;
    const char* const b = buf_.data();
    static const double powers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = false;
    q.first = p;
    if (*p == '-') {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
        q.first = p;
    }
    std::uint64_t m = 0;
    int digits = 0, fraction = 0;
    bool any = false, point = false, exact = true;
    for (; p < e; ++p) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (d <= 9) {
            any = true;
            if (m == 0 && d == 0) {   // a leading zero
                fraction += point;
            } else if (digits < 19) {
                m = m * 10 + d;
                ++digits;
                fraction += point;
            } else {
                exact = false;
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A value that may go on in the next block, or no digit at all: the
    // careful scan decides.
    if (p == e || !any)
        return false;
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* r = p + 1;
        bool negExp = false;
        if (r < e && (*r == '+' || *r == '-')) {
            negExp = *r == '-';
            ++r;
        }
        const char* expDigits = r;
        for (; r < e && static_cast<unsigned>(*r - '0') <= 9; ++r)
            if (exponent < 100000)
                exponent = exponent * 10 + (*r - '0');
        if (r == e || r == expDigits)
            return false;
        exponent = negExp ? -exponent : exponent;
        p = r;
    }
    q.last = p;
    pos_ = static_cast<std::size_t>(p - b);
    q.hasValue = false;
    if (!exact)
        return true;
    if (m == 0) {
        q.value = negative ? -0.0 : 0.0;
        q.hasValue = true;
        return true;
    }
    // A whole number of at most 53 bits times an exact power of ten is
    // rounded once: the nearest double, as from_chars finds it.
    const int e10 = exponent - fraction;
    if (m > (std::uint64_t(1) << 53) || e10 < -22 || e10 > 22)
        return true;
    double v = static_cast<double>(m);
    v = e10 < 0 ? v / powers[-e10] : v * powers[e10];
    q.value = negative ? -v : v;
    q.hasValue = true;
    return true;
}

inline ValueStatus RecordReader::read(double& value)
{
    Quick q;
    if (!quickScan(q))
        return readSlow(value);
    if (q.hasValue) {
        value = q.value;
        return ValueStatus::Ok;
    }
    return convertText(q.first, q.last, value, true);
}

inline ValueStatus RecordReader::read(float& value)
{
    Quick q;
    if (!quickScan(q))
        return readSlow(value);
    if (q.hasValue && floatFromDouble(q.value, value))
        return ValueStatus::Ok;
    return convertText(q.first, q.last, value, true);
}

inline ValueStatus RecordReader::readBoth(double& value, float& single, bool& floatOk)
{
    Quick q;
    if (!quickScan(q))
        return readBothSlow(value, single, floatOk);
    floatOk = true;
    if (q.hasValue) {
        value = q.value;
    } else {
        ValueStatus s = convertText(q.first, q.last, value, true);
        if (s != ValueStatus::Ok)
            return s;
    }
    if (!floatFromDouble(value, single))
        floatOk = convertText(q.first, q.last, single, false) == ValueStatus::Ok;
    return ValueStatus::Ok;
}

// Passes over a plain value (see plainValue); anything else is left to the
// careful path.
inline bool RecordReader::quickSkip()
{
#if defined(__SSE2__)
    const char* p;
    const char* e;
    if (!quickBlanks(p, e))
        return false;
    PlainValue v;
    if (e - p < 16 || !plainValue(p, v))
        return false;
    pos_ += v.length;
    return true;
#else
    return false;
#endif
}

inline ValueStatus RecordReader::skip()
{
    if (quickSkip())
        return ValueStatus::Ok;
    Quick q;
    if (!quickScan(q))
        return skipSlow();
    if (q.hasValue)
        return ValueStatus::Ok;
    double v = 0;
    return convertText(q.first, q.last, v, true);
}

}   // namespace zorv

#endif
