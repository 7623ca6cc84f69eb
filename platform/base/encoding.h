// Code page 1250 <-> UTF-8. Only the edges of the platform layer use these
// (widgets, file names handed to the system, command lines, environment).
#pragma once

#include <string>
#include <string_view>

// A byte with no character in the code page (0x81, 0x83, 0x88, 0x90, 0x98) becomes '?'.
std::string Cp1250ToUtf8(std::string_view cp1250);
// A character outside the code page, and any malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1250(std::string_view utf8);
// One cp1250 byte as a Unicode code point (0xFFFD for the undefined bytes).
char32_t Cp1250ToCodePoint(unsigned char byte);
// The cp1250 byte of a code point, or 0 when the code page has none.
unsigned char CodePointToCp1250(char32_t cp);
// Upper/lower case within the code page (Latin letters with their Czech and
// Central European accented forms); other bytes are returned unchanged.
unsigned char Cp1250ToUpper(unsigned char byte);
unsigned char Cp1250ToLower(unsigned char byte);
