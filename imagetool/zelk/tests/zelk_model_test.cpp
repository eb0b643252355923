// The toolkit's parts that need no display: the event-code table, the idle list, the timer, the
// bitmaps, scroll offsets, the text box's keys and the file selector's path and listing.
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "imagetool/zelk/zelk.hpp"
#include "imagetool/zelk/zelk_widgets.hpp"
#include "testing/process.hpp"

namespace {

// File names are taken as UTF-8 whatever the test's own locale (set before anything reads it).
const bool utf8_names = setenv("LC_ALL", "C.UTF-8", 1) == 0;

TEST(ZelkModel, EventCodes) {
    const struct {
        int type, code;
    } cases[] = {{Expose, 37}, {EnterNotify, 38}, {LeaveNotify, 39}, {ButtonPress, 40}, {ButtonRelease, 41},
                 {MotionNotify, 42}, {ConfigureNotify, 46}, {KeyPress, 47}, {KeyRelease, 48}, {MapNotify, 36},
                 {MappingNotify, 36}, {43, 43}, {36, 36}, {48, 48}, {49, 36}, {0, 36}};
    for (const auto& c : cases) EXPECT_EQ(zelk_code_of(c.type), c.code) << c.type;
    EXPECT_EQ(zelk_bit(ZELK_OTHER), 2u);
    EXPECT_EQ(zelk_bit(ZELK_CLICK), 512u);
    EXPECT_EQ(zelk_bit(ZELK_KEYRELEASE), 8192u);
    EXPECT_EQ(ZELK_XEVENTS, 0x2A0BFL);
}

TEST(ZelkModel, IdleListKeepsOrderAndUnlinks) {
    static std::string order;
    auto note = [](void* d) { order += *static_cast<const char*>(d); };
    static const char a = 'a', b = 'b', c = 'c';
    zelk_back_process* ea = Zelk_BACKappend(note, const_cast<char*>(&a));
    zelk_back_process* eb = Zelk_BACKappend(note, const_cast<char*>(&b));
    zelk_back_process* ec = Zelk_BACKappend(note, const_cast<char*>(&c));
    for (zelk_back_process* e = zelk_Back_Process.next; e; e = e->next) e->callback(e->data);
    EXPECT_EQ(order, "abc");
    Zelk_BACKdelete(eb);
    EXPECT_EQ(ea->next, ec);
    EXPECT_EQ(ec->prev, ea);
    Zelk_BACKdelete(ec);
    EXPECT_EQ(ea->next, nullptr);
    Zelk_BACKdelete(ea);
    EXPECT_EQ(zelk_Back_Process.next, nullptr);
}

TEST(ZelkModel, TimerClearsItsFlag) {
    Zelk_Timer(50, 0, Zelk_Timer_flg);
    EXPECT_EQ(zelk_Timer_flg, 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (zelk_Timer_flg == 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(zelk_Timer_flg, 0);
    Zelk_Timer(0, 0, Zelk_Timer_flg);  // disarmed: the flag stays up
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(zelk_Timer_flg, 1);
}

TEST(ZelkModel, DateAsTheDateCommandPrintsIt) {
    setenv("TZ", "UTC", 1);
    tzset();
    kivtest::Process::Options o;
    o.env = {{"TZ", "UTC"}, {"LC_ALL", "C"}};
    // Taken twice when a minute turned between the two readings.
    for (int attempt = 0; attempt < 2; ++attempt) {
        char ours[64];
        date_set(ours);
        const kivtest::RunResult r = kivtest::run({"/bin/date"}, o);
        ASSERT_EQ(r.status, 0);
        const std::string theirs = r.out.substr(0, r.out.find('\n'));
        ASSERT_EQ(std::strlen(ours), 28u) << ours;
        if (attempt == 0 && theirs.substr(0, 16) != std::string(ours, 16)) continue;
        EXPECT_EQ(std::string(ours, 16), theirs.substr(0, 16));
        EXPECT_EQ(std::string(ours + 19), theirs.substr(19, 9));
        break;
    }
}

TEST(ZelkModel, TabletButtons) {
    const struct {
        int status, button;
        unsigned mask;
    } cases[] = {{0x42, 0, 0}, {0x46, 1, Button1Mask}, {0x4A, 2, Button2Mask}, {0x52, 3, Button3Mask},
                 {0x62, 4, Button4Mask}, {0x4E, 1, Button1Mask | Button2Mask}, {0x72, 3, Button3Mask | Button4Mask}};
    for (const auto& c : cases) {
        EXPECT_EQ(zelk_tab_button(c.status), c.button) << c.status;  // buttons together: the lower one
        EXPECT_EQ(zelk_tab_mask(c.status), c.mask) << c.status;
    }
}

bool bit(const unsigned char* bits, int row, int col) { return bits[row * 2 + col / 8] >> (col % 8) & 1; }

TEST(ZelkModel, ArrowBitmaps) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const int k = (r - 2) / 2;
            const bool up = r >= 2 && r <= 13 && c >= 7 - k && c <= 8 + k;
            EXPECT_EQ(bit(zelk_up_bits, r, c), up) << r << "," << c;
            EXPECT_EQ(bit(zelk_down_bits, 15 - r, c), up);
            EXPECT_EQ(bit(zelk_right_bits, r, 15 - c), bit(zelk_left_bits, r, c));
        }
    EXPECT_TRUE(bit(zelk_left_bits, 7, 2) && bit(zelk_left_bits, 2, 12) && !bit(zelk_left_bits, 2, 11));
}

TEST(ZelkModel, ViewOffsetsAndThumbLength) {
    const struct {
        int x, y, cw, ch, vw, vh, want_x, want_y;
    } cases[] = {
        {-5, -1, 300, 300, 100, 100, 0, 0},    // never below 0
        {250, 200, 300, 260, 100, 100, 200, 160},  // the view ends at the content's edge
        {40, 7, 50, 50, 100, 100, 40, 7},      // content smaller than the view: left as it is
    };
    for (const auto& c : cases) {
        zelk_view_data v{};
        v.x_offset = c.x, v.y_offset = c.y;
        zelk_clamp_offsets(&v, c.cw, c.ch, c.vw, c.vh);
        EXPECT_EQ(v.x_offset, c.want_x);
        EXPECT_EQ(v.y_offset, c.want_y);
    }
    EXPECT_EQ(zelk_thumb_length(300, 3000, 260), 26);
    EXPECT_EQ(zelk_thumb_length(16, 30000, 100), 1) << "never a window of no size";
}

TEST(ZelkModel, TextBoxKeys) {
    char text[256] = "";
    EXPECT_EQ(zelk_text_key(text, XK_BackSpace, 0), 0);
    EXPECT_STREQ(text, "") << "BackSpace on an empty text does nothing";
    const struct {
        KeySym k;
        char byte;
        int result;
    } keys[] = {{XK_a, 'a', 0}, {XK_Z, 'Z', 0}, {XK_slash, '/', 0}, {XK_KP_7, '7', 0}, {XK_underscore, '_', 0},
                {XK_Shift_L, 0, 0}, {XK_Num_Lock, 0, 0}, {XK_space, ' ', -1}, {XK_exclam, '!', -1}};
    for (const auto& k : keys) EXPECT_EQ(zelk_text_key(text, k.k, k.byte), k.result) << k.k;
    EXPECT_STREQ(text, "aZ/7_");
    EXPECT_EQ(zelk_text_key(text, XK_Delete, 0), 0);
    EXPECT_STREQ(text, "aZ/7");
    for (int i = 0; i < 300; ++i) zelk_text_key(text, XK_b, 'b');
    EXPECT_EQ(std::strlen(text), 255u);
    EXPECT_EQ(zelk_text_key(text, XK_Return, '\r'), 1);
    EXPECT_EQ(zelk_text_key(text, XK_KP_Enter, '\r'), 1);
    // A caller's buffer without an end within 256 bytes is cut at 255, not read past.
    char full[256];
    std::memset(full, 'q', sizeof full);
    zelk_text_key(full, XK_a, 'a');
    EXPECT_EQ(std::strlen(full), 255u);
}

// A selector record with the whole names it keeps freed at the end.
struct FreeSelector {
    void operator()(zelk_file_selector* s) const {
        if (s->long_names)
            for (int i = 0; i < ZELK_ENTRIES; ++i) std::free(s->long_names[i]);
        std::free(s->long_names);
        delete s;
    }
};
std::unique_ptr<zelk_file_selector, FreeSelector> selector() {
    return std::unique_ptr<zelk_file_selector, FreeSelector>(new zelk_file_selector{});
}

std::string components(const zelk_file_selector& s) {
    std::string r;
    for (int i = 0; i < ZELK_DIR_NAMES && s.dir_names[i][0]; ++i) r += std::string("|") + s.dir_names[i];
    return r + " " + s.cur_name;
}

TEST(ZelkModel, PathComponentsAreBounded) {
    auto s = selector();
    const std::string long_name(70, 'n');
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "/d" + std::to_string(i);
    std::string first32;
    for (int i = 0; i < 32; ++i) first32 += "|d" + std::to_string(i);
    const struct {
        std::string path, want;
    } cases[] = {
        {"/", " /"},
        {"/usr/local/src", "|usr|local|src src"},
        {"//usr//src/", "|usr|src src"},
        {"/a/" + long_name, "|a|" + std::string(63, 'n') + " " + std::string(63, 'n')},
        {deep, first32 + " d31"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        dir_path_set(s.get(), c.path.c_str());
        const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(components(*s), c.want) << c.path;
        EXPECT_EQ(!out.empty(), c.path.find(long_name) != std::string::npos) << "the long name is reported";
        EXPECT_EQ(!err.empty(), c.path == deep) << "a cut path is reported";
        EXPECT_EQ(s->dir_top, 0);
    }
}

// Each entry's whole name, "+" before a directory's, "~" after one held cut in its entry.
std::string listing(const zelk_file_selector& s) {
    std::string r;
    for (int i = 0; i < ZELK_ENTRIES && s.entries[i][0]; ++i)
        r += std::string(std::strncmp(s.entries[i], ZELK_DIR_MARK, 2) ? " " : " +") + zelk_entry_name(&s, i) +
             (s.long_names && s.long_names[i] ? "~" : "");
    return r;
}

void touch(const std::string& path, time_t when) {
    kivtest::write_file(path, "");
    const timespec t[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

TEST(ZelkModel, ListingPlainNamesThenDirectoriesInEitherOrder) {
    kivtest::TempDir d;
    touch(d.file("b.txt"), 1000);
    touch(d.file("c.txt"), 3000);
    touch(d.file("a.txt"), 2000);
    touch(d.file(".hidden"), 4000);
    touch(d.file("run.sh"), 500);
    chmod(d.file("run.sh").c_str(), 0755);
    touch(d.file(std::string(62, 'L')), 100);  // too long for an entry with its mark: held cut
    touch(d.file(std::string(61, 'k')), 100);  // just fits
    for (auto [name, when] : {std::pair{"zdir", 10}, {"mdir", 30}, {"adir", 20}}) {
        std::filesystem::create_directory(d.file(name));
        const timespec t[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, d.file(name).c_str(), t, 0);
    }
    std::filesystem::create_directory_symlink("zdir", d.file("link"));
    const timespec lt[2] = {{5, 0}, {5, 0}};
    utimensat(AT_FDCWD, d.file("link").c_str(), lt, AT_SYMLINK_NOFOLLOW);
    auto s = selector();
    s->selected = 3;
    s->file_top = 11;
    file_list_read(s.get(), d.path().c_str());
    const std::string k61(61, 'k'), l62(62, 'L');
    EXPECT_EQ(listing(*s), " " + l62 + "~ a.txt b.txt c.txt " + k61 + " link run.sh +adir +mdir +zdir");
    EXPECT_EQ(s->selected, -1);
    EXPECT_EQ(s->file_top, 0);
    s->by_date = 1;
    file_list_read(s.get(), (d.path() + "/").c_str());
    EXPECT_EQ(listing(*s), " c.txt a.txt b.txt run.sh " + l62 + "~ " + k61 + " link +mdir +adir +zdir");

    file_list_read(s.get(), d.file("nothing-here").c_str());
    EXPECT_EQ(listing(*s), "") << "a directory that cannot be read lists nothing";
}

TEST(ZelkModel, ListingStopsAtItsCapacity) {
    kivtest::TempDir d;
    for (int i = 0; i < ZELK_ENTRIES + 5; ++i) kivtest::write_file(d.file(std::string("f").append(std::to_string(i))), "");
    auto s = selector();
    testing::internal::CaptureStderr();
    file_list_read(s.get(), d.path().c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("4096"), std::string::npos);
    EXPECT_NE(s->entries[ZELK_ENTRIES - 1][0], '\0');
}

// Names in the user's UTF-8 drawn in EUC-JP, a long one cut on a character with its mark, each
// kept whole for opening.
TEST(ZelkModel, NamesAreDrawnInEucJpAndCutOnACharacter) {
    kivtest::TempDir d;
    std::string long_kanji;
    for (int i = 0; i < 21; ++i) long_kanji += "画";  // 63 bytes in UTF-8
    for (const std::string& n : {std::string("写真.tif"), long_kanji, std::string("caf\xe9")}) touch(d.file(n), 100);
    auto s = selector();
    file_list_read(s.get(), d.path().c_str());
    std::string cut_kanji;
    for (int i = 0; i < 20; ++i) cut_kanji += "\xb2\xe8";  // 画 in EUC-JP
    const struct {
        std::string name, label;
    } want[] = {
        {"caf\xe9", "  caf?"},  // not UTF-8: shown with "?"
        {"写真.tif", "  \xbc\xcc\xbf\xbf.tif"},
        {long_kanji, "  " + cut_kanji + "\xa1\xc4"},
    };
    std::vector<std::string> names;
    for (int i = 0; s->entries[i][0]; ++i) names.push_back(zelk_entry_name(s.get(), i));
    ASSERT_EQ(names.size(), 3u);
    for (const auto& w : want) {
        const auto at = std::find(names.begin(), names.end(), w.name);
        ASSERT_NE(at, names.end()) << w.name;
        EXPECT_EQ(zelk_entry_label(s.get(), static_cast<int>(at - names.begin())), w.label) << w.name;
    }
    dir_path_set(s.get(), ("/tmp/" + std::string("写真")).c_str());
    EXPECT_STREQ(s->cur_name, "写真");
    EXPECT_STREQ(s->cur_label, "\xbc\xcc\xbf\xbf");
}

// The down arrow moves a page on while the next page has an entry: 25 entries stop at the third.
TEST(ZelkModel, FileColumnPagesStopAtTheLastEntry) {
    auto s = selector();
    struct Case {
        int count, top, next;
    };
    for (const Case& c : {Case{25, 0, 11}, Case{25, 11, 22}, Case{25, 22, 22}, Case{11, 0, 0}, Case{12, 0, 11},
                          Case{0, 0, 0}, Case{ZELK_ENTRIES, 4081, 4092}, Case{ZELK_ENTRIES, 4092, 4092}}) {
        std::memset(s->entries, 0, sizeof s->entries);
        for (int i = 0; i < c.count; ++i) std::snprintf(s->entries[i], ZELK_NAME_BYTES, "  f%d", i);
        s->file_top = c.top;
        EXPECT_EQ(zelk_file_page_down(s.get()), c.next) << c.count << " entries from " << c.top;
    }
}

}  // namespace
