// kiv, the tile-graphics editor: start-up, crash exits, tablet, the mode loop, and shutdown.
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

void install(int sig, void (*handler)(int)) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (initialize(argc, argv) < 0) {
        fputs("****************************************\n", stderr);
        fputs("* メモリー不足のため実行出来ません！！ *\n", stderr);
        fputs("****************************************\n", stderr);
        return 1;
    }
    XSetErrorHandler(X_handler);
    XSetIOErrorHandler(XIO_handler);
    install(SIGHUP, S_handler1);
    install(SIGBUS, S_handler2);
    install(SIGSEGV, S_handler3);
    install(SIGSYS, S_handler4);

    tab_flag = 0;
    if (optparam.tablet) {
        if (zelk_Tab_ON()) {
            tab_flag = 1;
        } else {
            optparam.tablet = 0;
        }
    }

    mode_loop();

    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    if (tab_flag) zelk_Tab_OFF();
    return 0;
}
