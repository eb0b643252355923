// A file's bytes as the harnesses' plain readings of files take them, and the text of a file a
// program wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace fuzz {

// A file's bytes with its end: at() gives -1 past it.
struct Bytes {
    const uint8_t* data;
    uint64_t size;
    int at(uint64_t i) const { return i < size ? data[i] : -1; }
    // A missing byte reads as 0, as the readers' number readers take it.
    unsigned byte0(uint64_t i) const { return i < size ? data[i] : 0; }
    unsigned be16(uint64_t i) const { return byte0(i) << 8 | byte0(i + 1); }
    unsigned le16(uint64_t i) const { return byte0(i + 1) << 8 | byte0(i); }
    uint32_t be32(uint64_t i) const { return uint32_t(be16(i)) << 16 | be16(i + 2); }
    uint32_t le32(uint64_t i) const { return uint32_t(le16(i + 2)) << 16 | le16(i); }
};

inline Bytes bytes_of(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The whole file at `path` ("" when it cannot be read); with `exists`, whether it could be opened.
inline std::string file_text(const std::string& path, bool* exists = nullptr) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (exists) *exists = f != nullptr;
    if (!f) return text;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

}  // namespace fuzz
