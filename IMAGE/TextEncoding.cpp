/*
 * Reads and converts the bytes of picture texts between Latin-1 and UTF-8. utf8Sequence decodes
 * one sequence and rejects any malformed one, and every other function is built on it. isUtf8
 * checks a whole text, and toUtf8 uses that answer to decide whether to keep the bytes or widen
 * each high byte. toUtf8 then makes a second pass over its own result that replaces characters XML
 * cannot hold. toLatin1 and isLatin1AsUtf8 decode sequence by sequence in the same way.
 */
#include "TextEncoding.h"

namespace {

// Length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes
// there are not well-formed UTF-8.
size_t utf8Sequence(const std::string& s, size_t i, unsigned long& code)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned long min;
    if (c < 0x80) {
        code = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        code = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        code = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        code = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (t & 0x3F);
    }
    // min rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

}   // namespace

bool isUtf8(const std::string& bytes)
{
    unsigned long code;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Sequence(bytes, i, code);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string toUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    const bool utf8 = isUtf8(bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The check comes before the UTF-8 test, so controls become '?' in either encoding; bytes
        // below 0x20 are never part of a longer sequence.
        if (c < 0x20 && c != '\t') {
            out += '?';
        } else if (c < 0x80 || utf8) {
            out += static_cast<char>(c);
        } else {
            // A Latin-1 byte becomes two bytes: 0xE9 gives C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // C1 controls (U+0080 to U+009F), U+FFFE and U+FFFF are not fit for
    // XML either.
    std::string clean;
    clean.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // out is well-formed UTF-8 here, so 0xC2 can only be a lead byte, and C2 80 to C2 9F are
        // exactly U+0080 to U+009F.
        if (c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) {
            clean += '?';
            ++i;
        } else if (c == 0xEF && out.compare(i + 1, 1, "\xBF") == 0 && i + 2 < out.size() &&
                   (static_cast<unsigned char>(out[i + 2]) & 0xFE) == 0xBE) {
            // EF BF BE is U+FFFE and EF BF BF is U+FFFF; the 0xFE mask matches both.
            clean += '?';
            i += 2;
        } else {
            clean += out[i];
        }
    }
    return clean;
}

std::string toLatin1(const std::string& bytes)
{
    bool high = false;
    for (char c : bytes)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high || !isUtf8(bytes))
        return bytes;
    std::string out;
    unsigned long code;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Sequence(bytes, i, code);
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += n;
    }
    return out;
}

bool isLatin1AsUtf8(const std::string& bytes)
{
    bool high = false;
    unsigned long code;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Sequence(bytes, i, code);
        if (n == 0 || code > 0xFF)
            return false;
        high = high || code >= 0x80;
        i += n;
    }
    // An empty or pure ASCII text gives false.
    return high;
}
