// imgcopy: stands in for the workstation's outside image converter "imgcopy". It reads
// an SGI image (verbatim or run-length encoded, 8 bits a channel, 1 to 4 channels) and
// writes the part that planetoraw keeps of it, the top-left 256 x 256 at most, as the
// uncompressed 3-channel 8-bit SGI file that planetoraw reads:
//     imgcopy -fsgi -Crgb -cbl <input> <output>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/replace_file.hpp"
#include "common/whole_input.hpp"
#include "converters/out_file.hpp"
#include "converters/sgi_copy.hpp"
#include "editor/files/file_io.hpp"

namespace {

[[noreturn]] void usage()
{
    std::fputs("usage: imgcopy -fsgi -Crgb [-c<mode>] <input> <output>\n", stderr);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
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
    const char* inname = paths[0];

    std::FILE* fp = fopen_input_or_say(inname);
    if (!fp) return 1;
    SgiCopy in;
    const bool read = sgi_copy_read(fp, in);
    std::fclose(fp);
    if (!read) {
        if (in.system_error)
            std::fprintf(stderr, "%s: %s\n", inname, in.error.c_str());
        else
            std::fprintf(stderr, "imgcopy: %s: %s\n", inname, in.error.c_str());
        return 1;
    }

    OutFile out;
    if (!out.open(paths[1])) {
        out.say_failure("imgcopy");
        return 1;
    }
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
    for (const std::vector<unsigned char>& plane : in.planes) ok = ok && out.write(plane.data(), plane.size());
    if (!ok || !out.commit()) {
        out.say_failure("imgcopy");
        return 1;
    }
    return 0;
}
