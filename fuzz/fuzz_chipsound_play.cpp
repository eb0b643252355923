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

// The sound object's globals as a fresh process has them, and its audio interface reset.
void fresh() {
    static const fuzz::FreshGlobals sound(
        DRELSYS, HP_MAIN, FRAMECOUNTER, CUR_TASKBUF, CUR_DACBUF, VSYNCINT, VSYNCCOUNT, DACBUFFER, DACBUFFER_SAMPLES,
        DREL_RANDOM, AUDIORESETFLAG, EAUDIOHP, AUDIOHEAPSIZE, FIXSIZE, last_left, last_right, DREL_PAUSE_FLAG,
        DREL_EMU_MODE, SoundQ, SoundQbuf, eventA, sbuffer, DUMMY_ACTIVE, NOISE_DTABLE, ROM_TOP, ROM_TOP_SIZE, SoundA,
        SoundB, SoundC, SoundD, SoundE, SoundF, SoundX, SoundY, SoundZ, SoundP, PCMH2, PCMH2_ENTRIES, DISKFM_TABLE,
        DISKSUB_TABLE, shiftr, oldcounter, PCM, PCMSIZE, DREL_EMU_REQ, DREL_EMU_NOW, DREL_EMU_REL, reltime, osTvType);
    sound.restore();
    ai_reset();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each frame is real work (800 samples and more): a script of many frames is a long render,
    // not a fault, and is left out.
    if (frames_asked(std::string_view(reinterpret_cast<const char*>(data), size)) > 2000) return 0;
    fresh();
    fuzz::put_file(fuzz::scratch_file("script"), data, size);
    fuzz::run_main(chipsound_play_main, {"chipsound_play", "script", "out.wav"});
    return 0;
}
