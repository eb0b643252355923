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

// A selector record with the whole names and the path it keeps freed at the end.
struct FreeSelector {
    void operator()(zelk_file_selector* s) const {
        if (s->long_names)
            for (int i = 0; i < ZELK_ENTRIES; ++i) std::free(s->long_names[i]);
        std::free(s->long_names);
        std::free(s->path);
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

// The selector keeps its directory's whole path, which it goes to and builds a chosen file's
// path on; only the components it shows are cut (to 63 bytes, with the mark of a cut) or left
// out (past the 32nd).
TEST(ZelkModel, PathIsKeptWholeAndCutOnlyAsShown) {
    auto s = selector();
    const std::string long_name(70, 'n'), shown(63, 'n'), cut_mark = "\xa1\xc4";
    std::string deep, first32;
    for (int i = 0; i < 40; ++i) deep += "/d" + std::to_string(i);
    for (int i = 0; i < 32; ++i) first32 += "|d" + std::to_string(i);
    const struct {
        std::string path, components, whole, first_two, label_two;
    } cases[] = {
        {"/", " /", "/", "/", "/"},
        {"/usr/local/src", "|usr|local|src src", "/usr/local/src", "/usr/local", "local"},
        {"//usr//src/", "|usr|src src", "/usr/src", "/usr/src", "src"},
        {"/a/" + long_name, "|a|" + shown + " " + shown, "/a/" + long_name, "/a/" + long_name, shown + cut_mark},
        {"/a/" + long_name + "/b", "|a|" + shown + "|b b", "/a/" + long_name + "/b", "/a/" + long_name,
         shown + cut_mark},
        {deep, first32 + " d39", deep, "/d0/d1", "d1"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        dir_path_set(s.get(), c.path.c_str());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(components(*s), c.components) << c.path;
        EXPECT_EQ(zelk_dir_path(s.get()), c.whole) << c.path;
        EXPECT_EQ(zelk_dir_path(s.get(), 2), c.first_two) << c.path;
        EXPECT_EQ(zelk_dir_path(s.get(), 0), "/") << c.path;
        EXPECT_EQ(zelk_path_inside(s.get(), "pic.sgi"), (c.whole == "/" ? "" : c.whole) + "/pic.sgi") << c.path;
        EXPECT_EQ(zelk_dir_label(s.get(), 0), "/");
        EXPECT_EQ(zelk_dir_label(s.get(), 2), c.path == "/" ? "" : c.label_two) << c.path;
        EXPECT_EQ(std::string(s->cur_label).find(cut_mark) != std::string::npos, c.path == "/a/" + long_name)
            << c.path;
        EXPECT_EQ(s->dir_top, 0);
    }
}

// The way into a place whose name is shown cut is noticed once, in the user's character set on
// standard output (UTF-8 here) and to the application's hook, not again for the directories
// below it nor for another selector that starts there; again once it was left.
TEST(ZelkModel, ALongNameIsNoticedOnceOnTheWayIn) {
    static std::vector<std::string> hooked;
    zelk_notice_hook = [](const char* text) { hooked.emplace_back(text); };
    auto a = selector(), b = selector();
    const std::string n1 = "/a/" + std::string(64, 'n'), n2 = "/x/" + std::string(100, 'm');
    const struct {
        zelk_file_selector* sel;
        std::string path;
        bool noticed;
    } steps[] = {
        {a.get(), "/", false},       {a.get(), n1, true},        {b.get(), n1, false},
        {a.get(), n1 + "/b", false}, {a.get(), "/a", false},     {a.get(), n1 + "/b", true},
        {a.get(), n2, true},         {a.get(), "/a/" + std::string(63, 'k'), false},
    };
    for (const auto& st : steps) {
        hooked.clear();
        testing::internal::CaptureStdout();
        dir_path_set(st.sel, st.path.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, st.noticed ? "ディレクトリ ネーム が 長すぎます\n" : "") << st.path;
        EXPECT_EQ(hooked, st.noticed ? std::vector<std::string>{"\xa5\xc7\xa5\xa3\xa5\xec\xa5\xaf\xa5\xc8\xa5\xea "
                                                               "\xa5\xcd\xa1\xbc\xa5\xe0 \xa4\xac \xc4\xb9\xa4\xb9"
                                                               "\xa4\xae\xa4\xde\xa4\xb9"}
                                     : std::vector<std::string>{})
            << st.path;
    }
    zelk_notice_hook = nullptr;
}

// The main window stays within what the screen shows, whatever the geometry asks: sizes between
// 1 and the screen's less the border (X's 16 bits would wrap larger ones), the whole window on
// the screen, a negative offset measured with the size as kept.
TEST(ZelkModel, MainWindowPlaceStaysOnTheScreen) {
    const struct {
        const char* geometry;
        unsigned screen_w, screen_h;
        int x, y;
        unsigned w, h, min_w, min_h;
    } cases[] = {
        {nullptr, 1280, 1024, 10, 10, 1150, 970, 1150, 970},
        {"300x200+40+50", 1280, 1024, 40, 50, 300, 200, 1150, 970},
        {"0x0+20+30", 1280, 1024, 20, 30, 1, 1, 1150, 970},
        {"300x0", 1280, 1024, 10, 10, 300, 1, 1150, 970},
        {"+100+20", 1280, 1024, 100, 20, 1150, 970, 1150, 970},
        {"+100+200", 1280, 1024, 100, 52, 1150, 970, 1150, 970},  // moved up to show whole
        {"300x200-0-0", 1280, 1024, 978, 822, 300, 200, 1150, 970},
        {"300x200-10-20", 1280, 1024, 968, 802, 300, 200, 1150, 970},
        {"300x200+5000+5000", 1280, 1024, 978, 822, 300, 200, 1150, 970},
        {"300x200+-50+-60", 1280, 1024, 0, 0, 300, 200, 1150, 970},
        {"100000x100000", 1280, 1024, 0, 0, 1278, 1022, 1150, 970},
        {"40000x40000-0-0", 1280, 1024, 0, 0, 1278, 1022, 1150, 970},
        {"1150x970-5000+10", 1280, 1024, 0, 10, 1150, 970, 1150, 970},
        {nullptr, 800, 600, 0, 0, 798, 598, 798, 598},  // a small screen: the default size too
    };
    for (const auto& c : cases) {
        const std::string what = c.geometry ? c.geometry : "(none)";
        const ZelkPlace p = zelk_main_place(c.geometry, 10, 10, 1150, 970, c.screen_w, c.screen_h);
        EXPECT_EQ(p.x, c.x) << what;
        EXPECT_EQ(p.y, c.y) << what;
        EXPECT_EQ(p.width, c.w) << what;
        EXPECT_EQ(p.height, c.h) << what;
        EXPECT_EQ(p.min_width, c.min_w) << what;
        EXPECT_EQ(p.min_height, c.min_h) << what;
    }
    EXPECT_EQ(zelk_main_place("+5+6", 10, 10, 1150, 970, 1280, 1024).mask & (WidthValue | HeightValue), 0);
    EXPECT_EQ(zelk_main_place("300x200", 10, 10, 1150, 970, 1280, 1024).mask & (XValue | YValue), 0);
    EXPECT_EQ(zelk_main_place(nullptr, 10, 10, 1150, 970, 1280, 1024).mask, 0);
    for (const char* hostile : {"99999999999x99999999999+99999999999-99999999999", "4294967295x4294967295-1-1",
                                "2147483648x1+2147483647+2147483647", "x", "garbage", ""}) {
        const ZelkPlace p = zelk_main_place(hostile, 10, 10, 1150, 970, 1280, 1024);
        EXPECT_TRUE(p.width >= 1 && p.width <= 1278 && p.height >= 1 && p.height <= 1022) << hostile;
        EXPECT_TRUE(p.x >= 0 && p.x + static_cast<int>(p.width) + 2 <= 1280) << hostile;
        EXPECT_TRUE(p.y >= 0 && p.y + static_cast<int>(p.height) + 2 <= 1024) << hostile;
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
