// Texts of the picture are bytes: Latin-1 as the program has always
// written them, or UTF-8 when a configuration file was written so. Vector
// outputs need UTF-8, the GIF's fonts Latin-1.
#ifndef IMAGE_TEXTENCODING_H
#define IMAGE_TEXTENCODING_H

#include <string>

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing above U+10FFFF). Plain ASCII is.
bool isUtf8(const std::string& bytes);

// The text in UTF-8: kept when it is UTF-8 already, read as Latin-1
// otherwise. Control characters other than tab, and U+FFFE and U+FFFF,
// become '?', so that the result is fit for XML 1.0.
std::string toUtf8(const std::string& bytes);

// The text in Latin-1 for the GIF's fonts: UTF-8 text is converted, a
// character outside Latin-1 becoming '?'; any other text is kept as it is.
std::string toLatin1(const std::string& bytes);

// Whether the bytes are UTF-8 text with characters beyond ASCII, each of
// which Latin-1 has (toLatin1 then loses nothing).
bool isLatin1AsUtf8(const std::string& bytes);

#endif
