// Shared set-up of the image tool's plain-code tests: a fresh state, HOME in a temporary
// directory with its settings directory, the built programs first on PATH, the C.UTF-8 locale
// for the programs it runs, messages kept.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imagetool/imgtool_state.hpp"
#include "testing/process.hpp"

namespace imgtest {

inline std::vector<std::string> messages;  // EUC-JP texts written during a test

inline std::vector<std::pair<int, bool>> message_places;  // line and clear flag of each

inline void keep_message(const char* text, int line, bool clear_first) {
    messages.emplace_back(text);
    message_places.emplace_back(line, clear_first);
}

class ImgTool : public ::testing::Test {
protected:
    kivtest::TempDir home;
    std::string old_home, old_path, old_lc_all;
    void SetUp() override {
        imgtool_state_reset();
        messages.clear();
        message_places.clear();
        imgtool_message_hook = keep_message;
        if (const char* h = std::getenv("HOME")) old_home = h;
        if (const char* p = std::getenv("PATH")) old_path = p;
        if (const char* l = std::getenv("LC_ALL")) old_lc_all = l;
        // The converters' messages in UTF-8, whatever the test's own locale.
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("HOME", home.path().c_str(), 1);
        mkdir((home.path() + "/.KIV_QEV").c_str(), 0755);
        const std::string bin = kivtest::built_program("x");
        setenv("PATH", (bin.substr(0, bin.size() - 2) + ":" + old_path).c_str(), 1);
    }
    void TearDown() override {
        imgtool_message_hook = nullptr;
        setenv("HOME", old_home.c_str(), 1);
        setenv("PATH", old_path.c_str(), 1);
        if (old_lc_all.empty()) unsetenv("LC_ALL");
        else setenv("LC_ALL", old_lc_all.c_str(), 1);
    }
    std::string settings(const std::string& name) const { return home.file(".KIV_QEV/" + name); }
    static bool have(const std::string& program) {
        return kivtest::file_exists(kivtest::built_program(program));
    }
};

inline void fill(uint8_t* image, uint8_t r, uint8_t g, uint8_t b) {
    for (int i = 0; i < kImgPixels; ++i) {
        image[3 * i] = r;
        image[3 * i + 1] = g;
        image[3 * i + 2] = b;
    }
}

inline std::string pixel(const uint8_t* image, int x, int y) {
    return std::string(reinterpret_cast<const char*>(image + 3 * (y * kImgSide + x)), 3);
}

}  // namespace imgtest
