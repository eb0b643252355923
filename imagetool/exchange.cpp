// The image tool's exchange with the editor, its picture imports and its backup file.
#include "imagetool/exchange.hpp"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/replace_file.hpp"
#include "common/set_aside.hpp"
#include "common/settings_dir.hpp"
#include "common/whole_input.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

// Moves pictures and palettes between the image tool's global buffers and files: four numbered
// pairs of character and colour banks, pictures turned into raw RGB by an outside converter, and
// one backup. File reads here go through imgtool_read_file and writes through imgtool_write_file.
// The "take" functions check a complete byte block before they store any of it, so refused data
// leaves the globals alone. A character bank's trailer names the colour bank that goes with it, so
// read_cgx must have the character file before it can choose the colour file.
constexpr size_t kCgxBytes = 65539;
// 256 entries of five bytes: red, green, blue, then the same colour packed into a big-endian word.
constexpr size_t kColBytes = 1280;
// Three RGB pictures, 256 fixed colours of three bytes, and a four-byte count: 590,596 bytes.
constexpr size_t kBackupBytes = 3 * kRawRgbBytes + 768 + 4;

const char* const kDigit[4] = {"０", "１", "２", "３"};

// Offset of character k's byte j (row-major inside the character) in the 256x256 image.
int pixel_of(int k, int j) {
    const int q = k / 256, c = k % 256;
    const int x = 128 * (q % 2) + 8 * (c % 16) + j % 8;
    const int y = 128 * (q / 2) + 8 * (c / 16) + j / 8;
    return y * kImgSide + x;
}

}  // namespace

// The reason for a failure goes to standard error only; write_cgx and write_col add their own line
// in the message window.
int imgtool_write_file(const char* path, const uint8_t* data, size_t size) {
    const ReplaceResult r = replace_file(path, data, size);
    if (!r) {
        say_directory_refusal(stderr, "img_kiv", r, path);
        std::fprintf(stderr, "%s: %s\n", path, r.cause().c_str());
    }
    return r ? 1 : 0;
}

int imgtool_read_file(const char* path, size_t min, size_t max, std::vector<uint8_t>& bytes, std::string* why) {
    // `why` may be null, as the kiv_data_*_rw readers pass it, so each use tests it first.
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return 0;
    };
    // Opened as every input is, so that a FIFO in the file's place is refused instead of waited on.
    InputResult opened;
    const int fd = open_input(path, opened);
    if (fd < 0) {
        if (opened.status == InputStatus::not_a_file) return fail("not a regular file");
        if (why) *why = error_text(opened.error);
        // Only a missing file gives -1; data_load relies on this to tell a first run from an
        // unreadable backup.
        return opened.error == ENOENT ? -1 : 0;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        // errno is saved before close, which may overwrite it.
        const int e = errno;
        close(fd);
        if (why) *why = error_text(e);
        return 0;
    }
    if (static_cast<unsigned long long>(st.st_size) < min || static_cast<unsigned long long>(st.st_size) > max) {
        close(fd);
        return fail(static_cast<unsigned long long>(st.st_size) < min ? "file too short" : "file too long");
    }
    bytes.assign(static_cast<size_t>(st.st_size), 0);
    size_t got = 0;
    // read may return fewer bytes than asked for, so the loop goes on until the size from fstat is
    // reached. Bytes appended to the file after that fstat are not read.
    while (got < bytes.size()) {
        const ssize_t r = read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            const int e = errno;
            close(fd);
            if (why) *why = error_text(e);
            return 0;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    close(fd);
    // A file that shrank while it was read is short.
    if (got < min) return fail("file too short");
    bytes.resize(got);
    return 1;
}

std::string error_text(int errnum) {
    // Created once and kept for the life of the process; if that fails, strerror in the current
    // locale is used instead.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale ? strerror_l(errnum, c_locale) : std::strerror(errnum);
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string exchange_cgx_path(int n) {
    // Bit 2 of n, the OBJ flag, drops out here: banks 2 and 6 share KIV-2.CGX.
    const std::string name = "KIV-" + std::to_string(n % 4) + ".CGX";
    return settings_path(name.c_str());
}
std::string exchange_col_path(int n) {
    const std::string name = "KIV-" + std::to_string(n % 4) + ".COL";
    return settings_path(name.c_str());
}

int cgx_exchange_take(const uint8_t* data, size_t size) {
    if (size != kCgxBytes) return 0;
    // The file holds one character after another, 64 bytes each, while the image is stored by
    // rows; pixel_of translates. Byte 65 is character 1, byte 1, and lands at x = 9, y = 0.
    for (int i = 0; i < 65536; ++i) image_work_palette[pixel_of(i / 64, i % 64)] = data[i];
    // The three trailer bytes set the globals that read_cgx tests next and that a later write puts
    // back in part.
    G_kiv_data_color_bank = data[65536];
    G_kiv_data_color_bg_obj = data[65537];
    G_kiv_data_color_bit = data[65538];
    return 1;
}

int col_exchange_take(const uint8_t* data, size_t size) {
    if (size != kColBytes) return 0;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) color_work_palette[i][c] = static_cast<uint8_t>(data[5 * i + c] * 8);
    // Five-bit components are widened by 8, so 31 becomes 248, not 255. The packed word in bytes 3
    // and 4 of the entry is not looked at.
    return 1;
}

namespace {

// Reads one exchange file whole into `bytes`; a message names it when it cannot.
bool read_exchange(const std::string& path, size_t size, std::vector<uint8_t>& bytes) {
    std::string why;
    if (imgtool_read_file(path.c_str(), size, size, bytes, &why) == 1) return true;
    msg_writef("%s を 読めません (%s)。", base_name(path).c_str(), why.c_str());
    return false;
}

}  // namespace

// Reading and writing use the same pixel_of mapping, so a written bank comes back with each pixel
// in its place.
int kiv_data_character_rw(int n, int write) {
    const std::string path = exchange_cgx_path(n);
    std::vector<uint8_t> file(kCgxBytes);
    if (write) {
        const uint8_t obj = (n & 4) ? 0x80 : 0;
        for (int k = 0; k < 1024; ++k)
            for (int j = 0; j < 64; ++j)
                file[64 * k + j] = static_cast<uint8_t>((image_work_palette[pixel_of(k, j)] & 0xFF) | obj);
        // write_cgx does not choose this bank. It is the one last set, for example by write_col or
        // by reading a bank, and read_cgx will later open that colour file.
        file[65536] = G_kiv_data_color_bank;
        file[65537] = G_kiv_data_color_bg_obj;
        // Written as 2 whatever G_kiv_data_color_bit holds. When the file is read back, read_cgx
        // therefore skips its own setting of bit 7, which OBJ bytes already carry from this write.
        file[65538] = 2;
        return imgtool_write_file(path.c_str(), file.data(), file.size());
    }
    if (imgtool_read_file(path.c_str(), kCgxBytes, kCgxBytes, file, nullptr) != 1) return 0;
    return cgx_exchange_take(file.data(), file.size());
}

int kiv_data_color_rw(int n, int write) {
    const std::string path = exchange_col_path(n);
    std::vector<uint8_t> file(kColBytes);
    if (write) {
        // The shift swaps the palette's halves: with 128, file entry 128 takes colour (128 + 128)
        // % 256 = 0 and file entry 0 takes colour 128.
        const int shift = (n & 4) ? 128 : 0;
        for (int i = 0; i < 256; ++i) {
            const uint8_t* c = color_work_palette[(i + shift) % 256];
            // The low three bits of each component are lost: 255 is stored as 31 and reads back as
            // 248.
            const int r = c[0] >> 3, g = c[1] >> 3, b = c[2] >> 3;
            // Red is in the low bits, then green, then blue. r = 31, g = 0, b = 1 gives 31 + 1024
            // = 0x041F, stored as 04 then 1F.
            const int word = r | g << 5 | b << 10;
            file[5 * i] = static_cast<uint8_t>(r);
            file[5 * i + 1] = static_cast<uint8_t>(g);
            file[5 * i + 2] = static_cast<uint8_t>(b);
            file[5 * i + 3] = static_cast<uint8_t>(word >> 8);
            file[5 * i + 4] = static_cast<uint8_t>(word);
        }
        return imgtool_write_file(path.c_str(), file.data(), file.size());
    }
    if (imgtool_read_file(path.c_str(), kColBytes, kColBytes, file, nullptr) != 1) return 0;
    return col_exchange_take(file.data(), file.size());
}

void read_cgx(int n) {
    // Reduced first because n indexes the four-entry kDigit.
    n %= 4;
    msg_writef("ＫＩＶ ＢＡＮＫ %s を読み込みます。", kDigit[n]);
    // Both files are read whole before anything changes: a bank is taken complete or not at all.
    std::vector<uint8_t> cgx, col;
    if (!read_exchange(exchange_cgx_path(n), kCgxBytes, cgx)) return;
    // The colour bank comes from the character file's trailer, not from n; the remainder keeps any
    // byte value within the four files.
    if (!read_exchange(exchange_col_path(cgx[65536] % 4), kColBytes, col)) return;
    // The result needs no test: read_exchange has accepted exactly the size this function checks.
    // It must run before the test below, which uses the trailer globals it sets.
    cgx_exchange_take(cgx.data(), cgx.size());
    // A 2-bit or 4-bit OBJ bank takes its colours from the upper half of its colour bank.
    if (G_kiv_data_color_bit != 2 && G_kiv_data_color_bg_obj == 1)
        for (uint16_t& c : image_work_palette) c |= 0x80;
    col_exchange_take(col.data(), col.size());
    palette_rgb();
    // The bank becomes the source picture as well, so filter_source returns to it.
    std::memcpy(image_master_rgb, image_work_rgb, kRawRgbBytes);
    print_image();
}

void write_cgx(int n) {
    // Set before the write, because kiv_data_character_rw copies this flag into the trailer.
    G_kiv_data_color_bg_obj = (n & 4) ? 1 : 0;
    if (n & 4) msg_writef("ＯＢＪイメージを バンク%s に 出力します。", kDigit[n % 4]);
    else msg_writef("ＢＧイメージを バンク%s に 出力します。", kDigit[n % 4]);
    if (!kiv_data_character_rw(n, 1)) msg_writef("%s を 書けません。", base_name(exchange_cgx_path(n)).c_str());
}

void write_col(int n) {
    // The bank stays set even if the write below fails, and goes into the trailer of the next
    // character file written.
    G_kiv_data_color_bank = static_cast<uint8_t>(n % 4);
    G_kiv_data_color_bg_obj = (n & 4) ? 1 : 0;
    if (n & 4) msg_writef("ＯＢＪカラーを バンク%sに 出力します。", kDigit[n % 4]);
    else msg_writef("ＢＧカラーを バンク%sに 出力します。", kDigit[n % 4]);
    if (!kiv_data_color_rw(n, 1)) msg_writef("%s を 書けません。", base_name(exchange_col_path(n)).c_str());
}

bool import_picture(const char* picture, bool sgi) {
    static uint8_t picture_rgb[kRawRgbBytes];
    // One path serves twice: the converter is told to write there, and run_converter removes any
    // old file there before the run and reads the new one after it. A leftover picture thus cannot
    // pass for the result.
    const std::string work = work_file_path();
    // The undo point first, whatever follows, as for the reducers.
    restore_copy();
    // An argument vector: the chosen name reaches the converter as it stands.
    if (!run_converter({sgi ? "planetoraw" : "imgtoraw", picture, work}, work, picture_rgb)) return false;
    std::memcpy(image_master_rgb, picture_rgb, kRawRgbBytes);
    return true;
}

bool file_read(const char* picture, bool sgi) {
    msg_write(sgi ? "ＳＧＩ ＦＩＬＥ を 読み込みます。" : "ＴＩＦＦ ＦＩＬＥ を 読み込みます。");
    if (!import_picture(picture, sgi)) return false;
    std::memcpy(image_work_rgb, image_master_rgb, kRawRgbBytes);
    // A zero width or height makes file_continue_read refuse until a box is set again.
    G_auto_file_read_xpos = G_auto_file_read_ypos = G_auto_file_read_width = G_auto_file_read_height = 0;
    print_image();
    return true;
}

// Steps right by one box width, then down a row, then back to the top left when the next box would
// not fit. A 100x100 box starting at (0,0) goes to (100,0), (0,100), (100,100) and again to (0,0).
void auto_box_advance() {
    G_auto_file_read_xpos += G_auto_file_read_width;
    if (G_auto_file_read_xpos + G_auto_file_read_width > kImgSide) {
        G_auto_file_read_xpos = 0;
        G_auto_file_read_ypos += G_auto_file_read_height;
        if (G_auto_file_read_ypos + G_auto_file_read_height > kImgSide) G_auto_file_read_ypos = 0;
    }
}

bool file_continue_read(const char* picture, bool sgi) {
    if (G_auto_file_read_width == 0 || G_auto_file_read_height == 0) {
        msg_write("イメージの サイズと 位置を 決めてください。");
        return false;
    }
    msg_write(sgi ? "ＳＧＩ ＦＩＬＥ を 連続 で 読み込みます。" : "ＴＩＦＦ ＦＩＬＥ を 連続 で 読み込みます。");
    if (!import_picture(picture, sgi)) return false;
    // The top left of the imported picture is copied into the box unscaled. Pixels outside either
    // the source or the working image are skipped, so a box that hangs over an edge is clipped.
    for (int y = 0; y < G_auto_file_read_height; ++y) {
        const int ty = G_auto_file_read_ypos + y;
        if (ty < 0 || ty >= kImgSide) continue;
        for (int x = 0; x < G_auto_file_read_width; ++x) {
            const int tx = G_auto_file_read_xpos + x;
            if (tx < 0 || tx >= kImgSide || x >= kImgSide || y >= kImgSide) continue;
            std::memcpy(image_work_rgb + 3 * (ty * kImgSide + tx), image_master_rgb + 3 * (y * kImgSide + x), 3);
        }
    }
    // Reached only after a successful import, so a failed one leaves the box in place for the next
    // try.
    auto_box_advance();
    print_image();
    return true;
}

int backup_take(const uint8_t* data, size_t size) {
    if (size != kBackupBytes) return 0;
    const uint8_t* c = data + 3 * kRawRgbBytes + 768;
    // Big-endian, matching data_save: 00 00 01 00 is 256. The bytes are widened to unsigned first,
    // so a high bit in the first byte gives a negative count, refused below.
    const int32_t count = static_cast<int32_t>(uint32_t{c[0]} << 24 | uint32_t{c[1]} << 16 | uint32_t{c[2]} << 8 | c[3]);
    if (count < 0 || count > 256) return 0;  // never written by the tool: the file is damaged
    // The order must match the one in which data_save appends the pictures.
    uint8_t* const parts[3] = {image_master_rgb, image_work_rgb, image_restore_rgb};
    for (int p = 0; p < 3; ++p) std::memcpy(parts[p], data + static_cast<size_t>(p) * kRawRgbBytes, kRawRgbBytes);
    std::memcpy(fix_color, data + 3 * kRawRgbBytes, 768);
    fix_color_count = count;
    return 1;
}

int data_load() {
    const std::string path = settings_path("img_kiv_backup");
    std::vector<uint8_t> file;
    std::string why;
    const int got = imgtool_read_file(path.c_str(), kBackupBytes, kBackupBytes, file, &why);
    if (got < 0) return 0;  // the first run: nothing kept yet
    if (got == 1 && backup_take(file.data(), file.size())) return 1;
    // The size was already exact, so here only the colour count can have been out of range.
    if (got == 1) why = "damaged";
    msg_writef("%s を 読めません (%s)。", base_name(path).c_str(), why.c_str());
    // EXIT writes a new backup: the refused one is kept aside rather than replaced.
    const std::string kept = set_aside_refused(path);
    if (!kept.empty()) msg_writef("%s に 残しました。", base_name(kept).c_str());
    return 0;
}

int data_save() {
    std::vector<uint8_t> file;
    file.reserve(kBackupBytes);
    file.insert(file.end(), image_master_rgb, image_master_rgb + kRawRgbBytes);
    file.insert(file.end(), image_work_rgb, image_work_rgb + kRawRgbBytes);
    file.insert(file.end(), image_restore_rgb, image_restore_rgb + kRawRgbBytes);
    // All 256 entries are stored whatever the count, which keeps the file at the fixed size that
    // data_load demands.
    file.insert(file.end(), &fix_color[0][0], &fix_color[0][0] + 768);
    const uint32_t count = static_cast<uint32_t>(fix_color_count);
    // Shifts of 24, 16, 8 and 0 put the highest byte first.
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<uint8_t>(count >> s));
    return imgtool_write_file(settings_path("img_kiv_backup").c_str(), file.data(), file.size());
}
