/*
 * Tells the output format from the last four characters of a file name, in any case, and gives
 * each format's upper-case name.
 */
#include "OutputFormat.h"

#include <cctype>

bool outputFormatOf(const std::string& fileName, OutputFormat& format)
{
    static const struct {
        const char* extension;
        OutputFormat format;
    } known[] = {{".gif", OutputFormat::Gif},
                 {".png", OutputFormat::Png},
                 {".svg", OutputFormat::Svg},
                 {".pdf", OutputFormat::Pdf}};
    // At least one character must come before the extension: ".png" alone names no format.
    if (fileName.size() < 5)   // a name before the extension
        return false;
    std::string ext = fileName.substr(fileName.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A slash just before the extension leaves a bare dot name, as in "maps/.svg", and that is
    // refused.
    const char last = fileName[fileName.size() - 5];
    if (last == '/')
        return false;
    for (const auto& k : known)
        if (ext == k.extension) {
            format = k.format;
            return true;
        }
    return false;
}

const char* outputFormatName(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Gif: return "GIF";
    case OutputFormat::Png: return "PNG";
    case OutputFormat::Svg: return "SVG";
    case OutputFormat::Pdf: return "PDF";
    }
    return "";
}
