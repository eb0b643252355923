// lineorder: sorts the lines of standard input by their text from a given column on
// ("+column", counted from 1) and writes them to standard output.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "buildtools/buildtools_state.hpp"
#include "buildtools/file_io.hpp"

size_t buildtools::offset = 0;

namespace {

using buildtools::offset;

// The lines are kept as the offsets of their starts in the input, four bytes a line.
static_assert(buildtools::kMaxInputSize <= UINT32_MAX);

// The whole input; a line runs from its start to its newline, or to the end of the input.
std::string_view text;

// The end of the line that begins at `start`: its newline, or the end of the input.
size_t line_end(size_t start)
{
    size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    return end;
}

// Where the line after the one that ends at `end` begins (the end of the input after the last).
size_t next_line(size_t end) { return std::min(end + 1, text.size()); }

// Calls fn(start, end) for every line in input order.
template <class Fn>
void each_line(Fn fn)
{
    for (size_t start = 0; start < text.size();) {
        const size_t end = line_end(start);
        fn(start, end);
        start = next_line(end);
    }
}

// A line longer than the column has a key; a shorter one compares as empty text.
bool has_key(size_t start, size_t end) { return end - start > offset; }

// Byte-wise comparison (unsigned) of the keys of the lines that begin at a and b, each the text
// from the column on up to the line's newline; lines with equal keys keep their input order.
// Only lines that have a key are compared.
bool cmp(uint32_t a, uint32_t b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = a + offset, j = b + offset;; ++i, ++j) {
        const int ca = i < size && p[i] != '\n' ? p[i] : -1;  // -1: the key has ended
        const int cb = j < size && p[j] != '\n' ? p[j] : -1;
        if (ca != cb) return ca < cb;
        if (ca < 0) return a < b;
    }
}

// The pile of a line by the first two bytes of its key, in their order: 257 values a byte, 0 for
// a key that has ended.
constexpr size_t kPiles = 257 * 257;
size_t pile(uint32_t start)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t i = start + offset, size = text.size();
    const size_t one = p[i] + 1u;  // a line that is sorted has a key
    const size_t two = i + 1 < size && p[i + 1] != '\n' ? p[i + 1] + 1u : 0;
    return one * 257 + two;
}

// The starts of the lines that have a key, sorted. Those without one sort first, in input order:
// they need no place in the sort.
std::vector<uint32_t> sort()
{
    size_t keyed = 0;
    each_line([&](size_t start, size_t end) { keyed += has_key(start, end); });
    std::vector<uint32_t> lines;
    lines.reserve(keyed);
    each_line([&](size_t start, size_t end) {
        if (has_key(start, end)) lines.push_back(uint32_t(start));
    });
    // The lines are first dealt out in place into piles by the first two bytes of their keys, in
    // key order; each pile is then sorted on its own, over few enough lines that their texts stay
    // in the cache.
    std::vector<size_t> first(kPiles + 1, 0);  // where each pile begins; the last: the end
    for (uint32_t start : lines) ++first[pile(start) + 1];
    for (size_t b = 1; b <= kPiles; ++b) first[b] += first[b - 1];
    std::vector<size_t> next(first.begin(), first.end() - 1);  // each pile's first line not yet in place
    for (size_t b = 0; b < kPiles; ++b)
        while (next[b] < first[b + 1]) {
            const size_t to = pile(lines[next[b]]);
            if (to == b)
                ++next[b];
            else
                std::swap(lines[next[b]], lines[next[to]++]);
        }
    for (size_t b = 0; b < kPiles; ++b)
        std::sort(lines.begin() + long(first[b]), lines.begin() + long(first[b + 1]), cmp);
    return lines;
}

// Writes text[from, to) and, when it does not end with a newline (a last line without one), one
// after it, so that it cannot run into the next line.
void put(size_t from, size_t to)
{
    if (from == to) return;
    std::fwrite(text.data() + from, 1, to - from, stdout);
    if (text[to - 1] != '\n') std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '+') continue;
        char* end = nullptr;
        errno = 0;
        long column = std::strtol(argv[i] + 1, &end, 10);
        if (end == argv[i] + 1 || *end || errno == ERANGE) {
            std::fprintf(stderr, "lineorder: \"%s\" is not a column number\n", argv[i]);
            return 1;
        }
        // A column of 0 or less means the whole line.
        offset = column > 1 ? size_t(column - 1) : 0;
    }
    // Standard input is most often a pipe; it is read whole (a directory refused, an endless
    // stream cut off at the bound) before anything is written.
    std::vector<uint8_t> input;
    InputResult r = read_whole_stream(0, input, buildtools::kMaxInputSize);
    if (!r) {
        std::fprintf(stderr, "lineorder: standard input: %s\n", r.cause().c_str());
        return 1;
    }
    text = std::string_view(reinterpret_cast<const char*>(input.data()), input.size());
    const std::vector<uint32_t> lines = sort();
    // First the lines without a key, each run of them at once, then the sorted ones.
    size_t run = 0;
    each_line([&](size_t start, size_t end) {
        if (!has_key(start, end)) return;
        put(run, start);
        run = next_line(end);
    });
    put(run, text.size());
    for (uint32_t start : lines) put(start, next_line(line_end(start)));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "lineorder: cannot write standard output\n");
        return 1;
    }
    return 0;
}
