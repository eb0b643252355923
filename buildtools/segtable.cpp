// segtable: lays the segment files of a ROM map out one after another and fills the game's DMA
// address table with each segment's virtual and ROM addresses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "buildtools/buildtools_state.hpp"
#include "buildtools/byte_order.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/line_reader.hpp"
#include "buildtools/text_fields.hpp"
#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

namespace {

constexpr size_t kRecordSize = 16;
constexpr size_t kMaxRecords = 4096;  // what the game's table holds
constexpr uint32_t kEmpty = 0xFFFFFFFF;

struct MapEntry {
    std::string name;
    uint32_t size = 0;
    uint32_t start = 0;
};

using buildtools::DmaRomRecord;

const char* const kOpenFailed = term_text("%s ファイルがオープンできませんでした\n");

int open_failed(const std::string& name)
{
    std::fprintf(stderr, kOpenFailed, name.c_str());
    return 1;
}

// The map and the table are read whole before the table is rewritten.
bool read_segtable_input(const char* path, std::vector<uint8_t>& bytes)
{
    return buildtools::read_input(path, bytes, {"segtable", kOpenFailed});
}

int rom_map_read(const char* path, std::vector<MapEntry>& map)
{
    buildtools::TextLines in;
    if (!read_segtable_input(path, in.text)) return 1;
    std::string line;
    int line_no = 0;
    int status = 0;
    while (buildtools::read_line(in, line)) {
        ++line_no;
        std::vector<std::string> w = buildtools::split_words(line);
        if (w.empty()) continue;
        MapEntry e;
        if (w.size() != 3 || !buildtools::parse_hex32(w[1], e.size) || !buildtools::parse_hex32(w[2], e.start)) {
            std::fprintf(stderr, "segtable: %s:%d: not a map line\n", path, line_no);
            status = 1;
            break;
        }
        e.name = w[0];
        map.push_back(e);
    }
    return status;
}

int dma_data_read(const char* path, std::vector<DmaRomRecord>& table)
{
    std::vector<uint8_t> bytes;
    if (!read_segtable_input(path, bytes)) return 1;
    if (bytes.size() % kRecordSize) {
        std::fprintf(stderr, "segtable: %s: size %zu is not a whole number of %zu-byte records\n", path,
                     bytes.size(), kRecordSize);
        return 1;
    }
    size_t count = bytes.size() / kRecordSize;
    if (count >= kMaxRecords) {
        std::fprintf(stderr, term_text("セグメント数が多すぎます %d を超えました\n"), int(kMaxRecords));
        return 1;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes.data() + i * kRecordSize;
        table.push_back({buildtools::get_be32(p), buildtools::get_be32(p + 4), buildtools::get_be32(p + 8),
                         buildtools::get_be32(p + 12)});
    }
    return 0;
}

// Opens the segment's file: the compressed forms first, then the plain one.
int open_segment(const std::string& map_name, std::string& taken, bool& compressed, uint64_t& size)
{
    std::string stem = map_name.substr(0, map_name.size() - 1);
    const std::string tries[3] = {stem + "szs", stem + "szp", map_name};
    for (int i = 0; i < 3; ++i) {
        InputResult opened;
        int fd = open_input(tries[i].c_str(), opened);
        if (fd < 0) {
            if (opened.status == InputStatus::cannot_open && (opened.error == ENOENT || opened.error == ENOTDIR))
                continue;
            if (opened.status == InputStatus::not_a_file) {
                std::fprintf(stderr, "segtable: %s: %s\n", tries[i].c_str(), opened.cause().c_str());
                return 1;
            }
            return open_failed(tries[i]);
        }
        struct stat st;
        int ok = ::fstat(fd, &st);
        ::close(fd);
        if (ok != 0) return open_failed(tries[i]);
        taken = tries[i];
        compressed = i < 2;
        size = uint64_t(st.st_size);
        return 0;
    }
    std::fprintf(stderr, term_text("%s(.szs|.szp) ファイルがオープンできませんでした\n"), map_name.c_str());
    return 1;
}

int dma_addr_set(const std::vector<MapEntry>& map, std::vector<DmaRomRecord>& table)
{
    // The segments and the zero record that ends them.
    size_t needed = map.size() + 1;
    if (table.size() < needed) {
        std::fprintf(stderr,
                     term_text("dmadata.dがセグメント数に対して小さすぎます\nあと %d 個以上のエントリを増やしてください(%d %d)\n"),
                     int(needed - table.size()), int(map.size()), int(table.size()));
        return 1;
    }
    std::vector<DmaRomRecord> out(table.size());
    uint64_t rom = 0;
    for (size_t i = 0; i < map.size(); ++i) {
        const MapEntry& e = map[i];
        std::string taken;
        bool compressed = false;
        uint64_t file_size = 0;
        if (int status = open_segment(e.name, taken, compressed, file_size)) return status;
        DmaRomRecord& r = out[i];
        r.vrom_start = e.start;
        r.vrom_end = e.start + e.size;
        if (file_size > 0) {
            if (rom + file_size > 0xFFFFFFFFull) {
                std::fprintf(stderr, "segtable: %s: the ROM grows beyond 4 GB\n", taken.c_str());
                return 1;
            }
            r.rom_start = uint32_t(rom);
            rom += file_size;
            r.rom_end = compressed ? uint32_t(rom) : 0;
        } else {
            r.rom_start = r.rom_end = kEmpty;
        }
        std::printf("%4d:%08x %08x %08x %08x %8d ", int(i + 1), r.vrom_start, r.vrom_end, r.rom_start, r.rom_end,
                    int(e.size));
        if (r.rom_start == 0 || r.rom_end != 0) {
            int rom_size = int(r.rom_end - r.rom_start);
            if (e.size)
                std::printf("%7d %6.2f%% ", rom_size, double(rom_size) * 100.0 / double(e.size));
            else
                std::printf("%7d %6s%% ", rom_size, "-.--");
        } else {
            std::printf("******* ******* ");
        }
        std::printf("%s\n", taken.c_str());
    }
    table.swap(out);
    return 0;
}

int dma_data_write(const char* path, const std::vector<DmaRomRecord>& table)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(table.size() * kRecordSize);
    for (const DmaRomRecord& r : table) {
        buildtools::put_be32(bytes, r.vrom_start);
        buildtools::put_be32(bytes, r.vrom_end);
        buildtools::put_be32(bytes, r.rom_start);
        buildtools::put_be32(bytes, r.rom_end);
    }
    switch (buildtools::replace_file(path, bytes)) {
    case buildtools::WriteResult::ok: return 0;
    case buildtools::WriteResult::cannot_open: return open_failed(path);
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("segtable", path); return 1;
    case buildtools::WriteResult::cannot_write:
        std::fprintf(stderr, term_text("%s ファイルがライトできませんでした\n"), path);
        return 1;
    }
    return 1;
}

}  // namespace

std::vector<DmaRomRecord> buildtools::dma_rom_tbl;

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 3) {
        std::fputs(term_text("ＲＯＭマップとアドレステーブルを指定してください\n"), stderr);
        return 1;
    }
    std::vector<MapEntry> map;
    using buildtools::dma_rom_tbl;
    if (int status = rom_map_read(argv[1], map)) return status;
    if (int status = dma_data_read(argv[2], dma_rom_tbl)) return status;
    if (int status = dma_addr_set(map, dma_rom_tbl)) return status;
    std::fflush(stdout);
    return dma_data_write(argv[2], dma_rom_tbl);
}
