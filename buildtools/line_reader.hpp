// Reading text held in memory line by line, without a length limit, for the build tools' text
// inputs (each read whole before anything is written from it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace buildtools {

// The lines of a text, taken one after another.
struct TextLines {
    std::vector<uint8_t> text;
    size_t pos = 0;
};

// Reads the next line with its newline (when it has one) into `line`; false at the end of the text.
bool read_line(TextLines& in, std::string& line);

// Cuts a trailing "\n" and then a trailing "\r"; a last line without a newline keeps its text.
void strip_line_end(std::string& line);

}  // namespace buildtools
