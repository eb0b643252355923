// The X layer opened on a private Xvfb: main window, fonts, GCs, colormap, text fonts.
#include "editor/shell/xlayer/tests/x_fixture.hpp"

#include <string>
#include <vector>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

std::unique_ptr<kivtest::Xvfb> XLayerTest::server;
std::unique_ptr<kivtest::XClient> XLayerTest::client;

void XLayerTest::SetUpTestSuite() {
    server = std::make_unique<kivtest::Xvfb>();
    client = std::make_unique<kivtest::XClient>(server->display_name());
    ASSERT_EQ(alloc_pools(), 0);
    default_settings();
    fore = 255;
    back = 254;
    std::string name = server->display_name();
    std::vector<char*> argv = {const_cast<char*>("kiv"), const_cast<char*>("-d"), name.data()};
    Open_m_window(3, argv.data());
    directcolor_set();
    color_initial();
    font_gc_load(&afonts, &agcs, "-*-fixed-medium-r-normal--16-*-75-75-c-80-*");
    font_gc_load(&jfonts, &jgcs, "-*-fixed-medium-r-normal--16-*-75-75-c-160-jisx0208.1983-0");
    XSync(display, False);
}

void XLayerTest::TearDownTestSuite() {
    Close_display();
    free_pools();
    client.reset();
    server.reset();
}
