/*
 * Maps colour names to small ids. The fixed table gives ids 0 to 31 by position, and any other
 * name gets an id from 32 on, kept in a process-wide list and map so that the id turns back into
 * its name. hexRgb separately parses text written #rrggbb.
 */
#include "ColorTable.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Image.h"

namespace {

// An entry's place in this array is its ColorId, so the order must not change.
const ColorDef table[colors::TableSize] = {
    {"Black", -1, 0, 0, 0},
    {"Red", 1, 255, 0, 0},
    {"Blue", 2, 0, 0, 255},
    {"Green", 3, 0, 255, 0},
    {"Cyan", 4, 0, 255, 255},
    {"Magenta", 5, 255, 0, 255},
    {"Yellow", 6, 255, 255, 0},
    {"White", 7, 255, 255, 255},
    {"Blue4", 8, 0, 0, 137},
    {"Blue3", 9, 0, 0, 204},
    {"Blue2", 10, 0, 0, 240},
    {"LightBlue", 11, 173, 214, 230},
    {"Green4", 12, 0, 137, 0},
    {"Green3", 13, 0, 204, 0},
    {"Green2", 14, 0, 240, 0},
    {"DarkSlateGrey", 15, 47, 79, 79},
    {"DimGrey", 16, 105, 105, 105},
    {"SlateGrey", 17, 112, 128, 144},
    {"LightSlateGrey", 18, 119, 136, 153},
    {"Grey", 19, 192, 192, 192},
    {"LightGrey", 20, 211, 211, 211},
    {"Magenta4", 21, 137, 0, 137},
    {"Magenta3", 22, 204, 0, 204},
    {"Magenta2", 23, 240, 0, 240},
    {"Brown4", 24, 137, 33, 33},
    {"Brown3", 25, 204, 51, 51},
    {"Brown2", 26, 240, 58, 58},
    {"Pink4", 27, 137, 96, 107},
    {"Pink3", 28, 204, 142, 155},
    {"Pink2", 29, 240, 168, 183},
    {"Pink", 30, 255, 191, 201},
    {"Gold", 31, 255, 214, 0},
};

// Names outside the table, by id less 32. Kept for the process: a handful
// in any real run.
struct OtherNames {
    std::vector<std::string> names;
    std::unordered_map<std::string, ColorId> ids;
};
OtherNames& others()
{
    // Built on first use and kept until the process ends.
    static OtherNames o;
    return o;
}

}   // namespace

namespace colors {

const ColorDef& entry(int index) { return table[index]; }

ColorId idOf(const char* name)
{
    if (!name)
        name = DefaultPenColor;
    // Reached only when the default pen colour is itself null.
    if (!name)
        return Black;
    // An exact, case-sensitive match; a table name never gets an id from the other list.
    for (int i = 0; i < TableSize; ++i)
        if (std::strcmp(table[i].name, name) == 0)
            return static_cast<ColorId>(i);
    OtherNames& o = others();
    auto found = o.ids.find(name);
    if (found != o.ids.end())
        return found->second;
    // Once the list is full, every further new name gets 32 + 4096 - 1 = 4127, which nameOf turns
    // into the last stored name.
    if (static_cast<int>(o.names.size()) >= MaxOtherNames)
        return static_cast<ColorId>(TableSize + MaxOtherNames - 1);
    // The first new name gets 32, the next 33.
    const ColorId id = static_cast<ColorId>(TableSize + o.names.size());
    o.names.emplace_back(name);
    o.ids.emplace(o.names.back(), id);
    return id;
}

bool hexRgb(const char* text, int& red, int& green, int& blue)
{
    // Needs exactly seven characters starting with '#', so '#fff' and '#ff00001' both fail.
    if (!text || text[0] != '#' || std::strlen(text) != 7)
        return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        int byte = 0;
        for (int k = 1; k <= 2; ++k) {
            const char c = text[2 * i + k];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    // The outputs change only on success; '#FF8000' gives 255, 128 and 0.
    red = v[0];
    green = v[1];
    blue = v[2];
    return true;
}

const char* nameOf(ColorId id)
{
    if (inTable(id))
        return table[id].name;
    const OtherNames& o = others();
    // An id past the stored names gives empty text.
    const std::size_t k = static_cast<std::size_t>(id - TableSize);
    return k < o.names.size() ? o.names[k].c_str() : "";
}

}   // namespace colors
