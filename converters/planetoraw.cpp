// planetoraw: turns an SGI picture into the 256x256 raw RGB work image. The outside
// converter "imgcopy" first writes it as an uncompressed 3-channel 8-bit SGI file into
// a temporary file, which is read here and removed.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/child_runner.hpp"
#include "common/replace_file.hpp"
#include "common/whole_input.hpp"
#include "converters/out_file.hpp"

namespace {

constexpr int kSide = 256;

unsigned char r_data[kSide * kSide];  // output planes, black where the picture does not reach
unsigned char g_data[kSide * kSide];
unsigned char b_data[kSide * kSide];

int fail_read(const char* path, std::FILE* fp)
{
    if (fp && std::ferror(fp))
        std::perror(path);
    else
        std::fprintf(stderr, "%s: unexpected end of file\n", path);
    return 1;
}

int read_sgi(const char* sgipath, OutFile& out)
{
    std::FILE* fp = fopen_input_or_say(sgipath);
    if (!fp) return 1;
    unsigned char head[512];
    if (std::fread(head, 1, sizeof head, fp) != sizeof head) {
        const int rc = fail_read(sgipath, fp);
        std::fclose(fp);
        return rc;
    }
    const int magic = head[0] << 8 | head[1];
    const int zsize = head[10] << 8 | head[11];
    if (magic != 474 || head[2] != 0 || head[3] != 1 || zsize < 3) {
        std::fprintf(stderr, "%s: not an uncompressed 8-bit RGB SGI file\n", sgipath);
        std::fclose(fp);
        return 1;
    }
    const uint32_t w = head[6] << 8 | head[7];
    const uint32_t h = head[8] << 8 | head[9];
    const uint32_t cols = std::min<uint32_t>(w, kSide);
    unsigned char* planes[3] = {r_data, g_data, b_data};
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t k = 0; k < h; ++k) {
            // Stored bottom row first; of a taller picture only the top 256 rows stay.
            const uint32_t row = h - 1 - k;
            if (row >= kSide) continue;
            const uint64_t offset = 512 + (uint64_t(c) * h + k) * w;
            // Each row is read from its own place, so rows wider than 256 stay aligned.
            if (fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0 ||
                std::fread(planes[c] + row * kSide, 1, cols, fp) != cols) {
                const int rc = fail_read(sgipath, fp);
                std::fclose(fp);
                return rc;
            }
        }
    // The last byte of the blue plane must be there too, or the file is short.
    if (w && h) {
        unsigned char last;
        if (fseeko(fp, static_cast<off_t>(512 + uint64_t(3) * h * w - 1), SEEK_SET) != 0 || std::fread(&last, 1, 1, fp) != 1) {
            const int rc = fail_read(sgipath, fp);
            std::fclose(fp);
            return rc;
        }
    }
    std::fclose(fp);

    std::vector<unsigned char> rgb(3 * kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        rgb[3 * i] = r_data[i];
        rgb[3 * i + 1] = g_data[i];
        rgb[3 * i + 2] = b_data[i];
    }
    if (!out.write(rgb.data(), rgb.size()) || !out.commit()) {
        out.say_failure("planetoraw");
        return 1;
    }
    return 0;
}

// Runs imgcopy by name from PATH with an argument vector; its status is not looked at. An end
// of planetoraw meanwhile ends it first, so that it does not write the SGI copy again.
bool run_imgcopy(const char* input, const char* temp)
{
    const char* args[] = {"imgcopy", "-fsgi", "-Crgb", "-cbl", input, temp, nullptr};
    int status;
    if (const int err = run_child(args, status); err != 0) {
        std::fprintf(stderr, "imgcopy: %s\n", std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT, HUP or QUIT that ends the run takes the SGI copy and an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 3) {
        std::fprintf(stderr, "%s <SGI FILE> <RGB FILE>\n", argv[0]);
        return 1;
    }
    // The picture and the output are looked at first, so that a directory or a device is named
    // as such rather than as a converted file that did not come.
    std::FILE* picture = fopen_input_or_say(argv[1]);
    if (!picture) return 1;
    std::fclose(picture);
    OutFile out;
    if (!out.open(argv[2])) {
        out.say_failure("planetoraw");
        return 1;
    }
    const char* dir = std::getenv("TMPDIR");
    const std::string name = std::string(dir && *dir ? dir : "/tmp") + "/planetorawXXXXXX";
    PendingTemporary temp;
    const int fd = temp.make_file(name.c_str());
    if (fd < 0) {
        std::perror(name.c_str());
        return 1;
    }
    close(fd);
    int rc = run_imgcopy(argv[1], temp.path()) ? read_sgi(temp.path(), out) : 1;
    if (!temp.remove() && rc == 0) {
        std::perror(temp.path());
        rc = 1;
    }
    return rc;
}
