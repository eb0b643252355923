// Filters, work files and the outside reducers of the image tool.
#include "imagetool/filters.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "common/child_runner.hpp"
#include "common/end_signals.hpp"
#include "common/settings_dir.hpp"
#include "common/terminal_text.hpp"
#include "common/text_convert.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

const int kMethodS[6] = {0, 1, 0, 1, 0, 1};
const int kMethodL[6] = {0, 0, 1, 1, 2, 2};

void report(const char* path, const char* why) { std::fprintf(stderr, "%s: %s\n", path, why); }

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

std::string work_file_path() { return settings_path("img_kiv_work"); }
std::string result_file_path() { return settings_path("img_kiv_work~"); }

int rgb_data_save(const char* path, const uint8_t* image) {
    std::vector<uint8_t> bytes(image, image + kRawRgbBytes);
    bytes.push_back(color_nuki_r_num);
    bytes.push_back(color_nuki_g_num);
    bytes.push_back(color_nuki_b_num);
    return imgtool_write_file(path, bytes.data(), bytes.size());
}

int rgb_data_load(const char* path, uint8_t* image) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (imgtool_read_file(path, kRawRgbBytes, kRawRgbBytes + 3, bytes, &why) != 1) {
        report(path, why.c_str());
        return 0;
    }
    std::memcpy(image, bytes.data(), kRawRgbBytes);
    return 1;
}

int palette_result_take(const uint8_t* data, size_t size, uint8_t* image) {
    if (size != kPaletteResultBytes) return 0;
    std::memcpy(image, data, kRawRgbBytes);
    image_work_color_count = color_count(image);
    const uint8_t* numbers = data + kRawRgbBytes;
    const uint8_t* tiles = numbers + kImgPixels;
    const uint8_t* colours = tiles + 1024;
    for (int i = 0; i < kImgPixels; ++i) {
        const int tile = (i / kImgSide / 8) * 32 + (i % kImgSide) / 8;
        image_work_palette[i] = static_cast<uint16_t>((numbers[i] & 0x0F) | ((tiles[tile] & 7) << 4));
    }
    for (int k = 0; k < 128; ++k)
        for (int c = 0; c < 3; ++c) color_work_palette[k][c] = static_cast<uint8_t>(colours[3 * k + c] * 8);
    std::memset(color_work_palette[128], 0, 128 * 3);
    color_work_palette_count = 128;
    return 1;
}

int palette_data_load(const char* path, uint8_t* image) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (imgtool_read_file(path, kPaletteResultBytes, kPaletteResultBytes, bytes, &why) != 1) {
        report(path, why.c_str());
        return 0;
    }
    return palette_result_take(bytes.data(), bytes.size(), image);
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

namespace {

constexpr size_t kSaidBytes = 4096;  // what is kept of each stream of a converter for its message
constexpr size_t kSaidLine = 180;    // bytes of that line in the message window (UTF-8)

void write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t w = write(fd, data, size);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;  // a closed terminal: the text is only lost there
        data += w;
        size -= static_cast<size_t>(w);
    }
}

// The tool is ending on a signal: its converter (and what it started) goes first, asked to end
// and, a second later, made to, so that keeping the pictures need not wait for it.
constexpr int kConverterEndMs = 1000;

// Passes what the program writes on `from[k]` on to `to[k]` and keeps the first kSaidBytes of
// each in `kept[k]`, until the program has ended and both are at their end or, once it has
// ended, until nothing more is waiting (a process it left behind may hold them open). The
// program's status.
int pass_through(pid_t pid, int from[2], const int to[2], std::string kept[2]) {
    int status = -1;
    bool ended = false, reaped = false;
    for (int k = 0; k < 2; ++k) fcntl(from[k], F_SETFL, fcntl(from[k], F_GETFL) | O_NONBLOCK);
    struct sigaction ignore {}, old_pipe {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_pipe);
    // Readable at the program's end, so that no turn waits past it (without one, short turns).
    const int ends_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    for (bool last_turn = false; !last_turn;) {
        // Once the program has ended, one more turn takes what it left waiting.
        last_turn = ended;
        pollfd p[4];
        for (int k = 0; k < 2; ++k) p[k] = {from[k], POLLIN, 0};
        p[2] = {end_signal_fd(), POLLIN, 0};  // a descriptor of -1 is not looked at
        p[3] = {ended ? -1 : ends_fd, POLLIN, 0};
        const int wait_ms = ended ? 0 : ends_fd < 0 && from[0] < 0 && from[1] < 0 ? 10 : 100;
        const int ready = poll(p, 4, wait_ms);
        if (ready < 0 && errno != EINTR) break;
        for (int k = 0; k < 2; ++k) {
            if (from[k] < 0 || !(p[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            for (;;) {
                const ssize_t r = read(from[k], buf, sizeof buf);
                if (r < 0 && errno == EINTR) continue;
                if (r < 0) break;  // nothing more waiting now
                if (r == 0) {
                    close(from[k]);
                    from[k] = -1;
                    break;
                }
                write_all(to[k], buf, static_cast<size_t>(r));
                kept[k].append(buf, std::min(static_cast<size_t>(r), kSaidBytes - kept[k].size()));
            }
        }
        if (ended) continue;
        if (end_signal()) {
            status = end_child(kConverterEndMs);
            reaped = ended = true;
        } else {
            ended = child_ended_by(timespec{});
        }
    }
    for (int fd : {from[0], from[1], ends_fd})
        if (fd >= 0) close(fd);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    return reaped ? status : wait_for_child(pid);
}

// The first line of a stream that holds more than blanks, control characters as blanks.
std::string first_line(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(' ') + 1 - first);
        at = end + 1;
    }
    return {};
}

// A converter's own line under the failure: from the terminal's character set, cut to what
// the message window shows.
void say_reason(const std::string& said) {
    if (said.empty()) return;
    std::string utf8 = convert_text("UTF-8", terminal_charset(), said, "?");
    if (utf8.size() > kSaidLine) {
        size_t cut = kSaidLine;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
        utf8.resize(cut);
    }
    msg_write(utf8.c_str());
}

}  // namespace

int run_program(const std::vector<std::string>& args, std::string& said) {
    said.clear();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    const bool piped = pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0;
    // Spawned rather than forked, so that its start costs the same whatever memory the tool
    // holds. It starts with the tool's caught end signals back at their default and the mask as
    // it is; one that is ignored stays ignored.
    const sigset_t defaults = caught_end_signals();
    ChildOptions how;
    how.defaults = &defaults;
    how.stdout_fd = out[1];
    how.stderr_fd = err[1];
    ChildStart started;
    if (piped) started = start_child(const_cast<const char* const*>(argv.data()), how);
    for (int fd : {out[1], err[1]})
        if (fd >= 0) close(fd);
    if (!piped || !started) {
        for (int fd : {out[0], err[0]})
            if (fd >= 0) close(fd);
        if (!piped) return -1;
        // As a child that could not run the program says it, and ends.
        said = std::string(argv[0]) + ": " + std::strerror(started.error);
        std::fprintf(stderr, "%s\n", said.c_str());
        return 127 << 8;
    }
    const pid_t pid = started.pid;
    int from[2] = {out[0], err[0]};
    const int to[2] = {STDOUT_FILENO, STDERR_FILENO};
    std::string kept[2];
    const int status = pass_through(pid, from, to, kept);
    // Its standard error, or its standard output where it wrote its reason there instead.
    said = first_line(kept[1]);
    if (said.empty()) said = first_line(kept[0]);
    return status;
}

bool run_converter(const std::vector<std::string>& args, const std::string& result, size_t min, size_t max,
                   std::vector<uint8_t>& bytes) {
    const char* name = args.front().c_str();
    if (unlink(result.c_str()) != 0 && errno != ENOENT) {
        msg_writef("%s を 消せません (%s)。", base_name(result).c_str(), error_text(errno).c_str());
        return false;
    }
    std::string said;
    const int status = run_program(args, said);
    if (status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) == 127)) {
        msg_writef("%s を 起動できません。", name);
        say_reason(said);
        return false;
    }
    if (WIFSIGNALED(status)) {
        msg_writef("%s が 異常終了しました (シグナル %d)。", name, WTERMSIG(status));
        say_reason(said);
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        msg_writef("%s が 失敗しました (終了コード %d)。", name, WEXITSTATUS(status));
        say_reason(said);
        return false;
    }
    std::string why;
    if (imgtool_read_file(result.c_str(), min, max, bytes, &why) != 1) {
        msg_writef("%s の 結果 %s が 読めません (%s)。", name, base_name(result).c_str(), why.c_str());
        say_reason(said);
        return false;
    }
    return true;
}

bool run_converter(const std::vector<std::string>& args, const std::string& result, uint8_t* picture) {
    std::vector<uint8_t> bytes;
    if (!run_converter(args, result, kRawRgbBytes, kRawRgbBytes + 3, bytes)) return false;
    std::memcpy(picture, bytes.data(), kRawRgbBytes);
    return true;
}

namespace {

bool save_work_file() {
    if (rgb_data_save(work_file_path().c_str(), image_work_rgb)) return true;
    msg_writef("%s を 書けません。", base_name(work_file_path()).c_str());
    return false;
}

// The undo point comes first, whatever follows: after a failed reduction 一回前にもどす leaves
// the picture as it is instead of undoing the command before.
bool reduce_rgb(const std::vector<std::string>& args) {
    static uint8_t result[kRawRgbBytes];
    restore_copy();
    if (!save_work_file() || !run_converter(args, result_file_path(), result)) return false;
    std::memcpy(image_work_rgb, result, kRawRgbBytes);
    return true;
}

}  // namespace

bool call_method_reducer(int n, int s, int l) { return reduce_rgb(method_reducer_args(n, s, l, false)); }

bool call_method_reducer_palette(int n, int s, int l) {
    std::vector<uint8_t> bytes;
    restore_copy();
    if (!save_work_file() ||
        !run_converter(method_reducer_args(n, s, l, true), result_file_path(), kPaletteResultBytes,
                       kPaletteResultBytes, bytes))
        return false;
    return palette_result_take(bytes.data(), bytes.size(), image_work_rgb) == 1;
}

bool call_fixed_reducer(int n) { return reduce_rgb(fixed_reducer_args(n)); }

void filter_color_m(int method, int lvl) {
    if (method < 1 || method > 6) return;
    level = lvl;
    const int n = (1 << (lvl + 1)) - 1;
    msg_writef("ＴＲＶ変換%dで%d色変換 を 行います。", method, n);
    if (call_method_reducer(n, kMethodS[method - 1], kMethodL[method - 1])) print_image();
}

void filter_palette_m(int method, int p) {
    if (method < 1 || method > 6) return;
    level = p;
    msg_writef("ＴＲＶ変換%dで%dパレット変換 を 行います。", method, p);
    if (call_method_reducer_palette(p, kMethodS[method - 1], kMethodL[method - 1])) print_image_palette();
}

void filter_color_h(int lvl) {
    static const char* const kText[5] = {
        "固定色を含む１６色変換 を 行います。", "固定色を含む３２色変換 を 行います。",
        "固定色を含む６４色変換 を 行います。", "固定色を含む１２８色変換 を 行います。",
        "固定色を含む２５６色変換 を 行います。"};
    if (lvl < 3 || lvl > 7) return;
    level = lvl;
    msg_write(kText[lvl - 3]);
    if (call_fixed_reducer((1 << (lvl + 1)) - 1)) print_image();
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
