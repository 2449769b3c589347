/*
 * Reads colours as the configuration and vector-editor qualifiers write them, and gives them in
 * one form: a colour table name or a lower-case #rrggbb. colourName trims blanks and quotes,
 * expands #rgb, then tries hex, then table names, then a few common names. QualifierColours keeps
 * the latest readable colour of each of three qualifiers between calls to begin, and colour picks
 * one by strand.
 */
#include "FeatureColours.h"

#include <cctype>
#include <cstring>

#include "Blanks.h"
#include "ColorTable.h"

namespace {

// Names the vector editors write that the table does not have.
struct CommonName {
    const char* name;
    const char* hex;
};
const CommonName CommonNames[] = {
    {"orange", "#ffa500"}, {"purple", "#800080"},  {"gray", "#808080"},   {"grey", "#808080"},
    {"brown", "#a52a2a"},  {"navy", "#000080"},    {"teal", "#008080"},   {"olive", "#808000"},
    {"maroon", "#800000"}, {"lime", "#00ff00"},    {"silver", "#c0c0c0"}, {"violet", "#ee82ee"},
    {"aqua", "#00ffff"},   {"fuchsia", "#ff00ff"},
};

// The lengths must be equal and the letters must match without regard to case.
bool sameLetters(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// #rrggbb from #rgb; the text as it is otherwise.
std::string longHex(const std::string& text)
{
    if (text.size() != 4 || text[0] != '#')
        return text;
    std::string out = "#";
    // Each digit is doubled; for example, #f80 becomes #ff8800.
    for (size_t i = 1; i < 4; ++i)
        out.append(2, text[i]);
    return out;
}

// The value of a qualifier line that begins with prefix, quotes dropped;
// false when the line is no such qualifier.
bool valueOf(const char* line, const char* prefix, std::string& value)
{
    const size_t n = std::strlen(prefix);
    // The prefix must begin the line.
    if (std::strncmp(line, prefix, n) != 0)
        return false;
    // The value is the rest of the line as it stands; colourName drops its quotes and blanks.
    value = line + n;
    return true;
}

}   // namespace

std::string colourName(const std::string& written)
{
    std::string text = trimBlanks(written);
    // Quotes are dropped only when they close both ends, and the text is trimmed again inside
    // them.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = trimBlanks(text.substr(1, text.size() - 2));
    int red, green, blue;
    const std::string hex = longHex(text);
    if (colors::hexRgb(hex.c_str(), red, green, blue)) {
        for (int i = 0; i < colors::TableSize; ++i) {
            const ColorDef& d = colors::entry(i);
            // The first table entry with the very same values gives its name.
            if (d.red == red && d.green == green && d.blue == blue)
                return d.name;
        }
        static const char digits[] = "0123456789abcdef";
        std::string out = "#";
        // Worked example: 255, 165, 0 with no table match gives "#ffa500", always in lower case.
        for (int v : {red, green, blue}) {
            out += digits[(v >> 4) & 15];
            out += digits[v & 15];
        }
        return out;
    }
    // Table names are tried before the common names, so the table wins for a name found in both.
    for (int i = 0; i < colors::TableSize; ++i)
        if (sameLetters(text, colors::entry(i).name))
            return colors::entry(i).name;
    for (const CommonName& c : CommonNames)
        if (sameLetters(text, c.name))
            return c.hex;
    return std::string();
}

void QualifierColours::begin()
{
    forward_.clear();
    reverse_.clear();
    any_.clear();
}

void QualifierColours::readLine(const char* line)
{
    std::string value;
    // The first prefix that matches decides which field the line may set.
    std::string* field = valueOf(line, "/ApEinfo_fwdcolor=", value)   ? &forward_
                         : valueOf(line, "/ApEinfo_revcolor=", value) ? &reverse_
                         : valueOf(line, "/color=", value)            ? &any_
                                                                      : nullptr;
    if (!field)
        return;
    const std::string colour = colourName(value);
    // An unreadable value leaves any colour found earlier for that qualifier.
    if (!colour.empty())
        *field = colour;
}

std::string QualifierColours::colour(int strand) const
{
    const std::string& own = strand == 1 ? forward_ : reverse_;
    // A strand's own qualifier wins, and /color is used only when that one is empty.
    return own.empty() ? any_ : own;
}
