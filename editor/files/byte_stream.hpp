// Sequential big-endian writing into and reading from a byte buffer, for the backup layouts.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct ByteWriter {
    std::vector<uint8_t> out;
    void reserve(size_t n) { out.reserve(n); }
    // Room for n more bytes at the end, to be filled through the pointer.
    uint8_t* grab(size_t n) {
        size_t at = out.size();
        out.resize(at + n);
        return out.data() + at;
    }
    void u8(unsigned v) { out.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) { u8(v >> 8); u8(v); }
    void u32(uint32_t v) { u16(v >> 16); u16(v & 0xffff); }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    const uint8_t* data() const { return out.data(); }
    size_t size() const { return out.size(); }
};

// Reads never run past the end: `ok` turns false and zeros come back instead.
struct ByteReader {
    const uint8_t* p;
    size_t size;
    size_t at = 0;
    bool ok = true;
    ByteReader(const uint8_t* data, size_t n) : p(data), size(n) {}
    size_t left() const { return size - at; }
    bool take(size_t n) {
        if (n > left()) {
            ok = false;
            at = size;
            return false;
        }
        return true;
    }
    unsigned u8() {
        if (!take(1)) return 0;
        return p[at++];
    }
    unsigned u16() { unsigned h = u8(); return h << 8 | u8(); }
    uint32_t u32() { uint32_t h = u16(); return h << 16 | u16(); }
    void bytes(void* dst, size_t n) {
        if (!take(n)) {
            std::memset(dst, 0, n);
            return;
        }
        std::memcpy(dst, p + at, n);
        at += n;
    }
    void skip(size_t n) {
        if (take(n)) at += n;
    }
    // The next n bytes in place, or (past the end) as many zeros.
    const uint8_t* view(size_t n) {
        if (!take(n)) {
            zeros.assign(n, 0);
            return zeros.data();
        }
        const uint8_t* v = p + at;
        at += n;
        return v;
    }

private:
    std::vector<uint8_t> zeros;
};
