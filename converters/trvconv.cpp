// trvconv: the command-line colour reducer. Reads a 256x256 raw RGB image and writes
// its median-cut reduction as raw RGB, or in palette mode its palette-group result file.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"
#include "common/whole_input.hpp"
#include "converters/out_file.hpp"
#include "converters/quant/quant.hpp"

namespace {

constexpr int kSide = 256;
constexpr int kPixels = kSide * kSide;
constexpr size_t kRawSize = 3 * kPixels;
constexpr size_t kPathField = 64;  // room of a path field, its terminator included
constexpr int kMaxColours = 32768;  // a 15-bit image never holds more colours

const char* const kUsage[] = {
    "palshrink [option]\n",
    " option: -i 入力ファイル名\n",
    "         -o 出力ファイル名\n",
    "         -p 色数\n",
    "         -s 並べかえ, 0:明るい順, 1:色の差の激しい順\n",
    "         -l 明るさの平均値,  0,1 平均値, 2:(最大値＋最小値)÷２\n",
    "         -u rrggbb: ヌキ色の指定\n",
    "         -q QUIETモード\n",
    "         -z 0:通常 1:パレット対応モード\n",
    "         -h HELP表示(これです(^_^;)\n",
};

const char kOptionMessage[] = "オプションの指定が正しくない.\n";
const char kNumberMessage[] = "数字がきちんと指定されてない.\n";

// Command-line settings.
std::string inname;          // input raw RGB image
std::string outname;         // output file
int ncolors = 0;             // -p
int sortflag = 0;            // -s
int lightflag = 0;           // -l
int palmode = 0;             // -z
unsigned char keycolor[3];   // -u
bool keyflag = false;        // a key colour was given
bool quiet = false;          // -q, accepted without effect

std::vector<unsigned char> input;  // the raw RGB input, released after keymask

[[noreturn]] void usage()
{
    for (const char* line : kUsage) std::fputs(term_text(line), stdout);
    std::exit(1);
}

[[noreturn]] void fail(const char* message)
{
    std::fputs(term_text(message), stdout);
    std::exit(1);
}

[[noreturn]] void fail_path(const char* format, const std::string& path)
{
    std::printf(format, path.c_str());
    std::exit(1);
}

// Option codes, also what a value still awaited is for.
enum Code { NONE = 0, OPT_I, OPT_O, OPT_P, OPT_S, OPT_L, OPT_Z, OPT_U };

// Takes the rest of an option word as its value when it starts above the space;
// otherwise the option's code comes back and the value is awaited in the next word.
int getoptval(const char* rest, std::string* field, int code)
{
    if (static_cast<unsigned char>(rest[0]) > ' ') {
        *field = rest;
        return NONE;
    }
    return code;
}

int getnum(const std::string& text)
{
    long long v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') fail(kNumberMessage);
        v = v * 10 + (ch - '0');
        if (v > INT_MAX) fail(kNumberMessage);  // would not fit the setting
    }
    return static_cast<int>(v);
}

int hexdigit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Three pairs of hexadecimal digits; anything else would leave the colour half-read.
void getkey(const std::string& text)
{
    if (text.size() != 6) fail(kNumberMessage);
    for (int k = 0; k < 3; ++k) {
        const int hi = hexdigit(text[2 * k]), lo = hexdigit(text[2 * k + 1]);
        if (hi < 0 || lo < 0) fail(kNumberMessage);
        keycolor[k] = static_cast<unsigned char>(16 * hi + lo);
    }
    keyflag = true;
}

void setpath(std::string* field, const std::string& value)
{
    if (value.size() >= kPathField) usage();
    *field = value;
}

// Stores a value for option code, from its own word or the next one.
void takevalue(int code, const std::string& value)
{
    switch (code) {
    case OPT_I: setpath(&inname, value); break;
    case OPT_O: setpath(&outname, value); break;
    case OPT_P: ncolors = getnum(value); break;
    case OPT_S: sortflag = getnum(value); break;
    case OPT_L: lightflag = getnum(value); break;
    case OPT_Z: palmode = getnum(value); break;
    case OPT_U: getkey(value); break;
    default: break;
    }
}

void parse(int argc, char** argv)
{
    int awaited = NONE;
    for (int a = 1; a < argc; ++a) {
        const char* word = argv[a];
        if (word[0] != '-') {
            if (awaited != NONE) {
                takevalue(awaited, word);
                awaited = NONE;
            }
            continue;
        }
        if (awaited != NONE) fail(kOptionMessage);
        int code = NONE;
        switch (word[1]) {
        case 'h': case 'H': usage();
        case 'i': case 'I': code = OPT_I; break;
        case 'o': case 'O': code = OPT_O; break;
        case 'p': case 'P': code = OPT_P; break;
        case 's': case 'S': code = OPT_S; break;
        case 'l': case 'L': code = OPT_L; break;
        case 'z': case 'Z': code = OPT_Z; break;
        case 'u': case 'U': code = OPT_U; break;
        case 'q': case 'Q': quiet = true; continue;
        default: continue;
        }
        std::string value;
        awaited = getoptval(word + 2, &value, code);
        if (awaited == NONE) takevalue(code, value);
    }
    if (inname.empty() || outname.empty() || ncolors == 0 || sortflag >= 2 || lightflag >= 3) usage();
    // The palette table holds 8 sub-palettes; more colours than a 15-bit image can hold make no boxes.
    if (palmode != 0 ? ncolors > 8 : ncolors > kMaxColours) usage();
}

OutFile output;  // created once the input has been read, before the work for it is done

// An output that is not a regular file is named as such, as a refused input is.
[[noreturn]] void fail_output(const std::string& path)
{
    if (output.not_a_file()) {
        std::printf("trvconv: %s: Not a regular file\n", path.c_str());
        std::exit(1);
    }
    say_directory_refusal(stdout, "trvconv", output.result(), path);
    fail_path("FILE CREATE ERROR![%s]\n", path);
}

// Reads the input; a byte missing at the end of a short file reads as 255. Only a regular file
// read without error is an input: anything else ends the run before the output is created.
void readraw(const std::string& path)
{
    InputResult r = read_input_head(path.c_str(), input, kRawSize);
    if (r.status == InputStatus::cannot_open) fail_path("FILE READ ERROR![%s]\n", path);
    if (!r) {
        std::printf("trvconv: %s: %s\n", path.c_str(), r.cause().c_str());
        std::exit(1);
    }
    input.resize(kRawSize, 255);
    if (!output.open(outname)) fail_output(outname);
}

void keymask()
{
    for (int i = 0; i < kPixels; ++i) {
        const unsigned char* px = &input[3 * i];
        for (int k = 0; k < 3; ++k) msx[3 * i + k] = px[k] >> 3;
        mask[i] = keyflag && px[0] == keycolor[0] && px[1] == keycolor[1] && px[2] == keycolor[2];
    }
    std::vector<unsigned char>().swap(input);
}

void writefile(const std::string& path, const unsigned char* const* parts, const size_t* sizes, int nparts)
{
    bool ok = true;
    for (int k = 0; k < nparts && ok; ++k) ok = output.write(parts[k], sizes[k]);
    if (!ok || !output.commit()) {
        output.discard();
        fail_output(path);
    }
}

void writeraw(const std::string& path)
{
    const unsigned char* parts[] = {msx};
    const size_t sizes[] = {kRawSize};
    writefile(path, parts, sizes, 1);
}

std::vector<unsigned char> work_image(kRawSize);
std::vector<unsigned char> mask_plane(kPixels);

void convnormal(const std::string& in, const std::string& out)
{
    std::vector<unsigned char> palette(3 * static_cast<size_t>(ncolors));
    palet = palette.data();
    readraw(in);
    keymask();
    colors = makehist();
    newcolors = ncolors;
    axisflag = sortflag;
    meanmode = lightflag;
    mediancut();
    freehist();
    if (keyflag) std::memcpy(maskrgb, keycolor, 3);
    colorchg();
    writeraw(out);
    palet = nullptr;
}

void convpalmode(const std::string& in, const std::string& out, int n, int colflag)
{
    for (int p = 0; p < 8; ++p) usep[p] = p < n ? 1 : 0;
    newcolors = 128;
    std::vector<unsigned char> palette(384, 0);
    std::vector<unsigned char> index_plane(kPixels, 0);
    palet = palette.data();
    fz = index_plane.data();
    bit2flag = colflag ? 0 : 1;
    readraw(in);
    keymask();
    quant_palette_groups(n);

    // The picture is taken while colour 0 of every sub-palette is still black.
    std::vector<unsigned char> picture(kRawSize);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int i = y * kSide + x;
            const int entry = 16 * sc[32 * (y / 8) + x / 8] + fz[i];
            for (int k = 0; k < 3; ++k) picture[3 * i + k] = static_cast<unsigned char>(palet[3 * entry + k] * 8);
        }
    for (int p = 0; p < n; ++p)
        for (int k = 0; k < 3; ++k) palet[3 * 16 * p + k] = keyflag ? keycolor[k] >> 3 : 0;
    const unsigned char* parts[] = {picture.data(), fz, sc, palet};
    const size_t sizes[] = {kRawSize, kPixels, sizeof sc, 384};
    writefile(out, parts, sizes, 4);
    palet = nullptr;
    fz = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    parse(argc, argv);
    (void)quiet;
    xwide = ywide = kSide;
    msx = work_image.data();
    mask = mask_plane.data();
    if (palmode != 0)
        convpalmode(inname, outname, ncolors, 1);
    else
        convnormal(inname, outname);
    return 0;
}
