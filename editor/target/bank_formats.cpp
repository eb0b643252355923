// The pools converted to the console's formats: each conversion copies what it needs out of the
// shared pools and hands it to the plain converters.
#include "editor/target/bank_formats.hpp"

#include <cstring>
#include <string>
#include <new>
#include <vector>

#include "editor/files/data_files.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Flattens the pool's pointers into values. A null cell becomes a default CellIn, so all 4096
// entries are written and callers need not clear the array.
void screen_cells(int bank, CellIn cells[4096])
{
    for (int i = 0; i < 4096; ++i) {
        const ScreenCell* c = scchar[(bank & 3) * kScreenCells + i];
        cells[i] = c ? CellIn{c->flip, c->priority, c->palette, c->set, c->character} : CellIn{};
    }
}

// Writes 64 bytes per character, so `pixels` must hold 64 * count. A null character becomes 64
// zero pixels, which keeps the later ones at their own index.
void bank_pixels(int bank, int count, uint8_t* pixels)
{
    for (int n = 0; n < count; ++n) {
        const Character* ch = chars[(bank & 3) * kCharsPerBank + n];
        if (ch)
            std::memcpy(pixels + 64 * n, ch->dot, 64);
        else
            std::memset(pixels + 64 * n, 0, 64);
    }
}

// Bytes per character of BG1 and BG2 by background mode (BG2 has none in modes 6 and 7: the
// smallest step is taken there).
constexpr int kBg1Bytes[8] = {16, 32, 32, 64, 64, 32, 32, 64};
constexpr int kBg2Bytes[8] = {16, 32, 32, 32, 16, 16, 16, 16};

}  // namespace

// Returns null instead of throwing when memory runs out, so the caller has to test the result. The
// new expression leaves the bytes unset, hence the memset.
std::unique_ptr<uint8_t[]> target_buffer(size_t n)
{
    std::unique_ptr<uint8_t[]> p(new (std::nothrow) uint8_t[n]);
    if (p) std::memset(p.get(), 0, n);
    return p;
}

// Compares the whole part behind the last slash: "dir/KIV-2" gives 2, "KIV" gives 4, and "dir/", a
// longer name or null gives -1.
int bank_name_index(const char* name)
{
    if (!name) return -1;
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    static const char* const names[5] = {"KIV-0", "KIV-1", "KIV-2", "KIV-3", "KIV"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(base, names[i]) == 0) return i;
    return -1;
}

int cgx_bitmode(int bank)
{
    int m = cgbank[bank & 3].bitmode;
    // Clamped to 0..2: -1 becomes 0 and 5 becomes 2.
    return m < 0 ? 0 : m > 2 ? 2 : m;
}

int cgx_to_planar(uint8_t* buf, int bank)
{
    std::vector<uint8_t> pixels(1024 * 64);
    bank_pixels(bank, 1024, pixels.data());
    pixels_to_planar(pixels.data(), 1024, cgx_bitmode(bank), buf);
    return 0;
}

int col_to_words(uint8_t* buf, int bank)
{
    uint16_t words[256];
    for (int i = 0; i < 256; ++i) words[i] = color_data[bank & 3].colours[i].word;
    colour_words(words, buf);
    return 0;
}

int scr_to_words(uint8_t* buf, int bank)
{
    std::vector<CellIn> cells(4096);
    screen_cells(bank, cells.data());
    screen_words(cells.data(), scr_char_offset(bank), buf);
    return 0;
}

int obj_to_image(uint8_t* buf, int bank)
{
    obj_board_image(buf, bank);
    return 0;
}

int obj2_to_image(uint8_t* buf, int bank)
{
    bank &= 3;
    const Obj2BankData& data = OBJ2Data[bank];
    // Zero bytes that stand in for an object whose pointer is null, so that obj2_image gets a
    // readable address for each object. Static, because only its address is passed on.
    static const uint8_t no_parts[6 * kObj2Parts] = {};
    const uint8_t* objects[64];
    for (int o = 0; o < kObj2Objects; ++o)
        objects[o] = data.obj[o] ? data.obj[o]->part[0].b : no_parts;
    // Each sequence takes 128 bytes, two per step with the time first: step 3 of sequence 2 lies
    // at 262 and 263. Bytes that no step fills stay zero.
    std::vector<uint8_t> seq(16 * 128);
    for (int s = 0; s < kSequences; ++s)
        for (int k = 0; k < kSeqSteps; ++k) {
            seq[128 * s + 2 * k] = data.seq[s].step[k].time;
            seq[128 * s + 2 * k + 1] = data.seq[s].step[k].object;
        }
    const Obj2BankRecord& r = obj2param[bank];
    obj2_image(objects, seq.data(), data.disp, r.colbank, r.half, r.vmode, r.sizemode, buf);
    return 0;
}

int md7_to_image(uint8_t* buf, int charbank, int scrbank)
{
    // Only the bank's first 256 characters are used here, not all 1024.
    std::vector<uint8_t> pixels(256 * 64);
    bank_pixels(charbank, 256, pixels.data());
    std::vector<CellIn> cells(4096);
    screen_cells(scrbank, cells.data());
    md7_image(pixels.data(), cells.data(), scbank[scrbank & 3].clrchar, buf);
    return 0;
}

// Returns -1 when the read fails and -2 when the file is empty; `pixels` is written only on
// success.
int read_cgx8_planar(const char* path, uint8_t pixels[1024 * 64])
{
    std::vector<uint8_t> planar;  // a short file leaves zeros, not old memory
    long got = read_file(path, planar, 0x10000);
    if (got < 0) return -1;
    if (got == 0) return -2;
    planar8_to_pixels(planar.data(), 1024, pixels);
    return 0;
}

int bgchr_md7_image(uint8_t* buf, int scrbank)
{
    const char* rec = bgchr_name[0];
    // The name takes up to 128 bytes and may fill them without a terminator, so its length is
    // bounded; the byte after it is the extension's index.
    size_t len = strnlen(rec, 128);
    // An empty name or one ending in a slash names no file. The caller gets the same -1 as for a
    // failed read.
    if (len == 0 || rec[len - 1] == '/') return -1;
    // Through uint8_t a byte such as 0xFF becomes 255 and falls back to entry 0, where a signed
    // char could give a negative index.
    int ext = static_cast<uint8_t>(rec[128]);
    if (ext >= 14) ext = 0;
    std::string path = std::string(rec, len) + extn[ext];
    std::unique_ptr<uint8_t[]> pixels = target_buffer(1024 * 64);
    if (!pixels) return -4;
    int rc = read_cgx8_planar(path.c_str(), pixels.get());
    if (rc != 0) return rc;
    std::vector<CellIn> cells(4096);
    screen_cells(scrbank, cells.data());
    md7_image(pixels.get(), cells.data(), scbank[scrbank & 3].clrchar, buf);
    return 0;
}

// Finds the first of four slots that holds this bank and turns the slot's byte offset into a count
// of characters. In mode 3, slot 0 has 64 bytes per character, so an offset of 0x4000 gives 256. A
// bank in no slot gives 0.
int scr_char_offset(int bank)
{
    bool zef = std::strcmp(target_program_name(), "zef_main") == 0;
    const uint8_t* banks = zef ? bankdat + 5 : bankdat2 + 4;
    const int32_t* offsets = zef ? adofset : adofset2;
    // The mask keeps the mode within the eight entries of both size tables.
    int mode = (zef ? zefdat.b[0] : zef2dat.b[0]) & 7;
    for (int k = 0; k < 4; ++k) {
        if (banks[k] != bank) continue;
        // Slots 2 and 3 take 16 bytes per character whatever the mode.
        int per_char = k == 0 ? kBg1Bytes[mode] : k == 1 ? kBg2Bytes[mode] : 16;
        return offsets[k] / per_char;
    }
    return 0;
}
