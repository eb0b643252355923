// Seeds of the printers' readers: the editor's print job writer for every print type over pools
// filled at random, and a small page image made by the print core's page writers.
#include <cstring>

#include "editor/files/print_job.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "fuzz/seeds.hpp"
#include "printers/core/xwd_page.hpp"

namespace seeds {

namespace {

// One job of each type, after the byte that chooses its program in the harness.
Files jobs(std::initializer_list<int> types) {
    Files out;
    char program = 0;
    for (int type : types) {
        filetest::fresh_pools();
        filetest::randomise_state(static_cast<uint32_t>(20 + type));
        PrintParam p{};
        p.type = type;
        std::strcpy(p.queue, "lp");
        std::strcpy(p.job_name, "job");
        // Small ranges: a page of a few bands draws fast, and the fuzzer widens them.
        p.chr_from = 0;
        p.chr_to = 40;
        p.scr_line_to = 2;
        p.map_line_to = 1;
        p.obj_to = 1;
        p.seq_to = 1;
        p.pnl_to = 2;
        p.title_out = type % 2;
        p.bitmode = static_cast<uint8_t>(type % 3);
        p.print_size = static_cast<uint8_t>(type % 2);
        const std::vector<uint8_t> b = print_job_bytes(p);
        out.push_back(std::string(1, program++) + std::string(b.begin(), b.end()));
    }
    return out;
}

}  // namespace

Files printers_print_job() { return jobs({0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}); }
Files printers_print_job_mark2() { return jobs({12, 13}); }

Files printers_xwdprint() {
    Files out;
    PageColours pc;
    for (int i = 0; i < 256; ++i) pc.entry[i] = PageColour{static_cast<uint16_t>(i * 257), static_cast<uint16_t>(65535 - i * 257), 0x8000};
    for (uint32_t height : {3u, 5u}) {
        const std::vector<uint8_t> head = xwd_header_bytes("seed page", height), table = colour_table_bytes(pc);
        std::string page(head.begin(), head.end());
        page.append("seed page", 10);  // the window name and its NUL
        page.append(table.begin(), table.end());
        for (uint32_t r = 0; r < height * 1280; ++r) page += static_cast<char>(r % 7 + 248);
        out.push_back(std::string(1, static_cast<char>(height == 3 ? 0x00 : 0x15)) + page);
    }
    return out;
}

// After the printer tests' lists: queue and description lines, command lines, lpq's job lines.
Files printers_printer_list() { return {"# queues\npr801\n\xc3\xde\xcc\xde\xd9 color\n  sjlbp\nlaser\n"}; }
Files printers_printer_table() {
    return {"pr801\npr801 xwdprint -c | lp -d pr801\n# comment\n\nsjlbp_cut lpr -Psjlbp\n"};
}
Files printers_print_queue() {
    return {"kivuser\nkivuser: active                           [job 123 localhost]\n"
            "        /home/kivuser/.KIV_QEV/CHR_=A1           4096 bytes\n"
            "kivuser: 1st                              [job 124 localhost]\n        other-file 10 bytes\n"};
}

}  // namespace seeds
