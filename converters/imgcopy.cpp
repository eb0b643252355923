// imgcopy: stands in for the workstation's outside image converter "imgcopy". It reads
// an SGI image (verbatim or run-length encoded, 8 bits a channel, 1 to 4 channels) and
// writes it as the uncompressed 3-channel 8-bit SGI file that planetoraw reads:
//     imgcopy -fsgi -Crgb -cbl <input> <output>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/whole_input.hpp"
#include "converters/out_file.hpp"
#include "editor/files/file_io.hpp"

namespace {

const char* inname = "";
OutFile* output = nullptr;  // the output being written, removed when the input turns out bad

[[noreturn]] void usage()
{
    std::fputs("usage: imgcopy -fsgi -Crgb [-c<mode>] <input> <output>\n", stderr);
    std::exit(1);
}

[[noreturn]] void fail(const std::string& text)
{
    if (output) output->discard();
    std::fprintf(stderr, "imgcopy: %s: %s\n", inname, text.c_str());
    std::exit(1);
}

[[noreturn]] void fail_read(std::FILE* fp)
{
    if (std::ferror(fp)) {
        if (output) output->discard();
        std::perror(inname);
        std::exit(1);
    }
    fail("unexpected end of file");
}

struct Sgi {
    std::FILE* fp = nullptr;
    uint64_t size = 0;
    bool rle = false;
    uint32_t width = 0, height = 0, channels = 0;
    std::vector<uint32_t> starts;  // run-length rows: file offset per channel and row

    void seek(uint64_t offset)
    {
        if (offset > size) fail_read(fp);
        if (fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0) fail_read(fp);
    }

    // Stored row k (bottom first) of channel c.
    void read_row(uint32_t c, uint32_t k, unsigned char* row)
    {
        if (!rle) {
            seek(512 + (uint64_t(c) * height + k) * width);
            if (std::fread(row, 1, width, fp) != width) fail_read(fp);
            return;
        }
        std::fill(row, row + width, 0);
        seek(starts[size_t(c) * height + k]);
        uint32_t x = 0;
        for (;;) {
            const int count = std::fgetc(fp);
            if (count == EOF) fail_read(fp);
            const uint32_t n = count & 0x7F;
            if (n == 0) return;
            if (x + n > width) fail("run-length row longer than the picture");
            if (count & 0x80) {
                if (std::fread(row + x, 1, n, fp) != n) fail_read(fp);
            } else {
                const int value = std::fgetc(fp);
                if (value == EOF) fail_read(fp);
                std::memset(row + x, value, n);
            }
            x += n;
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<const char*> paths;
    for (int a = 1; a < argc; ++a) {
        const char* word = argv[a];
        if (word[0] != '-' || word[1] == '\0') {
            paths.push_back(word);
            continue;
        }
        if (word[1] == 'f') {
            if (std::strcmp(word + 2, "sgi") != 0) usage();
        } else if (word[1] == 'C') {
            if (std::strcmp(word + 2, "rgb") != 0) usage();
        } else if (word[1] != 'c') {
            usage();
        }
    }
    if (paths.size() != 2) usage();
    inname = paths[0];

    Sgi in;
    in.fp = fopen_input_or_say(inname);
    if (!in.fp) return 1;
    if (fseeko(in.fp, 0, SEEK_END) != 0) fail_read(in.fp);
    in.size = static_cast<uint64_t>(ftello(in.fp));
    unsigned char head[512];
    in.seek(0);
    if (std::fread(head, 1, sizeof head, in.fp) != sizeof head) fail_read(in.fp);
    if ((head[0] << 8 | head[1]) != 474) fail("not an SGI image");
    if (head[2] > 1) fail("unknown storage kind");
    if (head[3] != 1) fail("only 8 bits a channel are supported");
    in.rle = head[2] == 1;
    const int dimension = head[4] << 8 | head[5];
    in.width = head[6] << 8 | head[7];
    in.height = dimension == 1 ? 1 : head[8] << 8 | head[9];
    in.channels = dimension == 3 ? head[10] << 8 | head[11] : 1;
    if (dimension < 1 || dimension > 3 || in.channels == 0) fail("unsupported SGI dimensions");
    // Grey pictures give all three channels; an alpha channel is dropped.
    const uint32_t used = in.channels >= 3 ? 3 : 1;
    if (in.rle) {
        const size_t n = size_t(in.height) * used;
        std::vector<unsigned char> table(4 * n);
        in.seek(512);
        if (n && std::fread(table.data(), 1, table.size(), in.fp) != table.size()) fail_read(in.fp);
        in.starts.resize(n);
        for (size_t k = 0; k < n; ++k) {
            const unsigned char* p = &table[4 * k];
            in.starts[k] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
    }

    OutFile out;
    if (!out.open(paths[1])) {
        std::perror(paths[1]);
        return 1;
    }
    output = &out;
    unsigned char outhead[512] = {};
    put16be(outhead, 474);
    outhead[2] = 0;  // verbatim
    outhead[3] = 1;  // one byte a channel
    put16be(outhead + 4, 3);
    put16be(outhead + 6, in.width);
    put16be(outhead + 8, in.height);
    put16be(outhead + 10, 3);
    put32be(outhead + 12, 0);
    put32be(outhead + 16, 255);
    bool ok = out.write(outhead, sizeof outhead);
    std::vector<unsigned char> row(in.width);
    for (uint32_t c = 0; c < 3 && ok; ++c)
        for (uint32_t k = 0; k < in.height && ok; ++k) {
            in.read_row(used == 3 ? c : 0, k, row.data());
            ok = out.write(row.data(), row.size());
        }
    std::fclose(in.fp);
    if (!ok || !out.commit()) {
        std::perror(paths[1]);
        return 1;
    }
    return 0;
}
