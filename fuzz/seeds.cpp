// fuzz_seeds <dir>: writes every harness's seed corpus as <dir>/<reader>/seed-<n>.
#include "fuzz/seeds.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace seeds {

// Writes the seed corpora by walking a table that pairs each reader's name with a function
// returning its seeds as byte strings. The functions ahead of the table help to build such
// strings: scratch paths, length prefixes, patches and integers of either byte order. main points
// HOME into the scratch directory before the first maker runs, and ends with 1 at the first empty
// list or failed write, leaving what it has already written.
std::string slurp(const std::string& path) { return fuzz::file_text(path); }

namespace {
// The seed maker's scratch directory, made at the first call and removed when it ends.
std::string scratch_dir;
}  // namespace

// Only the directory is made here, not the named file; the same name gives the same path at each
// call.
std::string scratch(const std::string& name) {
    if (scratch_dir.empty()) {
        std::string tmpl = "/tmp/kivseeds.XXXXXX";
        // mkdtemp replaces the X's in place, so the real name is known only after the call.
        if (!mkdtemp(tmpl.data())) std::abort();
        scratch_dir = tmpl;
        // Registered after scratch_dir was constructed, so it runs before that string is
        // destroyed. It runs on main's error returns too.
        std::atexit([] { fuzz::remove_tree(scratch_dir); });
    }
    return scratch_dir + "/" + name;
}

// Puts a three-byte length, high byte first, before the bytes: 300 bytes are led by 0, 1, 44. The
// length must stay below 1 << 24 to fit.
std::string part(const std::string& bytes) {
    const size_t n = bytes.size();
    return std::string{static_cast<char>(n >> 16), static_cast<char>((n >> 8) & 255), static_cast<char>(n & 255)} +
           bytes;
}

std::string patched(std::string bytes, size_t at, const std::string& with) {
    // Growing first keeps replace from throwing when `at` is past the end. Two bytes patched at 4
    // with one byte become five, with zeros at 2 and 3.
    if (bytes.size() < at + with.size()) bytes.resize(at + with.size(), '\0');
    bytes.replace(at, with.size(), with);
    return bytes;
}

// High byte first, keeping the low n bytes: be(0x1234, 2) is 0x12 0x34. n may be 8 at most, as a
// wider shift of v is undefined.
std::string be(uint64_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 255);
    return s;
}

// Low byte first: le(0x1234, 4) is 0x34 0x12 0 0. The same limit on n holds.
std::string le(uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
    return s;
}

}  // namespace seeds

namespace {

struct Maker {
    const char* reader;
    seeds::Files (*make)();
};

// The name becomes the directory's name, so it must be unique: a second row with the same one
// would overwrite the first's files.
const Maker kMakers[] = {
    {"mag", seeds::pictures_mag},   {"pic", seeds::pictures_pic},   {"sgi", seeds::pictures_sgi},
    {"ppm", seeds::pictures_ppm},   {"tiff", seeds::pictures_tiff}, {"trv_cgx", seeds::pictures_trv_cgx},
    {"cgx", seeds::editor_cgx},     {"col", seeds::editor_col},     {"scr", seeds::editor_scr},
    {"pnl", seeds::editor_pnl},     {"map", seeds::editor_map},     {"obj", seeds::editor_obj},
    {"obx", seeds::editor_obx},     {"obz", seeds::editor_obz},     {"fls", seeds::editor_fls},
    {"kivbak", seeds::editor_kivbak}, {"kivbak2", seeds::editor_kivbak2},
    {"kivbak3", seeds::editor_kivbak3}, {"kivbak4", seeds::editor_kivbak4},
    {"exchange", seeds::editor_exchange}, {"usage_log", seeds::editor_usage_log},
    {"pglist", seeds::target_pglist}, {"addtbl", seeds::target_addtbl}, {"lstfile", seeds::target_lstfile},
    {"dat_zef_main", seeds::target_dat_zef_main}, {"dat_tl_main2", seeds::target_dat_tl_main2},
    {"print_job", seeds::printers_print_job}, {"print_job_mark2", seeds::printers_print_job_mark2},
    {"xwdprint", seeds::printers_xwdprint}, {"printer_list", seeds::printers_printer_list},
    {"printer_table", seeds::printers_printer_table}, {"print_queue", seeds::printers_print_queue},
    {"imgtoraw", seeds::converters_imgtoraw}, {"planetoraw", seeds::converters_planetoraw},
    {"imgcopy", seeds::converters_imgcopy}, {"anim_frames", seeds::anim_frames},
    {"imgtool_backup", seeds::imgtool_backup}, {"imgtool_exchange", seeds::imgtool_exchange},
    {"imgtool_work", seeds::imgtool_work}, {"imgtool_palette", seeds::imgtool_palette},
    {"imgtool_converter", seeds::imgtool_converter},
    {"trvconv", seeds::converters_trvconv}, {"palshrink", seeds::imgtool_palshrink},
    {"textbake", seeds::tools_textbake}, {"hdrstamp", seeds::tools_hdrstamp}, {"seglist", seeds::tools_seglist},
    {"segtable", seeds::tools_segtable}, {"packswap", seeds::tools_packswap}, {"roomsplit", seeds::tools_roomsplit},
    {"roomdecl", seeds::tools_roomdecl}, {"listinit", seeds::tools_listinit}, {"lineorder", seeds::tools_lineorder},
    {"chipsound_play", seeds::tools_chipsound_play}, {"hostchime", seeds::tools_hostchime},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The result is not looked at, so a directory already there is accepted. Parents are not made;
    // a missing one shows up as a failed write below.
    mkdir(dir.c_str(), 0755);
    // The writers of the settings directory write into a HOME of the seed maker's own.
    const std::string home = seeds::scratch("home");
    mkdir(home.c_str(), 0700);
    mkdir((home + "/.KIV_QEV").c_str(), 0700);
    // The 1 replaces a HOME already set, which keeps the makers out of the user's own settings.
    setenv("HOME", home.c_str(), 1);
    for (const Maker& m : kMakers) {
        const std::string sub = dir + "/" + m.reader;
        mkdir(sub.c_str(), 0755);
        const seeds::Files files = m.make();
        if (files.empty()) {
            std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", m.reader);
            return 1;
        }
        for (size_t i = 0; i < files.size(); ++i) {
            std::ofstream out(sub + "/seed-" + std::to_string(i), std::ios::binary);
            out << files[i];
            // An open that failed is caught here as well, since writing to an unopened stream
            // leaves it in a failed state.
            if (!out) {
                std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", sub.c_str());
                return 1;
            }
        }
    }
    return 0;
}
