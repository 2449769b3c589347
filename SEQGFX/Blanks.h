// Blanks around the words of a line of text: spaces, tabs, and the CR that
// a CR LF line end leaves before it.
#ifndef SEQGFX_BLANKS_H
#define SEQGFX_BLANKS_H

#include <string>

constexpr const char* LineBlanks = " \t\r";

// text without the blanks at its two ends.
inline std::string trimBlanks(const std::string& text)
{
    const std::string::size_type b = text.find_first_not_of(LineBlanks);
    if (b == std::string::npos)
        return std::string();
    return text.substr(b, text.find_last_not_of(LineBlanks) - b + 1);
}

#endif
