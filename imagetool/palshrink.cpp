// palshrink: our small stand-in for the outside fixed-colour converter the image tool runs.
// Reduces a raw RGB work image to at most n colours besides the key colour, keeping every
// colour given with -c, and writes the result as a raw RGB image.
//   palshrink [-q] [-b x] -i input -o output -p n -u RRGGBB [-c RRGGBB]...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/replace_file.hpp"
#include "common/whole_input.hpp"
#include "imagetool/fixed_colours.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

using Rgb = FixedRgb;

bool parse_hex(const char* s, Rgb& c) {
    if (std::strlen(s) != 6) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s, &end, 16);
    if (*end) return false;
    c = {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
    return true;
}

int fail(const char* text) {
    std::fprintf(stderr, "palshrink: %s\n", text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    std::string in, out;
    int n = -1;
    Rgb key{0, 0, 0};
    std::vector<Rgb> fixed;
    for (int a = 1; a < argc; ++a) {
        const std::string w = argv[a];
        if (w == "-q") continue;
        if (a + 1 >= argc) return fail("option without a value");
        const char* v = argv[++a];
        Rgb c;
        if (w == "-i") in = v;
        else if (w == "-o") out = v;
        else if (w == "-b") continue;
        else if (w == "-p") n = std::atoi(v);
        else if (w == "-u" && parse_hex(v, c)) key = c;
        else if (w == "-c" && parse_hex(v, c)) fixed.push_back(c);
        else return fail("bad option");
    }
    if (in.empty() || out.empty() || n < 1) return fail("usage: palshrink -i in -o out -p n -u RRGGBB [-c RRGGBB]...");
    std::vector<uint8_t> img;
    const InputResult read = read_input_head(in.c_str(), img, kRawRgbBytes);
    if (!read) {
        std::fprintf(stderr, "palshrink: %s: %s\n", in.c_str(), read.cause().c_str());
        return 1;
    }
    if (img.size() != kRawRgbBytes) return fail("input too short");

    fixed_colour_reduce(img.data(), n, key, fixed);
    const ReplaceResult written = replace_file(out, img);
    if (!written) {
        say_directory_refusal(stderr, "palshrink", written, out);
        std::fprintf(stderr, "palshrink: %s: %s\n", out.c_str(), written.cause().c_str());
        return 1;
    }
    return 0;
}
