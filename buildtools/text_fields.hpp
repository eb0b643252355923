// Splitting text lines into blank-separated words and reading hex numbers from them, for the
// build tools' listing and map lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace buildtools {

std::vector<std::string> split_words(const std::string& line);

// A hex number of at most 32 bits, with or without "0x"; false for anything else.
bool parse_hex32(const std::string& word, uint32_t& value);

}  // namespace buildtools
