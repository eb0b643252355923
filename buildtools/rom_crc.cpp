// CRC-16 of ROM images: the table-driven loop and a carry-less-multiply folding path beside it.
#include "buildtools/rom_crc.hpp"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace buildtools {

namespace {

constexpr uint32_t kPoly = 0x11021;

constexpr std::array<uint16_t, 256> make_table()
{
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint32_t c = i << 8;
        for (int b = 0; b < 8; ++b) c = (c & 0x8000) ? ((c << 1) ^ kPoly) : (c << 1);
        t[i] = uint16_t(c);
    }
    return t;
}

constexpr std::array<uint16_t, 256> kTable = make_table();

inline uint16_t feed(uint16_t crc, uint8_t b) { return uint16_t((crc << 8) ^ kTable[(crc >> 8) ^ b]); }

#if defined(__x86_64__)
// x^n mod P, the folding constants.
constexpr uint64_t xpow_mod(unsigned n)
{
    uint32_t r = 1;
    for (unsigned i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x10000) r ^= kPoly;
    }
    return r;
}

// Folds the 128-bit remainder `x` over `dist` bits: hi*x^(dist+64) + lo*x^dist, mod P up to congruence.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00));
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load_block(const uint8_t* q, __m128i order)
{
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), order);
}

__attribute__((target("pclmul,sse4.1"))) uint16_t fold_blocks(uint16_t crc, const uint8_t* p, size_t n,
                                                              bool swapped)
{
    // Loads 16 bytes as a polynomial of degree < 128, the first byte's top bit highest.
    const __m128i order = swapped
        ? _mm_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1)
        : _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m128i k512 = _mm_set_epi64x(int64_t(xpow_mod(512 + 64)), int64_t(xpow_mod(512)));
    const __m128i k384 = _mm_set_epi64x(int64_t(xpow_mod(384 + 64)), int64_t(xpow_mod(384)));
    const __m128i k256 = _mm_set_epi64x(int64_t(xpow_mod(256 + 64)), int64_t(xpow_mod(256)));
    const __m128i k128 = _mm_set_epi64x(int64_t(xpow_mod(128 + 64)), int64_t(xpow_mod(128)));

    __m128i x0 = load_block(p, order), x1 = load_block(p + 16, order), x2 = load_block(p + 32, order), x3 = load_block(p + 48, order);
    // A start value acts like its two bytes added to the first two message bytes.
    x0 = _mm_xor_si128(x0, _mm_set_epi64x(int64_t(uint64_t(crc) << 48), 0));
    for (size_t off = 64; off < n; off += 64) {
        x0 = _mm_xor_si128(fold(x0, k512), load_block(p + off, order));
        x1 = _mm_xor_si128(fold(x1, k512), load_block(p + off + 16, order));
        x2 = _mm_xor_si128(fold(x2, k512), load_block(p + off + 32, order));
        x3 = _mm_xor_si128(fold(x3, k512), load_block(p + off + 48, order));
    }
    __m128i x = _mm_xor_si128(_mm_xor_si128(fold(x0, k384), fold(x1, k256)), _mm_xor_si128(fold(x2, k128), x3));

    // The remainder is congruent to the message, so its CRC is the message's.
    uint8_t bytes[16];
    uint64_t hi = uint64_t(_mm_extract_epi64(x, 1)), lo = uint64_t(_mm_extract_epi64(x, 0));
    for (int i = 0; i < 8; ++i) {
        bytes[i] = uint8_t(hi >> (56 - 8 * i));
        bytes[8 + i] = uint8_t(lo >> (56 - 8 * i));
    }
    uint16_t c = 0;
    for (uint8_t b : bytes) c = feed(c, b);
    return c;
}

bool have_clmul()
{
    static const bool yes = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return yes;
}
#endif

}  // namespace

const uint16_t* crc_table() { return kTable.data(); }

uint16_t getcrc(uint16_t crc, const uint8_t* p, size_t n, bool swapped)
{
    if (swapped) {
        for (size_t i = 0; i + 1 < n; i += 2) {
            crc = feed(crc, p[i + 1]);
            crc = feed(crc, p[i]);
        }
        return crc;
    }
    for (size_t i = 0; i < n; ++i) crc = feed(crc, p[i]);
    return crc;
}

uint16_t rom_crc_update(uint16_t crc, const uint8_t* p, size_t n, bool swapped)
{
    if (swapped) n &= ~size_t(1);
#if defined(__x86_64__)
    if (n >= 64 && have_clmul()) {
        size_t body = n & ~size_t(63);
        crc = fold_blocks(crc, p, body, swapped);
        p += body;
        n -= body;
    }
#endif
    return getcrc(crc, p, n, swapped);
}

bool rom_crc_fd(int fd, bool swapped, uint16_t& crc)
{
    // A regular file is read through a mapping, which saves copying the image.
    struct stat st;
    off_t pos = ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && pos >= 0 && st.st_size > pos &&
        uint64_t(st.st_size) <= SIZE_MAX) {
        size_t len = size_t(st.st_size);
        void* map = ::mmap(nullptr, len, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            ::madvise(map, len, MADV_SEQUENTIAL);
            crc = rom_crc_update(0, static_cast<const uint8_t*>(map) + pos, len - size_t(pos), swapped);
            ::munmap(map, len);
            return true;
        }
    }
    // Whole buffers, so that a swapped pair never straddles two reads.
    std::vector<uint8_t> buf(1 << 20);
    crc = 0;
    for (;;) {
        size_t have = 0;
        while (have < buf.size()) {
            ssize_t n = ::read(fd, buf.data() + have, buf.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0) break;
            have += size_t(n);
        }
        crc = rom_crc_update(crc, buf.data(), have, swapped);
        if (have < buf.size()) return true;
    }
}

}  // namespace buildtools
