// Seeds of the printers' readers: compact jobs of every printer program with each character size
// and the editor's print job writer's whole jobs of the colour sheets, a small page image made by
// the print core's page writers, and the printer lists.
#include <algorithm>
#include <cstring>

#include "editor/files/print_job.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "fuzz/compact_job.hpp"
#include "fuzz/seeds.hpp"
#include "printers/core/job_fields.hpp"
#include "printers/core/xwd_page.hpp"

namespace seeds {

namespace {

// The whole job of a type as the editor writes it, after the byte that chooses its program.
std::string whole_job(int type, char program) {
    filetest::fresh_pools();
    filetest::randomise_state(static_cast<uint32_t>(20 + type));
    PrintParam p{};
    p.type = type;
    std::strcpy(p.queue, "lp");
    std::strcpy(p.job_name, "job");
    p.title_out = type % 2;
    p.bitmode = static_cast<uint8_t>(type % 3);
    const std::vector<uint8_t> b = print_job_bytes(p);
    return std::string(1, program) + std::string(b.begin(), b.end());
}

void put16(uint8_t* p, int v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void put32(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (24 - 8 * i));
}

std::string cell(int flip, int palette, int character) {
    return {static_cast<char>(flip), 1, static_cast<char>(palette), 1, static_cast<char>(character >> 8),
            static_cast<char>(character & 255)};
}

}  // namespace

// Each program with each character size (V mode for the OBJ sheet) in the compact form, over
// small ranges (a page of a few bands draws fast, and the fuzzer widens them) and once more over
// small ranges at the ends of its tables (the last characters, rows, panels, sequences and
// objects, the bottom right quadrant), the characters and panels from the middle of a row; the
// options, bit modes, quadrants and panel sizes taken in turn, the pattern's share of set cells
// from an eighth to all, and a few records of the areas the program reads (no more: every byte
// of a seed takes a share of the mutations). And the two colour sheets' whole jobs, small enough
// to keep the whole form in the corpus.
Files printers_print_job() {
    static const int types[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    static const int quadrants[] = {0, 32, 2048, 2080};
    Files out;
    for (int program = 0; program < 11; ++program)
        for (int variant = 0; variant < 3; ++variant) {
            const int type = types[program], n = 3 * program + variant, size = variant == 2 ? program % 2 : variant;
            const bool end = variant == 2;
            const int a = n % 6, b = n / 2 % 6, panels = 16384 >> (a + b), per_row = 32 >> a;
            const int chr_from = end ? 1000 : 17 * n % 900, chr_to = end ? 1023 : chr_from + 40;
            const int row_from = end ? 60 : n % 8, row_to = end ? 63 : n % 8 + 2;
            const int seq_from = end ? 14 : n % 4, pnl_from = end ? panels - 2 * per_row + per_row / 2 : n % 8;
            const int pnl_to = end ? panels - 1 : std::min(pnl_from + 2, panels - 1);
            const int quadrant = end ? 2080 : quadrants[n % 4];
            uint8_t pr[kPrStSize] = {};
            pr[kPrTitle] = n % 3 == 0;
            pr[kPrQuadrant] = static_cast<uint8_t>(n % 4);
            pr[kPrChrNo] = n % 2;
            pr[kPrBorder] = n / 2 % 2;
            pr[kPrPanelNo] = n / 4 % 2;
            pr[kPrLineFrom] = static_cast<uint8_t>(row_from);
            pr[kPrLineTo] = static_cast<uint8_t>(row_to);
            pr[kPrSeqFrom] = static_cast<uint8_t>(seq_from);
            pr[kPrSeqTo] = static_cast<uint8_t>(seq_from + 1);
            pr[kPrBitmode] = static_cast<uint8_t>(n % 3);
            put16(pr + kPrChrFrom, chr_from);
            put16(pr + kPrChrTo, chr_to);
            put16(pr + kPrPnlFrom, pnl_from);
            put16(pr + kPrPnlTo, pnl_to);
            put32(pr + kPrHalf, n % 2);
            put32(pr + kPrQuarter, n % 4);
            put32(pr + kPrCharSize, size);
            put32(pr + kPrCellOffset, quadrant);
            put32(pr + kPrSizePair, n % 6);
            put32(pr + kPrNameBase1, n % 4);
            put32(pr + kPrNameBase2, (n + 1) % 4);
            put32(pr + kPrPanelW, a);
            put32(pr + kPrPanelH, b);
            const uint8_t fill = static_cast<uint8_t>(0x20 * (n % 8) + 1 + n);
            std::string job = std::string(1, static_cast<char>(fuzz::kCompactForm | program)) +
                              fuzz::compact_header(pr, fill, static_cast<uint8_t>(8 + 2 * n));
            const int ch = n * 97 % 1024;
            if (type == 3 || type == 4)
                job += fuzz::compact_patch(fuzz::kAreaColour, static_cast<uint16_t>(n), std::string("\x1f\x10\x00\x00\x02\x1f", 6));
            // The records stand where the sheet prints: in the quadrant of a large sheet, in the
            // printed rows of a small one, in the range's first panel; the map's names the last
            // panel of the panel sheet.
            if (type == 5 || type == 6) {
                const int base = type == 5 ? quadrant + 64 * (row_from % 32) : 64 * row_from;
                for (int k = 0; k < 3; ++k)
                    job += fuzz::compact_patch(fuzz::kAreaScreen, static_cast<uint16_t>(base + 64 * k + 5 * k),
                                               cell(k, n % 16, ch + k));
            } else if (type == 8) {
                job += fuzz::compact_patch(fuzz::kAreaObjPart, static_cast<uint16_t>(128 * (end ? 61 : n)),
                                           std::string("\x81\x03\x01\x05\x00\xf8\xf0\x00\x01\x2f", 10));
                for (int k = 0; k < 3; ++k)
                    job += fuzz::compact_patch(fuzz::kAreaSeqStep, static_cast<uint16_t>(64 * seq_from + k),
                                               std::string{static_cast<char>(8 + k), static_cast<char>(end ? 61 + k : n + k)});
            } else if (type >= 9) {
                const int u = pnl_from * (1 << a), start = u % 32 + (u - u % 32) * (1 << b);
                for (int k = 0; k < 3; ++k)
                    job += fuzz::compact_patch(fuzz::kAreaPanel, static_cast<uint16_t>(start + 32 * (k / 2) + k % 2),
                                               cell(k, n % 16, ch + k));
                if (type >= 10) {
                    const int col = 32 - (1 << a), row = 512 - (1 << b);
                    const std::string last{1, 0, 0, static_cast<char>(col), static_cast<char>(row >> 8), static_cast<char>(row & 255)};
                    job += fuzz::compact_patch(fuzz::kAreaMap, static_cast<uint16_t>(type == 10 ? quadrant : 64 * row_from), last);
                }
            }
            out.push_back(job);
        }
    out.push_back(whole_job(3, 3));
    out.push_back(whole_job(4, 4));
    return out;
}

// Both programs with and without V mode in the compact form, the options, every size mode and
// the magnifications taken in turn over small ranges, the last of them at the end of the objects
// or sequences, and a few parts and steps of their own.
Files printers_print_job_mark2() {
    Files out;
    for (int program = 0; program < 2; ++program)
        for (int n = 0; n < 4; ++n) {
            const int first = n == 3 ? (program ? 13 : 61) : program ? n : 4 * n;
            const int size = n == 3 ? 5 : (2 * n + program) % 6;
            const uint8_t flags[12] = {static_cast<uint8_t>(n % 2),         static_cast<uint8_t>(size),
                                       static_cast<uint8_t>(n % 2),         static_cast<uint8_t>(first),
                                       static_cast<uint8_t>(first + 2),     static_cast<uint8_t>(n / 2),
                                       static_cast<uint8_t>(n % 2),         static_cast<uint8_t>(n % 3 == 0),
                                       static_cast<uint8_t>(n / 2 == program), static_cast<uint8_t>(n % 3 == 1),
                                       static_cast<uint8_t>(n == 2),        static_cast<uint8_t>(program ? 1 : 2 << (n % 2))};
            const uint8_t fill = static_cast<uint8_t>(0x40 * n + 3 + program);
            std::string job = std::string(1, static_cast<char>(fuzz::kCompactForm | program)) +
                              fuzz::compact_mark2_header(flags, fill, static_cast<uint8_t>(12 + 10 * n));
            job += fuzz::compact_patch(fuzz::kMark2AreaPart, static_cast<uint16_t>(64 * first),
                                       std::string("\xc1\x2e\xf0\x08\x4a\x01", 6));
            if (program)
                for (int k = 0; k < 3; ++k)
                    job += fuzz::compact_patch(fuzz::kMark2AreaSeqStep, static_cast<uint16_t>(64 * first + k),
                                               std::string{static_cast<char>(16 + k), static_cast<char>(2 * k)});
            out.push_back(job);
        }
    return out;
}

// Page images of the print core's page writers, then each header word the filter checks at and
// past its bounds (the header's size, the format, depth and bits a pixel, the line length against
// the width and its largest, the colour count), the enlargements and the cut at their ends, and a
// page of one row more than a block holds.
Files printers_xwdprint() {
    Files out;
    PageColours pc;
    // Components whose high and low bytes differ: the filter sends the high ones.
    for (int i = 0; i < 256; ++i)
        pc.entry[i] = PageColour{static_cast<uint16_t>(i * 256 + 17), static_cast<uint16_t>((255 - i) * 256 + 3), 0x80c1};
    const std::vector<uint8_t> table = colour_table_bytes(pc);
    auto page = [&](uint32_t height, char options, size_t row_bytes) {
        const std::vector<uint8_t> head = xwd_header_bytes("seed page", height);
        std::string p(head.begin(), head.end());
        p.append("seed page", 10);  // the window name and its NUL
        p.append(table.begin(), table.end());
        for (uint32_t r = 0; r < height * row_bytes; ++r) p += static_cast<char>(r % 7 + 248);
        return std::string(1, options) + p;
    };
    // Header word n (big-endian) of a page, after its first byte.
    auto word = [](std::string p, size_t n, uint32_t v) { return patched(std::move(p), 1 + 4 * n, be(v, 4)); };
    const std::string small = page(3, 0x00, 1280);
    out.push_back(small);
    out.push_back(page(5, 0x15, 1280));
    out.push_back(page(2, 0x1f, 1280));
    out.push_back(word(small, 0, 99));
    out.push_back(word(small, 2, 1));
    out.push_back(word(small, 3, 16));
    out.push_back(word(small, 11, 16));
    out.push_back(word(small, 4, 0));
    out.push_back(word(small, 4, 1000));  // rows longer than the width: their first 1,000 bytes
    out.push_back(word(small, 4, 1281));
    out.push_back(word(word(small, 5, 0), 12, 1u << 20));
    out.push_back(word(word(small, 5, 0), 12, (1u << 20) + 1));
    out.push_back(word(small, 19, 257));
    out.push_back(word(small, 19, 0));
    constexpr uint32_t kBlockRows = 6293;  // the rows of one block of the printer's page
    out.push_back(word(word(page(kBlockRows + 1, 0x00, 1), 4, 1), 12, 1));
    return out;
}

// After the printer tests' lists: queue and description lines, command lines, lpq's job lines;
// then lines at the lengths the readers take in one piece and one past, and one entry more than
// the list holds.
Files printers_printer_list() {
    std::string full;
    for (int n = 0; n < 2 * 16 + 1; ++n) full += (n % 2 ? "label " : "queue") + std::to_string(n) + "\n";
    return {"# queues\npr801\n\xc3\xde\xcc\xde\xd9 color\n  sjlbp\nlaser\n",
            std::string(62, 'q') + "\n" + std::string(63, 'd') + "\n\t " + std::string(64, 'r') + "\n#\n", full};
}
Files printers_printer_table() {
    const std::string name(40, 'p');
    return {"pr801\npr801 xwdprint -c | lp -d pr801\n# comment\n\nsjlbp_cut lpr -Psjlbp\n",
            name + "\n;" + name + " no\n" + name + "\t" + std::string(255 - 41, 'c') + "\n",
            name + "\n" + name + " " + std::string(255 - 41, 'c') + "x\n" + name + " second\n",
            std::string("pr801\n\0pr801 zero\n", 18) + "pr801\n"};
}
Files printers_print_queue() {
    const std::string user = "kivuser";
    return {"kivuser\nkivuser: active                           [job 123 localhost]\n"
            "        /home/kivuser/.KIV_QEV/CHR_=A1           4096 bytes\n"
            "kivuser: 1st                              [job 124 localhost]\n        other-file 10 bytes\n",
            // Job numbers of the most digits taken and one more, a file name past its field, and
            // lines of the longest piece read and one past.
            user + "\n" + user + ": 2nd [job 123456789 localhost]\n CHR_=" + std::string(130, 'f') + " 1 bytes\n" +
                user + ": 3rd [job 1234567890 localhost]\n CHR_=B1 1 bytes\n" + user + ": " +
                std::string(255 - user.size() - 2, 'x') + "\nMAP_=C1 x\n" + user + ": " + std::string(255 - user.size() - 1, 'y') +
                "\n [job 7 localhost]\n PNL_=D1\n"};
}

}  // namespace seeds
