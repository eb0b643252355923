// packswap: converts a compressed segment file from the ".szp" form (three streams) into the
// ".szs" form (one interleaved stream) that the game decodes in one pass.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "buildtools/file_io.hpp"
#include "buildtools/packswap_codec.hpp"
#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

namespace {

int packswapf(const char* szp, const char* szs, bool verbose)
{
    const char* open_failed = term_text("%s ファイルがオープンできませんでした\n");
    std::vector<uint8_t> in;
    if (!buildtools::read_input(szp, in, {"packswap", open_failed, term_text("%s ファイルがリードできませんでした\n")}))
        return 1;
    std::vector<uint8_t> out;
    buildtools::PackswapTrace trace{stderr, stdout};
    buildtools::PackswapError e = buildtools::packswap(in.data(), in.size(), out, verbose ? &trace : nullptr);
    if (verbose) {
        std::fflush(stdout);
        std::fprintf(stderr, "\n");
    }
    if (e != buildtools::PackswapError::none) {
        std::fprintf(stderr, "packswap: %s: %s\n", szp, buildtools::packswap_error_text(e));
        return 1;
    }
    switch (buildtools::replace_file(szs, out)) {
    case buildtools::WriteResult::ok: return 0;
    case buildtools::WriteResult::cannot_open: std::fprintf(stderr, open_failed, szs); return 1;
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("packswap", szs); return 1;
    case buildtools::WriteResult::cannot_write:
        std::fprintf(stderr, term_text("%s ファイルがライトできませんでした\n"), szs);
        return 1;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    int first = verbose ? 2 : 1;
    if (argc - first != 2) {
        std::fprintf(stderr, "packswap 1.0\n");
        std::fprintf(stderr, "packswap [-v] szpfile szsfile\n");
        return 1;
    }
    return packswapf(argv[first], argv[first + 1], verbose);
}
