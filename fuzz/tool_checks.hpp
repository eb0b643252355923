// What the build tools must make of their inputs, worked out plainly from the formats' rules,
// for their harnesses to hold the tools' results against: a fault that gives a wrong result
// without touching memory it should not is found too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/file_bytes.hpp"

namespace fuzz {

// The lines of a text, each without its "\n" and then its "\r".
std::vector<std::string> lines_of(Bytes in);

// hdrstamp -d -c: the banner, the byte order, the block's rows and fields and the image's CRC-16
// (status 0); or, for an image shorter than its block, the banner and the byte order (status 1).
void check_hdrstamp_dump(Bytes image, bool little, const std::string& printed, int status);
// hdrstamp -t "FUZZ TITLE" -i NFZE -v1: the image with its block patched, or unchanged (status 1)
// when it is shorter than the block.
void check_hdrstamp_patch(Bytes image, bool little, const std::string& patched, int status);

// seglist: the map of the listing's segments, or a failure (status 1, no map) for a listing with
// a line it cannot take.
void check_seglist(Bytes listing, const std::string& printed, int status);

// segtable on `map` and `table` in the scratch directory, the files the map names looked up
// there before the run: the table rewritten, or left as it was (status 1).
struct SegtableExpected {
    bool done = false;
    std::string table;
};
SegtableExpected segtable_reference(const std::string& map, const std::string& table, const std::string& dir);

// packswap: the ".szs" file whose one stream decodes to what the ".szp" file's three streams
// do, or none (status 1) where those do not decode to the size the header gives.
void check_packswap(Bytes szp, bool written, const std::string& szs, int status);

// The room-table converters' initialiser body and the values of a table's lines.
struct RoomTable {
    std::vector<std::string> lines;  // without their line ends
    size_t next = 0;                 // the next line to read
    explicit RoomTable(Bytes in);
    void skip(size_t n) { next = std::min(lines.size(), next + n); }
    // One body of at most 256 entries named `name`; `door` set when a value is STR_DR0; `frame`
    // is given the body without its values (listinit's echo of it).
    std::string body(const std::string& name, bool& door, std::string* frame = nullptr);
    size_t entries_left() const;
};
// The value of an entry line: its text before the first comma, when shorter than 50 characters.
std::string room_value(const std::string& line);

}  // namespace fuzz
