// Replacing several outputs of one result together: each is looked at, written whole to its
// temporary file and flushed before any of them is renamed over its file, so that an output that
// is refused (or cannot be written or flushed) leaves every old output as it was, and the renames
// are made as one, so that a TERM, INT or HUP meanwhile ends the program once all are made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/replace_file.hpp"

// One output and the bytes it is to hold.
struct OutputFile {
    std::string path;
    const void* data;
    size_t size;
};

// Replaces every output as replace_file does, all of them or (on a refusal, a failed write or a
// failed flush) none; on failure `failed` is the index of the output that failed.
ReplaceResult replace_files(const std::vector<OutputFile>& outputs, size_t& failed);
