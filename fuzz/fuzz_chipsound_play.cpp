// chipsound_play on a script, its WAV output in the scratch directory; the sound object starts
// for each script as the program does.
#define main chipsound_play_main
#include "chipsound/chipsound_play.cpp"
#undef main

#include <regex>

#include "fuzz/harness.hpp"

namespace {
// The frames a script asks for: its "frame" lines' counts.
long frames_asked(std::string_view script) {
    static const std::regex frame(R"((^|\n)[ \t]*frame[ \t]+([0-9]{1,9}))");
    long total = 0;
    const std::string text(script);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), frame); it != std::sregex_iterator(); ++it)
        total += std::stol((*it)[2]);
    return total;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each frame is real work (800 samples and more): a script of many frames is a long render,
    // not a fault, and is left out.
    if (frames_asked(std::string_view(reinterpret_cast<const char*>(data), size)) > 2000) return 0;
    fuzz::put_file(fuzz::scratch_file("script"), data, size);
    fuzz::run_main(chipsound_play_main, {"chipsound_play", "script", "out.wav"});
    return 0;
}
