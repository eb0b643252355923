// Filters, work files and the outside reducers of the image tool.
#include "imagetool/filters.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

const int kMethodS[6] = {0, 1, 0, 1, 0, 1};
const int kMethodL[6] = {0, 0, 1, 1, 2, 2};

void report(const char* path, const char* why) { std::fprintf(stderr, "%s: %s\n", path, why); }

// Reads up to `size` bytes; the count read, -1 when the file does not open.
long read_some(int fd, uint8_t* buf, long size) {
    long got = 0;
    while (got < size) {
        const ssize_t r = read(fd, buf + got, size - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
    return got;
}

// Reads exactly `size` bytes; false with the reason reported (what was read stays).
bool read_part(int fd, const char* path, uint8_t* buf, long size) {
    errno = 0;
    if (read_some(fd, buf, size) == size) return true;
    report(path, errno ? std::strerror(errno) : "file too short");
    return false;
}

std::string hex3(uint8_t r, uint8_t g, uint8_t b) {
    char t[8];
    std::snprintf(t, sizeof t, "%02X%02X%02X", r, g, b);
    return t;
}

void grey_weighted(uint8_t* image, double wr, double wg, double wb) {
    for (int i = 0; i < kImgPixels; ++i) {
        uint8_t* p = image + 3 * i;
        // Rounded to single precision before truncation, so every grey stays itself.
        const float g = static_cast<float>((wr * p[0] + wg * p[1]) + wb * p[2]);
        p[0] = p[1] = p[2] = static_cast<uint8_t>(static_cast<int>(g));
    }
}

}  // namespace

void ct_filter_gray_A(uint8_t* image) { grey_weighted(image, 0.299, 0.587, 0.114); }
void ct_filter_gray_B(uint8_t* image) { grey_weighted(image, 0.2125, 0.7154, 0.0721); }

void ct_filter_gray_C(uint8_t* image) {
    for (int i = 0; i < kImgPixels; ++i) {
        uint8_t* p = image + 3 * i;
        p[0] = p[1] = p[2] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
}

void ct_filter_vanta(uint8_t* image) {
    for (int i = 0; i < kRawRgbBytes; ++i) image[i] &= 0xF8;
}

std::string imgtool_path(const char* name) {
    const char* home = std::getenv("HOME");
    if (!home) return name;
    return std::string(home) + "/.KIV_QEV/" + name;
}
std::string work_file_path() { return imgtool_path("img_kiv_work"); }
std::string result_file_path() { return imgtool_path("img_kiv_work~"); }

int rgb_data_save(const char* path, const uint8_t* image) {
    std::vector<uint8_t> bytes(image, image + kRawRgbBytes);
    bytes.push_back(color_nuki_r_num);
    bytes.push_back(color_nuki_g_num);
    bytes.push_back(color_nuki_b_num);
    return imgtool_write_file(path, bytes.data(), bytes.size());
}

int rgb_data_load(const char* path, uint8_t* image) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report(path, std::strerror(errno));
        return 0;
    }
    const bool ok = read_part(fd, path, image, kRawRgbBytes);
    close(fd);
    return ok ? 1 : 0;
}

int palette_data_load(const char* path, uint8_t* image) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report(path, std::strerror(errno));
        return 0;
    }
    int ok = 0;
    std::vector<uint8_t> buf(kImgPixels);
    do {
        if (!read_part(fd, path, image, kRawRgbBytes)) break;
        image_work_color_count = color_count(image);
        if (!read_part(fd, path, buf.data(), kImgPixels)) break;
        for (int i = 0; i < kImgPixels; ++i) image_work_palette[i] = buf[i] & 0x0F;
        if (!read_part(fd, path, buf.data(), 1024)) break;
        for (int i = 0; i < kImgPixels; ++i) {
            const int tile = (i / kImgSide / 8) * 32 + (i % kImgSide) / 8;
            image_work_palette[i] = static_cast<uint16_t>((image_work_palette[i] & 0x0F) | ((buf[tile] & 7) << 4));
        }
        if (!read_part(fd, path, buf.data(), 384)) break;
        for (int k = 0; k < 128; ++k)
            for (int c = 0; c < 3; ++c) color_work_palette[k][c] = static_cast<uint8_t>(buf[3 * k + c] * 8);
        std::memset(color_work_palette[128], 0, 128 * 3);
        color_work_palette_count = 128;
        ok = 1;
    } while (false);
    close(fd);
    return ok;
}

std::vector<std::string> method_reducer_args(int n, int s, int l, bool palette_mode) {
    std::vector<std::string> a = {"trvconv", "-q"};
    if (palette_mode) a.push_back("-z1");
    for (const std::string& w : {std::string("-s"), std::to_string(s), std::string("-l"), std::to_string(l),
                                 std::string("-i"), work_file_path(), std::string("-o"), result_file_path(),
                                 std::string("-p"), std::to_string(n), std::string("-u"),
                                 hex3(color_nuki_r_num, color_nuki_g_num, color_nuki_b_num)})
        a.push_back(w);
    return a;
}

std::vector<std::string> fixed_reducer_args(int n) {
    std::vector<std::string> a = {"palshrink", "-q", "-b", "0", "-i", work_file_path(), "-o", result_file_path(),
                                  "-p", std::to_string(n), "-u",
                                  hex3(color_nuki_r_num, color_nuki_g_num, color_nuki_b_num)};
    for (int i = 0; i < fix_color_count && i < 256; ++i) {
        a.push_back("-c");
        a.push_back(hex3(fix_color[i][0], fix_color[i][1], fix_color[i][2]));
    }
    return a;
}

int run_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

void call_method_reducer(int n, int s, int l) {
    rgb_data_save(work_file_path().c_str(), image_work_rgb);
    run_program(method_reducer_args(n, s, l, false));
    rgb_data_load(result_file_path().c_str(), image_work_rgb);
}

void call_method_reducer_palette(int n, int s, int l) {
    rgb_data_save(work_file_path().c_str(), image_work_rgb);
    run_program(method_reducer_args(n, s, l, true));
    palette_data_load(result_file_path().c_str(), image_work_rgb);
}

void call_fixed_reducer(int n) {
    rgb_data_save(work_file_path().c_str(), image_work_rgb);
    run_program(fixed_reducer_args(n));
    rgb_data_load(result_file_path().c_str(), image_work_rgb);
}

void filter_color_m(int method, int lvl) {
    if (method < 1 || method > 6) return;
    level = lvl;
    const int n = (1 << (lvl + 1)) - 1;
    msg_writef("ＴＲＶ変換%dで%d色変換 を 行います。", method, n);
    restore_copy();
    call_method_reducer(n, kMethodS[method - 1], kMethodL[method - 1]);
    print_image();
}

void filter_palette_m(int method, int p) {
    if (method < 1 || method > 6) return;
    level = p;
    msg_writef("ＴＲＶ変換%dで%dパレット変換 を 行います。", method, p);
    restore_copy();
    call_method_reducer_palette(p, kMethodS[method - 1], kMethodL[method - 1]);
    print_image_palette();
}

void filter_color_h(int lvl) {
    static const char* const kText[5] = {
        "固定色を含む１６色変換 を 行います。", "固定色を含む３２色変換 を 行います。",
        "固定色を含む６４色変換 を 行います。", "固定色を含む１２８色変換 を 行います。",
        "固定色を含む２５６色変換 を 行います。"};
    if (lvl < 3 || lvl > 7) return;
    level = lvl;
    msg_write(kText[lvl - 3]);
    restore_copy();
    call_fixed_reducer((1 << (lvl + 1)) - 1);
    print_image();
}

static void simple_filter(const char* text, void (*f)(uint8_t*)) {
    msg_write(text);
    restore_copy();
    f(image_work_rgb);
    print_image();
}

void filter_gray_A() { simple_filter("白黒階調化 Ａ を 行います", ct_filter_gray_A); }
void filter_gray_B() { simple_filter("白黒階調化 Ｂ を 行います", ct_filter_gray_B); }
void filter_gray_C() { simple_filter("白黒階調化 Ｃ を 行います", ct_filter_gray_C); }
void filter_vanta() { simple_filter("ヴァンタ カラー変換を行います", ct_filter_vanta); }

void filter_source() {
    msg_write("ＳＯＵＲＣＥ ＤＡＴＡ に 戻します。");
    std::memcpy(image_work_rgb, image_master_rgb, kRawRgbBytes);
    print_image();
}

void filter_restore() {
    msg_write("１回前 に 戻します。");
    for (int i = 0; i < kRawRgbBytes; ++i) std::swap(image_work_rgb[i], image_restore_rgb[i]);
    print_image();
}
