#include "FeatureNames.h"

#include <cstring>

#include "Blanks.h"

namespace {

const char WordSeparators[] = " ,;:.";

// The first word of text, cut to WordLength characters; empty when text
// holds only separators.
std::string firstWord(const std::string& text)
{
    size_t b = text.find_first_not_of(WordSeparators);
    if (b == std::string::npos)
        return std::string();
    size_t e = text.find_first_of(WordSeparators, b);
    std::string word = text.substr(b, e == std::string::npos ? std::string::npos : e - b);
    return word.substr(0, FeatureNamer::WordLength);
}

// A value as a name: short values whole, long ones by their first word.
std::string shortened(const std::string& value)
{
    if (value.size() >= static_cast<size_t>(FeatureNamer::WordLength))
        return firstWord(value);
    return value;
}

}   // namespace

FeatureNamer::FeatureNamer() : FeatureNamer(std::vector<std::string>{"gene", "note"}) {}

FeatureNamer::FeatureNamer(const std::vector<std::string>& qualifiers)
{
    for (const std::string& q : qualifiers) {
        if (q == "gene")
            sources_.push_back({"/gene=\"", Rule::Gene});
        else if (q == "note")
            sources_.push_back({"/note=\"", Rule::Note});
        else
            sources_.push_back({"/" + q + "=", Rule::Value});
    }
    found_.resize(sources_.size());
}

void FeatureNamer::begin()
{
    for (std::string& f : found_)
        f.clear();
}

void FeatureNamer::readLine(const char* line)
{
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& s = sources_[i];
        const char* p = std::strstr(line, s.prefix.c_str());
        if (!p)
            continue;
        std::string value = p + s.prefix.size();
        switch (s.rule) {
        case Rule::Gene:
        case Rule::Note:
            // The quoted forms as they were always read: the last character
            // of the line is taken for the closing quote.
            if (!value.empty())
                value.pop_back();
            found_[i] = s.rule == Rule::Gene ? shortened(value) : firstWord(value);
            break;
        case Rule::Value:
            value = trimBlanks(value);
            if (!value.empty() && value.front() == '"') {
                value.erase(0, 1);
                if (!value.empty() && value.back() == '"')
                    value.pop_back();
                value = trimBlanks(value);
            }
            found_[i] = shortened(value);
            break;
        }
    }
}

const std::string& FeatureNamer::name() const
{
    static const std::string none;
    for (const std::string& f : found_)
        if (!f.empty())
            return f;
    return none;
}
