// The build tools' results worked out plainly: hdrstamp's dump, CRC and patch, seglist's map,
// segtable's DMA table, packswap's stream (both forms decoded) and the room tables' bodies.
#include "fuzz/tool_checks.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>

#include "buildtools/tests/szp_fixture.hpp"
#include "fuzz/harness.hpp"

namespace fuzz {

namespace {

// Both numbers are handed to the format even when it uses one, since printf ignores arguments left
// over. They are unsigned long to match the `%lx` of the callers' formats, and the result is cut
// at 63 characters.
std::string printf_text(const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// A newline ends a line rather than separating two, so a final newline adds no empty line, while a
// last line without one is still kept: "a\r\n\nb" gives "a", "" and "b". One carriage return at
// the end of a line is dropped.
std::vector<std::string> lines_of(Bytes in) {
    std::vector<std::string> lines;
    for (uint64_t at = 0; at < in.size;) {
        uint64_t end = at;
        while (end < in.size && in.data[end] != '\n') ++end;
        std::string line(reinterpret_cast<const char*>(in.data) + at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A hexadecimal number of at most 32 bits, "0x" before it or not.
bool hex32(std::string w, uint32_t& value) {
    // The length test leaves a bare "0x" whole, so its 'x' fails the digit test below.
    if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) w.erase(0, 2);
    if (w.empty() || w.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    // Leading zeros don't count towards the eight digits: "0x0000000012" has two and is taken,
    // "100000000" has nine and is refused. For a word of zeros the search finds nothing, and the
    // minimum turns that into 0 digits. The check comes before stoul, so the cast to 32 bits loses
    // nothing.
    const size_t digits = w.size() - std::min(w.find_first_not_of('0'), w.size());
    if (digits > 8) return false;
    value = uint32_t(std::stoul(w, nullptr, 16));
    return true;
}

}  // namespace

// ---- hdrstamp ----------------------------------------------------------------------------

namespace {

constexpr uint64_t kBlock = 0x20, kBlockEnd = 0x40;

// The CRC starts at 0 and takes each byte from its top bit down with polynomial 0x1021. For a
// little-endian image `i ^ 1` reads the bytes of each pair in swapped order: 1, 0, 3, 2. An odd
// last byte is then left out, because its partner would lie past the end.
uint16_t crc16(Bytes image, bool little) {
    uint16_t crc = 0;
    const uint64_t n = little ? image.size & ~uint64_t(1) : image.size;
    for (uint64_t i = 0; i < n; ++i) {
        crc = uint16_t(crc ^ image.data[little ? i ^ 1 : i] << 8);
        for (int bit = 0; bit < 8; ++bit) crc = uint16_t(crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1);
    }
    return crc;
}

// The block in the console's order.
std::string block_of(Bytes image, bool little) {
    // The caller must have checked that the image reaches kBlockEnd, as nothing here tests its
    // size.
    std::string block;
    for (uint64_t i = kBlock; i < kBlockEnd; ++i) block += char(image.data[little ? i ^ 1 : i]);
    return block;
}

std::string hdrstamp_head(bool little) {
    return std::string("Orrin Master Data Utility  Version 1.02\n\n") + (little ? "little" : "big") + "-endian\n\n";
}

}  // namespace

// An image shorter than 0x40 bytes must give status 1 and the heading alone. A whole one adds two
// rows, labelled 00000020 and 00000030, then the fields and the CRC of the entire image.
void check_hdrstamp_dump(Bytes image, bool little, const std::string& printed, int status) {
    std::string want = hdrstamp_head(little);
    const bool whole = image.size >= kBlockEnd;
    if (whole) {
        const std::string block = block_of(image, little);
        want += "ROM ADDR";
        for (int i = 0; i < 16; ++i) want += printf_text(" +%lx", i);
        for (int row = 0; row < 2; ++row) {
            want += printf_text("\n%08lx", kBlock + 16 * row);
            for (int i = 0; i < 16; ++i) want += printf_text(" %02lx", uint8_t(block[16 * row + i]));
        }
        // The fields as C strings, up to a zero byte.
        const std::string title = block.substr(0, 20), code = block.substr(0x1B, 4);
        want += "\n\nGame Title:   " + title.substr(0, title.find('\0')) + "\nInitial Code: " + code.substr(0, code.find('\0')) +
                printf_text("\nVersion:      %lx\n\n", uint8_t(block[0x1F])) + printf_text("CRC = 0x%04lx\n", crc16(image, little));
    }
    if (status != (whole ? 0 : 1) || printed != want)
        fail("hdrstamp harness: status %d and the dump and CRC\n%s\nwhere they are\n%s", status, printed.c_str(), want.c_str());
}

void check_hdrstamp_patch(Bytes image, bool little, const std::string& patched, int status) {
    std::string want(reinterpret_cast<const char*>(image.data), image.size);
    const bool whole = image.size >= kBlockEnd;
    if (whole) {
        // The pieces add up to the block's 32 bytes: 10 + 10 + 7 + 4 + 1. That puts the code at
        // 0x1B and the version at 0x1F, where the dump reads them.
        std::string block = "FUZZ TITLE" + std::string(10, ' ') + std::string(7, '\0') + "NFZE" + std::string(1, '\x01');
        // In a little-endian image 'F' goes to 0x21 and 'U' to 0x20. An image too short for the
        // block must come back unchanged.
        for (uint64_t i = 0; i < 32; ++i) want[kBlock + (little ? i ^ 1 : i)] = block[i];
    }
    if (status != (whole ? 0 : 1) || patched != want)
        fail("hdrstamp harness: status %d, and the patched image %s", status, patched == want ? "right" : "not the image with its block set");
}

// ---- seglist -----------------------------------------------------------------------------

void check_seglist(Bytes listing, const std::string& printed, int status) {
    struct Segment {
        std::string name;
        uint32_t size, start;
    };
    // The first entry stands for the space before the segments; its size is filled in once the
    // listing has been read.
    std::vector<Segment> kept = {{"bootarea", 0, 0}};
    bool failed = false, starting = true, any_start = false;
    Segment pending;
    uint32_t last_start = 0;
    for (const std::string& line : lines_of(listing)) {
        // The space after each word is part of the match, so a longer symbol that merely contains
        // the word is passed over.
        if (line.find("RomStart ") == std::string::npos && line.find("RomEnd ") == std::string::npos) continue;
        // ".globl <word> _<name> = <hex>", the "=" alone or joined to the number.
        const std::vector<std::string> w = words_of(line);
        uint32_t value = 0;
        const bool joined = w.size() >= 4 && w[3].size() > 1 && w[3][0] == '=';
        const bool taken = w.size() >= 4 && w[0] == ".globl" && w[2].size() >= 2 && w[2][0] == '_' &&
                           ((w[3] == "=" && w.size() >= 5 && hex32(w[4], value)) || (joined && hex32(w[3].substr(1), value)));
        if (!taken) {
            failed = true;
            break;
        }
        // Matching lines are taken in turn as a start and an end; `starting` decides which, not
        // the word found in the line.
        if (starting) {
            // A start symbol is the segment's name and a 15-character suffix.
            if (w[2].size() - 1 <= 15) {
                failed = true;
                break;
            }
            // The 16 taken off are the underscore and the suffix: "_fooSegmentRomStart" has 19
            // characters and leaves "foo".
            pending = {w[2].substr(1, w[2].size() - 16), 0, value};
            last_start = value;
            any_start = true;
        } else {
            if (value < pending.start) {
                failed = true;
                break;
            }
            pending.size = value - pending.start;
            // An empty segment is left out of the map, but its start is still remembered in
            // `last_start`.
            if (pending.size) kept.push_back(pending);
        }
        starting = !starting;
    }
    std::string want;
    if (!failed && starting) {
        // This must run before the sort, while kept[1] is still the first non-empty segment in
        // listing order. If all segments are empty the last start is used: a single one from
        // 0x1000 to 0x1000 gives size 0x1000.
        kept[0].size = kept.size() > 1 ? kept[1].start : any_start ? last_start : 0;
        // Being stable, the sort keeps listing order among equal starts, and "bootarea" stays
        // ahead of any other segment at 0.
        std::stable_sort(kept.begin(), kept.end(), [](const Segment& a, const Segment& b) { return a.start < b.start; });
        // A name is printed as a C string, up to a zero byte in it.
        for (const Segment& s : kept)
            want += s.name.substr(0, s.name.find('\0')) + ".d " + printf_text("%lx %lx\n", s.size, s.start);
    }
    // A start left without its end counts as a failure too, and then nothing may be printed.
    const bool done = !failed && starting;
    if (status != (done ? 0 : 1) || printed != want)
        fail("seglist harness: status %d and the map\n%s\nwhere they are %d and\n%s", status, printed.c_str(), done ? 0 : 1,
             want.c_str());
}

// ---- segtable ----------------------------------------------------------------------------

SegtableExpected segtable_reference(const std::string& map, const std::string& table, const std::string& dir) {
    SegtableExpected e;
    // Until the end is reached the result holds the table as it was given, so each early return
    // expects it unchanged.
    e.table = table;
    struct Entry {
        std::string name;
        uint32_t size, start;
    };
    std::vector<Entry> entries;
    for (const std::string& line : lines_of({reinterpret_cast<const uint8_t*>(map.data()), map.size()})) {
        const std::vector<std::string> w = words_of(line);
        if (w.empty()) continue;
        Entry entry;
        if (w.size() != 3 || !hex32(w[1], entry.size) || !hex32(w[2], entry.start)) return e;
        entry.name = w[0];
        entries.push_back(entry);
    }
    // A table of whole records, fewer than 4096, with room for the segments and the zero record.
    const size_t records = table.size() / 16;
    // The extra record is the closing one: three segments need at least four records, 64 bytes.
    // `out` starts as zeros, so the records after the last segment are zero without being written.
    if (table.size() % 16 || records >= 4096 || records < entries.size() + 1) return e;
    std::string out(table.size(), '\0');
    uint64_t rom = 0;
    auto put = [&](size_t record, int word, uint32_t v) {
        // Words are stored with the highest byte first, whatever the host's order.
        for (int k = 0; k < 4; ++k) out[16 * record + 4 * size_t(word) + size_t(k)] = char(v >> (24 - 8 * k));
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        // Its file: the name with its last character replaced by "szs", then by "szp", then as it
        // stands; the first two compressed.
        const std::string stem = entries[i].name.substr(0, entries[i].name.size() - 1);
        const std::string names[3] = {stem + "szs", stem + "szp", entries[i].name};
        int found = -1;
        uint64_t size = 0;
        for (int k = 0; k < 3 && found < 0; ++k) {
            const std::string path = names[k][0] == '/' ? names[k] : dir + "/" + names[k];
            struct stat st;
            if (stat(path.c_str(), &st) != 0) {
                // Only a missing file moves on to the next name; any other error ends the whole
                // run.
                if (errno == ENOENT || errno == ENOTDIR) continue;
                return e;
            }
            if (!S_ISREG(st.st_mode)) return e;
            found = k;
            size = uint64_t(st.st_size);
        }
        if (found < 0) return e;
        put(i, 0, entries[i].start);
        put(i, 1, entries[i].start + entries[i].size);
        if (size == 0) {
            // An empty file takes no ROM space, so `rom` stays put for the next segment.
            put(i, 2, 0xFFFFFFFF);
            put(i, 3, 0xFFFFFFFF);
            continue;
        }
        // The sum is made in 64 bits and tested before it is narrowed to a table word.
        if (rom + size > 0xFFFFFFFFull) return e;
        put(i, 2, uint32_t(rom));
        rom += size;
        // A file found under its own name gets 0 as its ROM end. With a compressed file of 0x100
        // bytes and then a plain one of 0x40, the ROM words are 0, 0x100 and 0x100, 0.
        put(i, 3, found < 2 ? uint32_t(rom) : 0);
    }
    e.done = true;
    e.table = out;
    return e;
}

// ---- packswap ----------------------------------------------------------------------------

void check_packswap(Bytes szp, bool written, const std::string& szs, int status) {
    // A ".szp" the tool takes: a size above 0, the streams' offsets inside the file, and codes
    // that decode to that size.
    const uint32_t size = szp.be32(4);
    std::vector<uint8_t> plain;
    // The order matters: the header tests come first, so the decoder sees just files that pass
    // them.
    const bool clean = szp.size >= 16 && size > 0 && szp.be32(8) <= szp.size && szp.be32(12) <= szp.size &&
                       bttest::decode_szp(szp.data, szp.size, plain);
    // Status 0 and a written output must both go with a stream that decodes; either one alone is a
    // failure.
    if (clean != (status == 0) || clean != written)
        fail("packswap harness: status %d and %s output where the codes %s", status, written ? "an" : "no",
             clean ? "decode to their size" : "do not");
    if (!clean) return;
    // The ".szs" form gives the same size and decodes, to the file's last byte, to the same bytes.
    const Bytes out{reinterpret_cast<const uint8_t*>(szs.data()), szs.size()};
    std::vector<uint8_t> again;
    const bool fits = bttest::decode_szs(out.data, out.size, again) && out.be32(4) == size;
    if (!fits || again != plain)
        fail("packswap harness: the .szs stream (%zu bytes) does not decode to the .szp file's %u bytes", szs.size(), size);
}

// ---- room tables -------------------------------------------------------------------------

RoomTable::RoomTable(Bytes in) : lines(lines_of(in)) {}

// The value is what stands before the first comma, at most 49 characters. Without a comma, or with
// it at index 50 or later, the value is empty, yet `body` still counts the line as an entry.
std::string room_value(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos || comma >= 50 ? std::string() : line.substr(0, comma);
}

// Reading goes on from `next`, so successive calls share out the lines, up to 256 entries each.
// `door` is only ever set, so the caller clears it. `frame` receives the same text without the
// values.
std::string RoomTable::body(const std::string& name, bool& door, std::string* frame) {
    std::string out = "{ " + name + ",\n{\n", echo = out;
    // Every 16 entries a new line, also before a line that turns out to be skipped.
    for (int entries = 0; entries < 256 && next < lines.size();) {
        const std::string& line = lines[next++];
        // The count doesn't move on a skipped line, so two skipped lines after the 16th entry give
        // three line breaks before the 17th.
        if (entries % 16 == 0) out += "\n", echo += "\n";
        if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
        const std::string value = room_value(line);
        door = door || value == "STR_DR0";
        out += value + ",";
        ++entries;
    }
    if (frame) *frame = echo + "\n}\n},\n";
    return out + "\n}\n},\n";
}

// Uses the same skip rule as `body`, but leaves `next` where it is.
size_t RoomTable::entries_left() const {
    size_t n = 0;
    for (size_t i = next; i < lines.size(); ++i) n += !(lines[i].empty() || lines[i][0] == ' ' || lines[i][0] == '\t');
    return n;
}

}  // namespace fuzz
