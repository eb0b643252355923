// Pictures and files for the converter tests.
#include "converters/tests/fixtures.hpp"

#include <algorithm>
#include <stdexcept>

namespace convtest {

// The seed parameter itself is the generator's state, so equal arguments give equal bytes.
std::string photo(int w, int h, unsigned seed)
{
    // The shift drops the low 16 bits, which repeat quickly in a generator of this kind.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::string out;
    out.reserve(size_t(3) * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The noise runs from -4 to 4, so the sums need the clamp: x = 1 with n = -4 would
            // give -3.
            const int n = int(next() % 9) - 4;
            out.push_back(char(std::clamp(x + n, 0, 255)));
            out.push_back(char(std::clamp((y * 3) / 2 - n + (x > w / 2 ? 40 : 0), 0, 255)));
            out.push_back(char(std::clamp(((x ^ y) & 0xF0) + int(next() % 16), 0, 255)));
        }
    return out;
}

void write_ppm(const std::string& path, int w, int h, const std::string& rgb)
{
    kivtest::write_file(path, "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" + rgb);
}

std::string placed(int w, int h, const std::string& rgb)
{
    std::string out(kRawSize, '\0');
    // Source rows are w pixels long, output rows 256: with w = 300 the first pixel of row 1 moves
    // from byte 900 to byte 768.
    for (int y = 0; y < std::min(h, 256); ++y)
        for (int x = 0; x < std::min(w, 256); ++x)
            for (int k = 0; k < 3; ++k) out[3 * (256 * y + x) + k] = rgb[3 * (size_t(w) * y + x) + k];
    return out;
}

int convert(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"/usr/bin/convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kivtest::run(argv).status;
}

std::string decode(const std::string& path)
{
    const std::string out = path + ".decoded.rgb";
    // A failed conversion throws, so a test cannot mistake an empty string for a decoded picture.
    if (convert({path, "-depth", "8", "rgb:" + out}) != 0) throw std::runtime_error("convert cannot read " + path);
    return kivtest::read_file(out);
}

kivtest::RunResult run_tool(const std::vector<std::string>& argv, kivtest::Process::Options opts)
{
    // Statuses 99 and 98 keep a sanitizer failure apart from the converters' own 0 and 1; they
    // replace what the caller set.
    opts.env["ASAN_OPTIONS"] = "exitcode=99:detect_leaks=0";
    opts.env["UBSAN_OPTIONS"] = "exitcode=98:halt_on_error=1";
    // Messages on the terminal follow the locale: the tests read them in UTF-8.
    if (!opts.env.count("LC_ALL")) opts.env["LC_ALL"] = "C.UTF-8";
    return kivtest::run(argv, opts);
}

bool clean_end(const kivtest::RunResult& r)
{
    // The undefined behaviour sanitizer's lines say "runtime error" without the word "Sanitizer",
    // hence the second search.
    return (r.status == 0 || r.status == 1) && r.err.find("Sanitizer") == std::string::npos &&
           r.err.find("runtime error") == std::string::npos;
}

namespace {

// Overwrites bytes in place, so s must already reach at + bytes. The value 0x0102 in two bytes
// becomes 02 01 when little, 01 02 otherwise.
void put(std::string& s, size_t at, uint32_t v, int bytes, bool little)
{
    for (int k = 0; k < bytes; ++k) {
        const int shift = little ? 8 * k : 8 * (bytes - 1 - k);
        s[at + k] = char((v >> shift) & 0xFF);
    }
}

}  // namespace

std::string make_tiff(const TiffSpec& spec)
{
    const size_t n = spec.entries.size();
    const size_t ifd = 8;
    // Header, entry count, entries of 12 bytes, and a next-directory offset left zero: with six
    // entries the data area starts at 8 + 2 + 72 + 4 = 86.
    size_t data = ifd + 2 + 12 * n + 4;
    std::string out(data, '\0');
    out[0] = out[1] = spec.little ? 'I' : 'M';
    put(out, 2, 42, 2, spec.little);
    put(out, 4, uint32_t(ifd), 4, spec.little);
    put(out, ifd, uint32_t(n), 2, spec.little);
    // Arrays that do not fit an entry go first in the data area, the pixels after them.
    size_t arrays = 0;
    for (const TiffEntry& e : spec.entries) {
        const size_t width = e.type == 3 ? 2 : 4;
        if (e.values.size() * width > 4) arrays += e.values.size() * width;
    }
    // Must equal the file's length once the loop below has appended its arrays. Six entries with
    // one array of three SHORTs give 86 + 6 = 92.
    const uint32_t pixel_offset = uint32_t(data + arrays);
    for (size_t i = 0; i < n; ++i) {
        const TiffEntry& e = spec.entries[i];
        const size_t width = e.type == 3 ? 2 : 4;
        const size_t at = ifd + 2 + 12 * i;
        put(out, at, e.tag, 2, spec.little);
        put(out, at + 2, e.type, 2, spec.little);
        put(out, at + 4, uint32_t(e.values.size()), 4, spec.little);
        std::vector<uint32_t> values = e.values;
        if (e.tag == 273)
            for (uint32_t& v : values) v += pixel_offset;
        // Up to four bytes sit in the entry itself, packed from its first byte in either byte
        // order; longer arrays are appended and the entry holds their offset.
        if (values.size() * width <= 4) {
            for (size_t k = 0; k < values.size(); ++k) put(out, at + 8 + k * width, values[k], int(width), spec.little);
        } else {
            const size_t where = out.size();
            out.resize(where + values.size() * width);
            for (size_t k = 0; k < values.size(); ++k) put(out, where + k * width, values[k], int(width), spec.little);
            put(out, at + 8, uint32_t(where), 4, spec.little);
        }
    }
    return out + spec.pixels;
}

}  // namespace convtest
