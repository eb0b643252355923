// Object files: .OBJ (objects 0-31, parts 0-63, steps 0-31; an older form with little-endian
// attribute words), .OBX (the whole OBJ bank and the display switches) and .OBZ (an OBJ2 bank).
#include <cstring>

#include "editor/files/cell_words.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/file_info.hpp"
#include "editor/files/file_io.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Writes objects 0..objects-1 with parts parts-1 down to 0, the block and `steps` of each
// sequence; the layout of .OBJ (32, 64, 32) and .OBX (64, 128, 64). `packed` leaves out the
// unused parts (the used ones follow each other from the start of the object's slots) and the
// signature: the image the board reads.
void obj_layout(uint8_t* out, int bank, int objects, int parts, int steps, bool packed) {
    size_t at = 0;
    for (int k = 0; k < objects; ++k) {
        // `slot` moves past written parts only, while `at` moves by the whole object. A packed
        // .OBX object with 3 used parts fills 18 of its 768 bytes, and the next one still starts
        // at 768.
        size_t slot = at;
        // The highest part comes first in the file; the readers undo this with 63 - p and 127 - p.
        for (int p = parts - 1; p >= 0; --p) {
            const ObjPart& part = *objchr[bank * kObjObjects + k][p];
            if (packed && !(part.flags & 0x80)) continue;
            put_obj_entry(&out[slot], part);
            slot += 6;
        }
        at += 6 * static_cast<size_t>(parts);
    }
    uint8_t* block = &out[at];
    info_block_init(block);
    // Clears what info_block_init has just written, so it must stay between that call and the
    // settings.
    if (packed) std::memset(block, 0, kInfoBlock);
    put_obj_settings(block + kInfoObj, objbk[bank]);
    at += kInfoBlock;
    // Each sequence takes two bytes per step: 64 bytes in .OBJ and 128 in .OBX, directly after the
    // block.
    for (int s = 0; s < kSequences; ++s, at += 2 * steps)
        std::memcpy(&out[at], seqdata[bank * kSequences + s]->step, 2 * static_cast<size_t>(steps));
}

// The .OBX layout of a bank with the display switches in its block.
void obx_layout(uint8_t* out, int bank, bool packed) {
    obj_layout(out, bank, 64, 128, 64, packed);
    // The block starts at 49152 because 64 objects of 128 parts at 6 bytes come before it.
    for (int i = 0; i < 16; ++i) out[49152 + kInfoObx + i] = static_cast<uint8_t>(OBJZEFDispSW[i]);
}

}  // namespace

void obj_board_image(uint8_t* out, int bank) {
    // Needs room for kObxSize bytes. They are zeroed first because the packed layout skips unused
    // parts and leaves their bytes untouched.
    std::memset(out, 0, kObxSize);
    // The bank number wraps into 0 to 3 here, whereas the file functions refuse one outside that
    // range.
    obx_layout(out, bank & 3, true);
}

static int obj_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> out(kObjSize, 0);
    // Only half of the objects, parts and steps go out; 32 x 64 x 6 = 12288 is where the block
    // starts, the offset obj_read_body uses.
    obj_layout(out.data(), bank, 32, 64, 32, false);
    return safe_write(name, out, true);
}

static int obx_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> out(kObxSize, 0);
    obx_layout(out.data(), bank, false);
    return safe_write(name, out, true);
}

static int obj_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    // The exact file size is the only sign of the older form; it makes get_obj_entry take the
    // attribute words as little-endian.
    const bool little = file_size(name) == kObjOldSize;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kObjSize);
    if (got < 0) return kNoName;
    // Six bytes are one part entry. Stopping here leaves the bank as it was, since nothing has
    // been stored yet.
    if (got < 6) return kReadEmpty;
    for (int k = 0; k < kObjObjects; ++k) {
        ObjPart* const* parts = objchr[bank * kObjObjects + k];
        for (int p = 0; p < kObjParts; ++p) {
            if (k < 32 && p < 64) {
                // Part 0 of object 1 is read from entry 64 + 63 = 127, at byte 762.
                get_obj_entry(&in[static_cast<size_t>(k * 64 + (63 - p)) * 6], *parts[p], little);
            } else {
                parts[p]->flags &= 0x7f;  // not in the file: only marked unused
            }
        }
    }
    get_obj_settings(&in[12288 + kInfoObj], objbk[bank]);
    for (int s = 0; s < kSequences; ++s) {
        Sequence* q = seqdata[bank * kSequences + s];
        // The file fills only the first 32 steps, so the rest is cleared to keep steps of the
        // previous bank contents from staying behind.
        std::memset(q->step, 0, sizeof q->step);
        std::memcpy(q->step, &in[12544 + 64 * s], 64);
    }
    // An .OBJ file carries no display switches, so they go back to 128 to 143. They are shared by
    // the four banks: loading one bank resets them for the others too.
    for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] = i + 128;
    return kFileOk;
}

static int obx_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kObxSize);
    if (got < 0) return kNoName;
    if (got < 6) return kReadEmpty;
    for (int k = 0; k < kObjObjects; ++k)
        for (int p = 0; p < kObjParts; ++p)
            get_obj_entry(&in[static_cast<size_t>(k * 128 + (127 - p)) * 6], *objchr[bank * kObjObjects + k][p], false);
    get_obj_settings(&in[49152 + kInfoObj], objbk[bank]);
    // These switches are not kept per bank, so the .OBX loaded last decides them.
    for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] = in[49152 + kInfoObx + i];
    for (int s = 0; s < kSequences; ++s) std::memcpy(seqdata[bank * kSequences + s]->step, &in[49408 + 128 * s], 128);
    return kFileOk;
}

// Stores an OBJ2 bank by fixed offsets: 384 raw bytes per object from 0, sequences from 24576,
// display bytes from 26624, centre pairs from 26752 and five settings from 26880. obz_read_body
// uses the same offsets, so the two must change together.
static int obz_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    const Obj2BankData& d = OBJ2Data[bank];
    std::vector<uint8_t> out(kObzSize, 0);
    for (int k = 0; k < kObj2Objects; ++k) {
        const Obj2Object* o = d.obj[k];
        std::memcpy(&out[static_cast<size_t>(k) * 384], o->part, 384);
        // Only the low byte is kept: a cx of -3 is stored as 253, and the reader's int8_t cast
        // makes it -3 again.
        out[26624 + 128 + 2 * k] = static_cast<uint8_t>(o->cx);
        out[26624 + 129 + 2 * k] = static_cast<uint8_t>(o->cy);
    }
    for (int s = 0; s < kSequences; ++s) std::memcpy(&out[24576 + 128 * s], d.seq[s].step, 128);
    std::memcpy(&out[26624], d.disp, 16);
    const Obj2BankRecord& r = obj2param[bank];
    const int32_t v[5] = {r.charbank, r.colbank, r.half, r.sizemode, r.vmode};
    for (int i = 0; i < 5; ++i) out[26880 + i] = static_cast<uint8_t>(v[i]);
    return safe_write(name, out, true);
}

static int obz_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kObzSize);
    if (got < 0) return kNoName;
    if (got < 6) return kReadEmpty;
    Obj2BankData& d = OBJ2Data[bank];
    for (int k = 0; k < kObj2Objects; ++k) {
        Obj2Object* o = d.obj[k];
        std::memcpy(o->part, &in[static_cast<size_t>(k) * 384], 384);
        o->cx = static_cast<int8_t>(in[26624 + 128 + 2 * k]);
        o->cy = static_cast<int8_t>(in[26624 + 129 + 2 * k]);
    }
    for (int s = 0; s < kSequences; ++s) std::memcpy(d.seq[s].step, &in[24576 + 128 * s], 128);
    std::memcpy(d.disp, &in[26624], 16);
    Obj2BankRecord& r = obj2param[bank];
    // Masks bring file values into range before they reach the record: a stored bank of 6 becomes
    // 2.
    r.charbank = in[26880] & 3;
    r.colbank = in[26881] & 3;
    r.half = in[26882] & 1;
    r.sizemode = sane_sizemode(in[26883]);
    r.vmode = in[26884] & 1;
    return kFileOk;
}

int obj_write(const char* name, int bank) {
    return guarded([&] { return obj_write_body(name, bank); });
}

int obj_read(const char* name, int bank) {
    return guarded([&] { return obj_read_body(name, bank); });
}

int obx_write(const char* name, int bank) {
    return guarded([&] { return obx_write_body(name, bank); });
}

int obx_read(const char* name, int bank) {
    return guarded([&] { return obx_read_body(name, bank); });
}

int obz_write(const char* name, int bank) {
    return guarded([&] { return obz_write_body(name, bank); });
}

int obz_read(const char* name, int bank) {
    return guarded([&] { return obz_read_body(name, bank); });
}
