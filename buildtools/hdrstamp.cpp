// hdrstamp: patches and dumps the registration block of an Orrin ROM image (title, initial code,
// version) in either byte order, and prints the image's CRC-16.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "buildtools/byte_order.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/rom_crc.hpp"
#include "common/whole_input.hpp"

namespace {

constexpr off_t kBlockOffset = 0x20;
constexpr size_t kBlockSize = 32;
constexpr size_t kTitle = 0x00, kTitleSize = 20;   // offsets inside the block
constexpr size_t kReserved = 0x14, kReservedSize = 7;
constexpr size_t kInitCode = 0x1B;
constexpr size_t kVersion = 0x1F;

struct Args {
    bool crc = false, dump = false, patch = false, big = false, little = false;
    bool title = false, initcode = false, version = false;
    std::string title_value, initcode_value, version_value;
    std::string file;
};

bool is_alpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_alnum(unsigned char c) { return is_alpha(c) || is_digit(c); }
bool is_punct(unsigned char c) { return c > 0x20 && c < 0x7F && !is_alnum(c); }
bool isodigit(unsigned char c) { return c >= '0' && c <= '7'; }
bool is_xdigit(unsigned char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int xvalue(unsigned char c) { return is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

void strupr(std::string& s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

void helpmesg()
{
    std::printf("Usage:\n\thdrstamp [options] [filename]\n\nOption:\n\t-h\thelp message\n\t-b\tbig endian\n"
                "\t-l\tlittle endian\n\t-t\ttitle patch\n\t-i\tinitial code patch\n\t-v\tversion patch\n"
                "\t-d\tregistration data dump\n\t-c\tCRC calculation\n\t-p\tregistration data patch\n\n");
}

int error(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "\aError: %s\n", text.c_str());
    return 1;
}

void unrecognized(const char* word)
{
    std::fprintf(stderr, "\aWarning: \"%s\" option is unrecognized.\n", word);
}

// The value of -t, -i or -v: the rest of the word, or the next word before the file name.
// False when no word is left for it.
bool get_patch_data(int argc, char** argv, int& i, bool already, bool& flag, std::string& value)
{
    const char* word = argv[i];
    std::string v;
    if (word[2]) {
        v = word + 2;
    } else {
        if (i + 1 >= argc - 1) return false;
        v = argv[++i];
    }
    if (already) {
        unrecognized(word);
        return true;
    }
    flag = true;
    value = v;
    return true;
}

// Reads the options before the last word; returns false after the error message on a bad line.
bool parse_arg(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc - 1; ++i) {
        const char* w = argv[i];
        bool* whole = nullptr;
        if (!std::strcmp(w, "-c")) whole = &a.crc;
        else if (!std::strcmp(w, "-d")) whole = &a.dump;
        else if (!std::strcmp(w, "-p")) whole = &a.patch;
        else if (!std::strcmp(w, "-b")) whole = &a.big;
        else if (!std::strcmp(w, "-l")) whole = &a.little;
        if (whole) {
            if (*whole) unrecognized(w);
            *whole = true;
            continue;
        }
        bool* flag = nullptr;
        std::string* value = nullptr;
        if (!std::strncmp(w, "-t", 2)) flag = &a.title, value = &a.title_value;
        else if (!std::strncmp(w, "-i", 2)) flag = &a.initcode, value = &a.initcode_value;
        else if (!std::strncmp(w, "-v", 2)) flag = &a.version, value = &a.version_value;
        if (flag) {
            if (!get_patch_data(argc, argv, i, *flag, *flag, *value)) {
                error(std::string("No value for option ") + w);
                return false;
            }
            a.patch = true;
            continue;
        }
        unrecognized(w);
    }
    a.file = argv[argc - 1];
    return true;
}

// Initial code and version from a file name of the form U, code(4), version(1), any(1), ".SRB".
void getcode(Args& a)
{
    if (a.file.size() < 11) return;
    std::string tail = a.file.substr(a.file.size() - 11);
    strupr(tail);
    if (tail[0] != 'U' || tail.compare(7, 4, ".SRB") != 0) return;
    if (!a.initcode) a.initcode_value = tail.substr(1, 4);
    if (!a.version) a.version_value = tail.substr(5, 1);
    a.initcode = a.version = true;
}

// Backslash escapes: \\, \x with one or two hex digits, one to three octal digits; a backslash
// before anything else is dropped. The value ends at a zero byte, as a C string would.
std::string trans_str(const std::string& in)
{
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = in[i];
        if (c != '\\') {
            out += char(c);
            ++i;
            continue;
        }
        ++i;
        if (i >= in.size()) break;
        unsigned char n = in[i];
        if (n == '\\') {
            out += '\\';
            ++i;
        } else if (n == 'x') {
            ++i;
            int v = 0, digits = 0;
            while (digits < 2 && i < in.size() && is_xdigit(in[i])) {
                v = v * 16 + xvalue(in[i]);
                ++i;
                ++digits;
            }
            if (digits) out += char(v);
        } else if (isodigit(n)) {
            int v = 0, digits = 0;
            while (digits < 3 && i < in.size() && isodigit(in[i])) {
                v = v * 8 + (in[i] - '0');
                ++i;
                ++digits;
            }
            out += char(v & 0xFF);
        }
    }
    std::string::size_type zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return out;
}

// 1 big-endian, 0 little-endian, -1 undecidable.
int getendian(const Args& a)
{
    if (a.big && !a.little) return 1;
    if (a.little && !a.big) return 0;
    char last = a.file.empty() ? '\0' : a.file.back();
    if (last == 'B' || last == 'b') return 1;
    if (last == 'L' || last == 'l') return 0;
    return -1;
}

void check_modify_title(std::string& title)
{
    bool bad = false;
    for (char& ch : title) {
        unsigned char c = ch;
        if (is_alnum(c) || is_punct(c) || c == ' ' || (c >= 161 && c <= 222)) continue;
        ch = '?';
        bad = true;
    }
    if (bad) std::fprintf(stderr, "\aWarning: Invalid game name\n");
}

void check_modify_initcode(std::string& code)
{
    strupr(code);
    code.resize(4, '\0');
    bool bad = false;
    if (!is_alpha(code[0])) code[0] = 'N', bad = true;
    if (!is_alnum(code[1])) code[1] = 'A', bad = true;
    if (!is_alnum(code[2])) code[2] = 'A', bad = true;
    if (!is_alpha(code[3])) code[3] = 'A', bad = true;
    if (bad) std::fprintf(stderr, "\aWarning: Invalid intial code\n");
}

uint8_t version_value(const std::string& v)
{
    unsigned char c = v.empty() ? '\0' : v[0];
    if (is_digit(c)) return uint8_t(c - '0');
    if (is_alpha(c)) return uint8_t((c | 0x20) - 'a' + 10);
    std::fprintf(stderr, "\aWarning: Invalid version number\n");
    return 0;
}

// Reads the block in the console's byte order; false when the image is too short or unreadable.
bool read_block(int fd, bool little, uint8_t* block)
{
    ssize_t n = ::pread(fd, block, kBlockSize, kBlockOffset);
    if (n != ssize_t(kBlockSize)) return false;
    if (little) buildtools::swap_pairs(block, kBlockSize);
    return true;
}

int hdrstamp_patch(int fd, bool little, const Args& a)
{
    uint8_t block[kBlockSize];
    if (!read_block(fd, little, block)) return error("Image is shorter than its registration block");
    std::memset(block + kReserved, 0, kReservedSize);
    if (a.title) {
        std::string t = a.title_value;
        check_modify_title(t);
        std::memset(block + kTitle, ' ', kTitleSize);
        std::memcpy(block + kTitle, t.data(), std::min(t.size(), kTitleSize));
    }
    if (a.initcode) {
        std::string code = a.initcode_value;
        check_modify_initcode(code);
        std::memcpy(block + kInitCode, code.data(), 4);
    }
    if (a.version) block[kVersion] = version_value(a.version_value);
    if (little) buildtools::swap_pairs(block, kBlockSize);
    // The patch is on the disk before it is reported, so that a power cut cannot take it back; a
    // file system that cannot flush a file (EINVAL) writes it through anyway.
    if (::pwrite(fd, block, kBlockSize, kBlockOffset) != ssize_t(kBlockSize) ||
        (::fsync(fd) != 0 && errno != EINVAL))
        return error(std::string("Cannot write ") + a.file + ": " + std::strerror(errno));
    return 0;
}

void dump(const uint8_t* block)
{
    std::printf("ROM ADDR");
    for (int i = 0; i < 16; ++i) std::printf(" +%x", i);
    for (int row = 0; row < 2; ++row) {
        std::printf("\n%08lx", 0x20ul + 0x10ul * unsigned(row));
        for (int i = 0; i < 16; ++i) std::printf(" %02x", block[row * 16 + i]);
    }
}

int hdrstamp_dump(int fd, bool little)
{
    uint8_t block[kBlockSize];
    if (!read_block(fd, little, block)) return error("Image is shorter than its registration block");
    dump(block);
    // The fields print as C strings would, up to a zero byte.
    int title_len = int(strnlen(reinterpret_cast<const char*>(block + kTitle), kTitleSize));
    int code_len = int(strnlen(reinterpret_cast<const char*>(block + kInitCode), 4));
    std::printf("\n\nGame Title:   %.*s\nInitial Code: %.*s\nVersion:      %x\n\n", title_len,
                reinterpret_cast<const char*>(block + kTitle), code_len,
                reinterpret_cast<const char*>(block + kInitCode), unsigned(block[kVersion]));
    return 0;
}

int hdrstamp_crc(int fd, bool little, const std::string& file)
{
    uint16_t crc = 0;
    if (::lseek(fd, 0, SEEK_SET) < 0 || !buildtools::rom_crc_fd(fd, little, crc))
        return error("Cannot read " + file + ": " + std::strerror(errno));
    std::printf("CRC = 0x%04x\n", crc);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc - 1 < 2) {
        helpmesg();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "-?")) {
            helpmesg();
            return 0;
        }
    }
    std::printf("Orrin Master Data Utility  Version 1.02\n\n");
    Args a;
    if (!parse_arg(argc, argv, a)) return 1;
    if (a.patch) getcode(a);
    a.title_value = trans_str(a.title_value);
    a.initcode_value = trans_str(a.initcode_value);
    a.version_value = trans_str(a.version_value);

    // Only a regular file is an image: a device such as /dev/full would feed the CRC for ever.
    // The file checked is the file patched: one descriptor for both, never the name again.
    InputResult opened;
    const int fd = open_input(a.file.c_str(), opened, a.patch);
    if (fd < 0) {
        if (opened.status == InputStatus::cannot_open && opened.error == ENOENT) return error("No input file");
        return error(a.file + ": " + opened.cause());
    }
    // The check sum reads the whole image: no larger than the console's ROM, refused before any
    // patch is made. The patch and the dump touch the 32-byte block only, of any image.
    struct stat st;
    if (a.crc && ::fstat(fd, &st) == 0 && uint64_t(st.st_size) > buildtools::kMaxInputSize) {
        ::close(fd);
        return error(a.file + ": Larger than " + std::to_string(buildtools::kMaxInputSize) + " bytes");
    }
    int endian = getendian(a);
    if (endian < 0) {
        ::close(fd);
        return error("Unknown endianness");
    }
    bool little = endian == 0;
    std::printf("%s-endian\n\n", little ? "little" : "big");

    int status = 0;
    if (a.patch) status = hdrstamp_patch(fd, little, a);
    if (!status && a.dump) status = hdrstamp_dump(fd, little);
    if (!status && a.crc) status = hdrstamp_crc(fd, little, a.file);
    ::close(fd);
    return status;
}
