// The frame store of the animation viewer: numbered SGI frame files, read verbatim or
// run-length encoded, and the table that holds a small animation in memory.
#include "animtool/frames.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

FrameRecord image_table[kMaxFrames];
int on_memory = 0;

namespace {

// One byte of the file, or -1 at its end.
int next_byte(FILE* f) { return std::fgetc(f); }

// A big-endian 32-bit word, or -1 when the file ends first.
long fget32(FILE* f) {
    const long hi = fgetw(f);
    const long lo = hi < 0 ? -1 : fgetw(f);
    return lo < 0 ? -1 : (hi << 16) | lo;
}

void read_verbatim(FILE* f, FrameRecord* frame) {
    const int w = frame->width, h = frame->height;
    std::vector<uint8_t> line(static_cast<size_t>(w));
    // Channel 3 only with four channels; a file that ends early leaves the rest 0.
    const int planes = frame->channels == 4 ? 4 : 3;
    auto read_plane = [&](int c) {
        for (int s = 0; s < h; ++s) {
            const size_t got = std::fread(line.data(), 1, line.size(), f);
            uint8_t* row = frame->pixels + static_cast<size_t>(h - 1 - s) * w * 6;
            for (size_t x = 0; x < got; ++x) row[x * 6 + c] = line[x];
            if (got < line.size()) return false;
        }
        return true;
    };
    for (int c = 0; c < planes && read_plane(c); ++c) {
    }
    if (frame->channels != 4)
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) frame->pixels[i * 6 + 3] = 255;
}

void read_runs(FILE* f, FrameRecord* frame) {
    const int w = frame->width, h = frame->height;
    const int channels = std::min(frame->channels, 4);
    std::vector<long> offsets(static_cast<size_t>(h) * channels);
    for (long& o : offsets) o = fget32(f);
    // With four channels the first is the fourth byte and the others are red, green, blue.
    static const int four[4] = {3, 0, 1, 2};
    for (int c = 0; c < channels; ++c) {
        const int byte = channels == 4 ? four[c] : c;
        for (int s = 0; s < h; ++s) {
            uint8_t* row = frame->pixels + static_cast<size_t>(h - 1 - s) * w * 6;
            if (std::fseek(f, offsets[static_cast<size_t>(c) * h + s], SEEK_SET) != 0) continue;
            // A scanline ends at its width even when its runs go on.
            int x = 0;
            while (x < w) {
                const int count = next_byte(f);
                const int n = count & 0x7F;
                if (count < 0 || n == 0) break;  // the end of the scanline, or of the file
                if (count & 0x80) {
                    for (int i = 0; i < n && x < w; ++i, ++x) {
                        const int b = next_byte(f);
                        if (b < 0) break;
                        row[static_cast<size_t>(x) * 6 + byte] = static_cast<uint8_t>(b);
                    }
                } else {
                    const int b = next_byte(f);
                    if (b < 0) break;
                    for (int i = 0; i < n && x < w; ++i, ++x) row[static_cast<size_t>(x) * 6 + byte] = static_cast<uint8_t>(b);
                }
            }
        }
    }
}

}  // namespace

int fgetw(FILE* f) {
    const int hi = next_byte(f);
    const int lo = hi < 0 ? -1 : next_byte(f);
    return lo < 0 ? -1 : (hi << 8) | lo;
}

void frame_release(FrameRecord* frame) {
    if (!frame->borrowed) std::free(frame->pixels);
    frame->pixels = nullptr;
    frame->borrowed = false;
}

int readsgi(FILE* f, FrameRecord* frame) {
    frame_release(frame);
    frame->width = frame->height = frame->channels = 0;
    int head[6];
    for (int& word : head)
        if ((word = fgetw(f)) < 0) return 0;
    const int storage = head[1], w = head[3], h = head[4], z = head[5];
    const bool runs = (storage >> 8) == 1;
    // The smallest file of that size: the first plane of a verbatim frame, or the offset
    // table of a run-length one. A frame no file could hold is not allocated.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || w > kFrameMaxSide || h > kFrameMaxSide)
        return 0;
    const long long least = 512 + (runs ? 4LL * h * std::min(z, 4) : static_cast<long long>(w) * h);
    if (st.st_size < least || std::fseek(f, 512, SEEK_SET) != 0) return 0;

    frame->width = w;
    frame->height = h;
    frame->channels = z;
    const size_t bytes = static_cast<size_t>(w) * h * 6;
    if (bytes == 0) return 1;
    frame->pixels = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!frame->pixels) {
        std::fputs("readsgi(): memory Error\n", stdout);
        std::fflush(stdout);
        std::exit(1);
    }
    if (runs)
        read_runs(f, frame);
    else
        read_verbatim(f, frame);
    return 1;
}

std::string frame_file_name(const char* base, int n, int zeros) {
    return std::string(base) + "." + std::string(static_cast<size_t>(zeros), '0') + std::to_string(n);
}

int frame_load(const char* base, int k, FrameRecord* frame, int start) {
    if (on_memory) {
        if (k < 0 || k >= kMaxFrames || !image_table[k].pixels) return 0;
        frame_release(frame);
        frame->width = image_table[k].width;
        frame->height = image_table[k].height;
        frame->channels = image_table[k].channels;
        frame->pixels = image_table[k].pixels;
        frame->borrowed = true;
        return 1;
    }
    for (int zeros = 0; zeros <= 14; ++zeros) {
        std::string name = frame_file_name(base, k + start, zeros);
        if (FILE* f = std::fopen(name.c_str(), "rb")) {
            // A damaged frame counts as a missing one.
            const int got = readsgi(f, frame);
            std::fclose(f);
            if (got) return 1;
            break;
        }
    }
    if (k == 0) std::fputs("file name is wrong.\n", stdout);
    return 0;
}

void clear_image_table() {
    for (FrameRecord& r : image_table) {
        r.borrowed = false;
        frame_release(&r);
        r.width = r.height = r.channels = 0;
    }
    on_memory = 0;
}

int check_on_memory() { return on_memory; }

int check_frame_num(AnimState* state, int start) {
    // Working records only borrow table frames, so the old table can go at once.
    clear_image_table();
    std::fputs("Now checking file.\n", stdout);
    FrameRecord scratch;
    long long total = 0;
    int count = 0;
    for (int k = 0; k < kMaxFrames; ++k) {
        if (!frame_load(state->file_name, k, &scratch, start)) break;
        total += static_cast<long long>(scratch.width) * scratch.height * scratch.channels;
        ++count;
    }
    frame_release(&scratch);
    if (count == 0) return 0;
    std::printf("check end. used memory = %lld\n\n", total);
    if (total <= 1999999) {
        std::fputs("Now loading graphic data.\n", stdout);
        for (int k = 0; k < count; ++k)
            if (!frame_load(state->file_name, k, &image_table[k], start)) break;
        std::fputs("load end.\n\n", stdout);
        on_memory = 1;
    }
    std::fflush(stdout);
    return count;
}

namespace {
int red_shift = 0, green_shift = 8, blue_shift = 16;

int lowest_bit(unsigned long mask) {
    int n = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++n;
    }
    return n;
}
}  // namespace

void set_pixel_layout(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask) {
    red_shift = lowest_bit(red_mask);
    green_shift = lowest_bit(green_mask);
    blue_shift = lowest_bit(blue_mask);
}

uint32_t rgbtopix(const uint8_t* pixel) {
    return static_cast<uint32_t>(pixel[2]) << blue_shift |
           static_cast<uint32_t>(pixel[1]) << green_shift |
           static_cast<uint32_t>(pixel[0]) << red_shift;
}
