// lineorder's sort: the lines of one text held in memory, ordered by their text from a column on,
// four bytes a line that has a sort key and none for a line shorter than the column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace buildtools {

// From this many keyed lines on, sort() first deals them into piles by the first two bytes of
// their keys; below it a plain sort costs less.
constexpr size_t kPilesFrom = 257 * 257 / 8;

// Whether the line text[start, end) (end at its newline or the end of the text) reaches the
// column at `offset`, its newline counted; a shorter line compares as empty text, before every
// keyed one.
inline bool has_key(size_t start, size_t end, size_t offset, size_t text_size)
{
    return end - start + (end < text_size) > offset;
}

// Byte-wise comparison (unsigned) of the keys of the keyed lines that begin at a and b: each the
// text from the column on through its newline (the newline is compared too), or to the end of the
// text for a last line without one. Equal keys keep their input order.
bool cmp(std::string_view text, size_t offset, uint32_t a, uint32_t b);

// The starts of the keyed lines, sorted by cmp; from `piles_from` of them on through the piles.
std::vector<uint32_t> sort(std::string_view text, size_t offset, size_t piles_from = kPilesFrom);

// Hands out the whole output: the lines without a key in input order, then the `sorted` ones,
// each whole. A last input line without a newline is written without one while it comes last,
// and with one elsewhere, so that it cannot run into the line after it.
void write_sorted(std::string_view text, size_t offset, const std::vector<uint32_t>& sorted,
                  const std::function<void(std::string_view)>& put);

}  // namespace buildtools
