// Reading text files line by line, without a length limit, for the build tools' text inputs.
#pragma once

#include <cstdio>
#include <string>

namespace buildtools {

// Reads the next line with its newline (when it has one) into `line`; false at the end of the file.
bool read_line(FILE* in, std::string& line);

// Cuts a trailing "\n" and then a trailing "\r"; a last line without a newline keeps its text.
void strip_line_end(std::string& line);

}  // namespace buildtools
