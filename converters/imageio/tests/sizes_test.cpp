// The readers on small hostile headers at the start of 2 GB sparse files: what a reader takes
// from the file and allocates stays within what its picture can put into the bank, whatever
// sizes the header claims.
#include "converters/imageio/tests/bank_fixture.hpp"
#include "converters/imageio/tests/pic_mag_fixture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "testing/process.hpp"

namespace {

using imageiotest::le16;
using imageiotest::le32;

constexpr off_t kFileSize = off_t(2) << 30;

// The stream a reader gets: the file's descriptor, counting the bytes read through it.
struct Counted {
    int fd = -1;
    uint64_t bytes = 0;
};

FILE* counting_stream(Counted& c) {
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buf, size_t n) -> ssize_t {
        Counted* k = static_cast<Counted*>(cookie);
        const ssize_t got = ::read(k->fd, buf, n);
        if (got > 0) k->bytes += static_cast<uint64_t>(got);
        return got;
    };
    io.seek = [](void* cookie, off64_t* at, int whence) -> int {
        const off_t to = ::lseek(static_cast<Counted*>(cookie)->fd, *at, whence);
        if (to < 0) return -1;
        *at = to;
        return 0;
    };
    io.close = [](void* cookie) { return ::close(static_cast<Counted*>(cookie)->fd); };
    return fopencookie(&c, "rb", io);
}

std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 255)}; }

// A MAG header of w x h (x from 0) whose streams claim `a`, `b` and `p` bytes.
std::string mag_header(int mode, unsigned w, unsigned h, unsigned long a, unsigned long b, unsigned long p) {
    std::string s = "MAKI02  PC98 user\x1a";
    s += std::string(3, '\0');
    s += static_cast<char>(mode);
    le16(s, 0);
    le16(s, 0);
    le16(s, w - 1);
    le16(s, h - 1);
    le32(s, 32);
    le32(s, 32 + a);
    le32(s, b);
    le32(s, 0);
    le32(s, p);
    return s;
}

std::string sgi_header(int storage, unsigned w, unsigned h) {
    std::string s = be16(474) + be16(static_cast<unsigned>(storage)) + be16(3) + be16(w) + be16(h) + be16(3);
    s.resize(512, '\0');
    return s;
}

// An 8 x 1 RGB TIFF whose directory holds a tag of 2 GB of bytes: libtiff would read it whole.
std::string tiff_with_a_large_tag() {
    std::string s = "II*";
    s += '\0';
    le32(s, 8);
    const unsigned long entries[][4] = {{256, 3, 1, 8},   {257, 3, 1, 1},    {258, 3, 1, 8},
                                        {259, 3, 1, 1},   {262, 3, 1, 2},    {273, 4, 1, 4096},
                                        {277, 3, 1, 3},   {278, 3, 1, 1},    {279, 4, 1, 24},
                                        {65000, 1, 0x7F000000, 8192}};
    le16(s, sizeof entries / sizeof entries[0]);
    for (const auto& e : entries) {
        le16(s, static_cast<unsigned>(e[0]));
        le16(s, static_cast<unsigned>(e[1]));
        le32(s, e[2]);
        le32(s, e[3]);
    }
    le32(s, 0);
    return s;
}

class Sizes : public imageiotest::Banks {};

TEST_F(Sizes, HostileHeadersInLargeFilesCostOnlyWhatTheBankShows) {
    using Reader = std::function<int(FILE*)>;
    const Reader mag = [](FILE* f) { return readmag(f, 0); }, pic = [](FILE* f) { return readpic(f, 0); },
                 sgi = [](FILE* f) { return readsgi(f, 0); }, ppm = [](FILE* f) { return readppm(f, 0); },
                 tif = [](FILE* f) { return readtif(f, 0); };
    struct Case {
        const char* name;
        std::string head;
        Reader reader;
        int result, width, height;
    } cases[] = {
        {"MAG 8 x 1 claiming streams of 2 and 4 GB", mag_header(0, 8, 1, 1UL << 31, 0xFFFFFFFF, 0xFFFFFFFF), mag, 0, 8, 1},
        {"MAG 4096 x 4096 of 256 colours, the same claims",
         mag_header(0x80, 4096, 4096, 1UL << 31, 0xFFFFFFFF, 0xFFFFFFFF), mag, 0, 512, 512},
        {"MAG whose text never ends", "MAKI02  ", mag, -1, 0, 0},
        {"PIC whose comment never ends", "PIC", pic, -1, 0, 0},
        {"verbatim SGI of 65535 x 65535", sgi_header(0x0001, 65535, 65535), sgi, 0, 512, 512},
        {"PPM of 999999 x 999999", "P6\n999999 999999\n255\n", ppm, 0, 512, 512},
        {"TIFF with a tag of 2 GB", tiff_with_a_large_tag(), tif, 0, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_bank(0);
        xwide = ywide = 0;
        const std::string path = dir.file("big");
        kivtest::write_file(path, c.head);
        ASSERT_EQ(::truncate(path.c_str(), kFileSize), 0);
        std::snprintf(cfile, sizeof cfile, "%s", path.c_str());
        Counted counted;
        counted.fd = ::open(path.c_str(), O_RDONLY);
        FILE* f = counting_stream(counted);
        ASSERT_NE(f, nullptr);
        int result = 1;
        const kivtest::Cost cost = kivtest::cost_of([&] { result = c.reader(f); });
        std::fclose(f);
        EXPECT_EQ(result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(xwide, c.width);
            EXPECT_EQ(ywide, c.height);
        }
        // The largest picture the bank shows takes a few MB of its file: a 4096 x 512 MAG of 256
        // colours at most 2.6 MB, 512 rows of three SGI channels 12.6 MB with a buffer at each seek.
        EXPECT_LT(counted.bytes, uint64_t(16) << 20);
        EXPECT_LT(cost.peak_growth_mb, 64);
    }
}

}  // namespace
