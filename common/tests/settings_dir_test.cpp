// The per-user settings directory's paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/settings_dir.hpp"

TEST(SettingsDir, PathWithHomeOrInTheWorkingDirectory) {
    const char* home = std::getenv("HOME");
    // The copy is taken before the first setenv, which may overwrite the string getenv returned.
    // The last line puts HOME back only if it was set at the start.
    const std::string saved = home ? home : "";
    setenv("HOME", "/h", 1);
    EXPECT_EQ(settings_path("img_kiv_work"), "/h/.KIV_QEV/img_kiv_work");
    setenv("HOME", "", 1);  // empty is unset, not the root
    EXPECT_EQ(settings_path("img_kiv_work"), "img_kiv_work");
    unsetenv("HOME");
    EXPECT_EQ(settings_path("img_kiv_work"), "img_kiv_work");
    if (home) setenv("HOME", saved.c_str(), 1);
}
