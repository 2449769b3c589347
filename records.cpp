/*
 * Turns the record option's text into a choice (all, a positive number, a name, or invalid) and
 * gives each drawn record its own output file. RecordFiles::next builds that file from the image
 * path and the record's name, accession or number, and remembers each result so that a repeat gets
 * a suffix.
 */
#include "records.h"

#include <cctype>
#include <climits>

RecordChoice parseRecordChoice(const char* value)
{
    RecordChoice choice;
    const std::string text = value ? value : "";
    if (text.empty()) {
        choice.kind = RecordChoice::Invalid;
        return choice;
    }
    if (text == "all") {
        choice.kind = RecordChoice::All;
        return choice;
    }
    const bool minus = text[0] == '-';
    const std::string digits = minus ? text.substr(1) : text;
    // A lone "-" or any non-digit, as in "12a" or "-x", makes the text a name.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        choice.kind = RecordChoice::Name;
        choice.name = text;
        return choice;
    }
    long number = 0;
    // Saturates at LONG_MAX instead of overflowing, so a 30-digit number is still a Number.
    for (char c : digits)
        number = number > (LONG_MAX - (c - '0')) / 10 ? LONG_MAX : number * 10 + (c - '0');
    if (minus || number == 0) {
        choice.kind = RecordChoice::Invalid;
        return choice;
    }
    choice.kind = RecordChoice::Number;
    choice.number = number;
    return choice;
}

namespace {

// text with every character that does not belong in a file name made '_'.
std::string fileSafe(const std::string& text)
{
    std::string safe = text.substr(0, RecordFiles::NameLimit);
    for (char& c : safe) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(u < 128 && (std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '+')))
            c = '_';
    }
    if (!safe.empty() && safe[0] == '.')
        safe[0] = '_';
    return safe;
}

}   // namespace

std::string RecordFiles::next(const std::string& gif, const SequenceGB::RecordHead& head,
                              long number)
{
    std::string name = fileSafe(head.name);
    if (name.empty())
        name = fileSafe(head.accession);
    if (name.empty())
        name = std::to_string(number);

    // The extension: from the last full stop of the file's own name, unless
    // that name begins there.
    const std::size_t slash = gif.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // "out/map.gif" gives the stem "out/map-NAME" and ".gif"; "out/.gif" and "dir.v/map" have no
    // extension split off.
    std::size_t dot = gif.rfind('.');
    if (dot == std::string::npos || dot <= base)
        dot = gif.size();
    const std::string stem = gif.substr(0, dot) + "-" + name;
    const std::string extension = gif.substr(dot);

    std::string file = stem + extension;
    long& last = lastSuffix_[file];
    // Suffixes start at 2: the first repeat of map-x.gif becomes map-x-2.gif. last keeps the
    // highest suffix tried for that file, so a later repeat goes on from there.
    while (given_.count(file) != 0)
        file = stem + "-" + std::to_string(++last + 1) + extension;
    given_.insert(file);
    return file;
}
