// lineorder's sort over the offsets of the lines in the one input buffer, and its output.
#include "buildtools/line_sort.hpp"

#include <algorithm>
#include <cstring>

namespace buildtools {

namespace {

// The end of the line that begins at `start`: its newline, or the end of the text.
size_t line_end(std::string_view text, size_t start)
{
    const void* nl = std::memchr(text.data() + start, '\n', text.size() - start);
    return nl ? size_t(static_cast<const char*>(nl) - text.data()) : text.size();
}

// Where the line after the one that ends at `end` begins (the end of the text after the last).
size_t next_line(std::string_view text, size_t end) { return std::min(end + 1, text.size()); }

// Calls fn(start, end) for every line in input order.
template <class Fn>
void each_line(std::string_view text, Fn fn)
{
    for (size_t start = 0; start < text.size();) {
        const size_t end = line_end(text, start);
        fn(start, end);
        start = next_line(text, end);
    }
}

// The pile of a keyed line by the first two bytes of its key, in their order: 257 values a byte,
// 0 for a key that has ended (after its newline, or a one-byte last line without one), so that
// the bytes of the next line never choose it.
constexpr size_t kPiles = 257 * 257;
size_t pile(std::string_view text, size_t offset, uint32_t start)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t i = start + offset;
    const size_t two = i + 1 < text.size() && p[i] != '\n' ? p[i + 1] + 1u : 0;
    return (p[i] + 1u) * 257 + two;
}

}  // namespace

bool cmp(std::string_view text, size_t offset, uint32_t a, uint32_t b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = a + offset, j = b + offset;; ++i, ++j) {
        const int ca = i < size ? p[i] : -1;  // -1: the text has ended, below every byte
        const int cb = j < size ? p[j] : -1;
        if (ca != cb) return ca < cb;
        if (ca < 0 || ca == '\n') return a < b;  // both keys ended together
    }
}

std::vector<uint32_t> sort(std::string_view text, size_t offset, size_t piles_from)
{
    size_t keyed = 0;
    each_line(text, [&](size_t start, size_t end) { keyed += has_key(start, end, offset, text.size()); });
    std::vector<uint32_t> lines;
    lines.reserve(keyed);
    each_line(text, [&](size_t start, size_t end) {
        if (has_key(start, end, offset, text.size())) lines.push_back(uint32_t(start));
    });
    const auto less = [&](uint32_t a, uint32_t b) { return cmp(text, offset, a, b); };
    if (lines.size() < piles_from) {
        std::sort(lines.begin(), lines.end(), less);
        return lines;
    }
    // Many are first dealt out in place into piles by the first two bytes of their keys, in key
    // order; each pile is then sorted on its own, over few enough lines that their texts stay in
    // the cache.
    std::vector<size_t> first(kPiles + 1, 0);  // where each pile begins; the last: the end
    for (uint32_t start : lines) ++first[pile(text, offset, start) + 1];
    for (size_t b = 1; b <= kPiles; ++b) first[b] += first[b - 1];
    std::vector<size_t> next(first.begin(), first.end() - 1);  // each pile's first line not yet in place
    for (size_t b = 0; b < kPiles; ++b)
        while (next[b] < first[b + 1]) {
            const size_t to = pile(text, offset, lines[next[b]]);
            if (to == b)
                ++next[b];
            else
                std::swap(lines[next[b]], lines[next[to]++]);
        }
    for (size_t b = 0; b < kPiles; ++b)
        std::sort(lines.begin() + long(first[b]), lines.begin() + long(first[b + 1]), less);
    return lines;
}

void write_sorted(std::string_view text, size_t offset, const std::vector<uint32_t>& sorted,
                  const std::function<void(std::string_view)>& put)
{
    const bool open_end = !text.empty() && text.back() != '\n';
    // text[from, to) whole; the open last line gets its newline unless it is the last written.
    const auto piece = [&](size_t from, size_t to, bool last) {
        if (from == to) return;
        put(text.substr(from, to - from));
        if (open_end && to == text.size() && !last) put("\n");
    };
    // First the lines without a key, each run of them at once, then the sorted ones.
    size_t run = 0;
    each_line(text, [&](size_t start, size_t end) {
        if (!has_key(start, end, offset, text.size())) return;
        piece(run, start, false);
        run = next_line(text, end);
    });
    piece(run, text.size(), sorted.empty());
    for (size_t i = 0; i < sorted.size(); ++i)
        piece(sorted[i], next_line(text, line_end(text, sorted[i])), i + 1 == sorted.size());
}

}  // namespace buildtools
