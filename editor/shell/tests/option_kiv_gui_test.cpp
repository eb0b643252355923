// The OPTION dialog inside the editor: opened from the sub menu, changed through XTEST, and the
// option record found in the main state backup that END writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>

#include "editor/shell/option_record.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

void click_in(XClient& c, Window w, int dx, int dy, unsigned button = 1) {
    XClient::Geometry g = c.geometry(w);
    c.click(g.x + dx, g.y + dy, button);
}

TEST(OptionInKiv, ChangesReachTheMainBackup) {
    std::string kiv = kivtest::built_program("kiv");
    ASSERT_EQ(access(kiv.c_str(), X_OK), 0) << "kiv is not built in this tree";
    kivtest::Xvfb x;
    XClient c(x.display_name());
    kivtest::TempDir home;
    kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
    kivtest::Process p({kiv}, o);
    auto main = c.wait_window(kTitle);
    ASSERT_TRUE(main) << p.err();
    ASSERT_TRUE(c.wait_viewable(*main));

    // The sub menu: the panel of seven buttons below the main menu; OPTION is the fourth.
    Window sub = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : c.children(*main)) {
            XClient::Geometry g = c.geometry(w);
            if (g.y == 142 && g.width == 86 && c.children(w).size() == 7) sub = w;
        }
        return sub != 0;
    }));
    auto buttons = c.children(sub);
    // A press while CGE still builds its windows is dropped with the events before it: retry.
    Window stage = 0;
    XClient::Geometry option = c.geometry(buttons[3]);
    ASSERT_TRUE(kivtest::click_until(c, option.x + 20, option.y + 15, [&] {
        return (stage = kivtest::dialog_at(c, *main, 315, 246, 9, std::chrono::milliseconds(200))) != 0;
    }, kivtest::editor_probe(c, *main)));
    auto parts = c.children(stage);
    ASSERT_EQ(parts.size(), 9u);
    auto field = [&](int part, int col, unsigned button) {
        XClient::Geometry g = c.geometry(parts[part]);
        c.click(g.x + col * 20 + 5, g.y + static_cast<int>(g.height) / 2, button);
    };
    field(7, 4, 1);  // delay hundreds: 100 ms
    field(7, 6, 3);  // units down: 99 ms
    field(2, 6, 1);  // cross cursor
    field(5, 12, 1); // descending
    click_in(c, parts[0], 10, 10);  // EXIT
    ASSERT_TRUE(c.wait_viewable(stage, false));

    click_in(c, buttons[5], 20, 15);  // END: writes the state backups and ends
    ASSERT_TRUE(kivtest::confirm_end(c, *main));
    ASSERT_EQ(p.wait(20s), 0) << p.err();

    OptParam want{};
    default_optparam(&want);
    want.cursor = 1;
    want.list_order = 0x01;
    want.delay = 99;
    uint8_t bytes[kOptParamBytes];
    optparam_to_bytes(want, bytes);
    std::string backup = kivtest::read_file(home.path() + "/.KIV_QEV/kivbak");
    EXPECT_NE(backup.find(std::string(reinterpret_cast<char*>(bytes), kOptParamBytes)),
              std::string::npos);
}

}  // namespace
