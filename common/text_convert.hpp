// Conversion of a whole text between character sets through iconv, for the Japanese texts the
// programs hold in one set and show in another.
#pragma once

#include <string>

// `in` converted from the set `from` to the set `to` (iconv names). A character the target cannot
// hold becomes `bad` and the input moves on by one source character (by the UTF-8 lead byte rule
// from UTF-8, two bytes for a Shift-JIS lead byte from CP932 or SHIFT_JIS, else one byte). When
// iconv knows no such pair of sets the text comes back as it was.
std::string convert_text(const char* to, const char* from, const std::string& in, const char* bad);
