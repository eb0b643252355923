// One of the editor's data file readers (FILE's LOAD of a slot), chosen when the harness is
// built: KIV_FUZZ_READER is cgx_read, col_read, ... or fls_read; the bank is the input's size
// modulo 4. A bank read whole goes on as a transfer to the target takes it, through the
// conversion of its kind into the console's format (KIV_FUZZ_PACK: none for the panels, maps
// and the file list, which the transfer does not convert), and is saved by its kind's writer
// (KIV_FUZZ_WRITER): that file read back and saved again must give the same bytes, or the reader
// and the writer disagree on what it holds; and a file of its kind's present layout saved in the
// same layout must come back with every bit the format keeps (the table below: the cells',
// characters', colours' and object parts' words, the sequences, display switches and rotation
// centres, the file list's flags and marks) as it was.
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "editor/files/data_files.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/bank_formats.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace {
[[maybe_unused]] int fls_read(const char* name, int) { return ::fls_read(name); }
[[maybe_unused]] int fls_write(const char* name, int) { return ::fls_write(name); }

std::string saved(const std::string& path, int bank) {
    unlink(path.c_str());
    if (KIV_FUZZ_WRITER(path.c_str(), bank) != 0) fuzz::fail("harness: the bank read cannot be saved");
    return fuzz::file_text(path);
}

// The conversions of tensou_cgx, tensou_col, tensou_scr and tensou_md7, tensou_obj (bank 4 is
// the OBJ2 bank of the .OBZ file).
[[maybe_unused]] void pack_cgx(int bank) {
    std::vector<uint8_t> buf(CGX_PLANAR_BYTES[cgx_bitmode(bank)]);
    cgx_to_planar(buf.data(), bank);
}
[[maybe_unused]] void pack_col(int bank) {
    std::vector<uint8_t> buf(COL_WORDS_BYTES);
    col_to_words(buf.data(), bank);
}
[[maybe_unused]] void pack_scr(int bank) {
    std::vector<uint8_t> buf(SCR_WORDS_BYTES), image(MD7_IMAGE_BYTES);
    scr_to_words(buf.data(), bank);
    md7_to_image(image.data(), scbank[bank].charbank & 3, bank);
}
[[maybe_unused]] void pack_obj(int bank) {
    std::vector<uint8_t> buf(OBJ_IMAGE_BYTES);
    obj_to_image(buf.data(), bank);
}
[[maybe_unused]] void pack_obz(int bank) {
    std::vector<uint8_t> buf(OBJ2_IMAGE_BYTES);
    obj2_to_image(buf.data(), bank);
}
[[maybe_unused]] void pack_none(int) {}
// Bytes of a file of `size` bytes that a save of what was read gives back as they were, under
// masks repeating with the offset from `begin`: a big-endian map word keeps bits 14-0, a
// little-endian colour word bits 14-0, an OBJ part its flags' used and size bits and the rest, a
// display switch its shown bit and number.
struct Kept {
    const char* extension;
    size_t size, begin, end;
    std::string_view masks;
};
constexpr std::string_view kAll = "\xff", kPart = "\x81\xff\xff\xff\xff\xff";
constexpr Kept kKept[] = {
    {".CGX", 17664, 0, 16384, kAll},           {".CGX", 34048, 0, 32768, kAll},
    {".CGX", 65792, 0, 65536, kAll},           {".COL", 1024, 0, 512, "\xff\x7f"},
    {".SCR", 8960, 0, 8192, kAll},             {".SCR", 8960, 8448, 8960, kAll},
    {".PNL", 65792, 256, 33024, kAll},         {".PNL", 65792, 33024, 65792, std::string_view("\x80\x00", 2)},
    {".MAP", 8448, 256, 8448, "\x7f\xff"},   {".OBJ", 13568, 0, 12288, kPart},
    {".OBJ", 13568, 12544, 13568, kAll},       {".OBX", 51456, 0, 49152, kPart},
    {".OBX", 51456, 49152 + 128, 49152 + 144, "\x8f"}, {".OBX", 51456, 49408, 51456, kAll},
    {".OBZ", 27136, 0, 26624, kAll},           {".OBZ", 27136, 26624, 26640, "\x8f"},
    {".OBZ", 27136, 26752, 26880, kAll},       {".FLS", 2884, 2800, 2884, kAll},
};

void check_kept(const uint8_t* data, size_t size, const std::string& saved) {
    for (const Kept& k : kKept) {
        // (A bank whose settings name another bit mode is saved in that one's layout.)
        if (std::strcmp(k.extension, KIV_FUZZ_EXTENSION) != 0 || k.size != size || saved.size() != size) continue;
        for (size_t i = k.begin; i < k.end; ++i) {
            const auto mask = static_cast<uint8_t>(k.masks[(i - k.begin) % k.masks.size()]);
            if ((static_cast<uint8_t>(saved[i]) ^ data[i]) & mask)
                fuzz::fail("harness: byte %zu of the file read is %02x, saved %02x", i, data[i], static_cast<uint8_t>(saved[i]));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    static const std::string path = fuzz::scratch_file("IN" KIV_FUZZ_EXTENSION);
    fuzz::put_file(path, data, size);
    const int bank = static_cast<int>(size % 4);
    static const std::string out = fuzz::scratch_file("OUT" KIV_FUZZ_EXTENSION);
    fuzz::returns([&] {
        if (KIV_FUZZ_READER(path.c_str(), bank) != 0) return;
        KIV_FUZZ_PACK(bank);
        const std::string first = saved(out, bank);
        check_kept(data, size, first);
        if (KIV_FUZZ_READER(out.c_str(), bank) != 0) fuzz::fail("harness: the bank saved cannot be read back");
        if (saved(out, bank) != first) fuzz::fail("harness: the bank saved, read back and saved again differs");
    });
    return 0;
}
