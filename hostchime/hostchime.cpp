// hostchime: a window of push buttons, each playing one sound on every listed host where
// somebody is logged in.
#include <X11/Intrinsic.h>
#include <Xm/Form.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/terminal_text.hpp"
#include "editor/shell/xlayer/sjis.hpp"
#include "hostchime/host_lists.hpp"
#include "hostchime/hostchime_state.hpp"
#include "hostchime/xc_push_button.hpp"

Widget toplevel;
Widget form;
Display* display;
Window window;

namespace {

void quit(Widget, void*, void*) { std::exit(0); }
void torikesi(Widget, void*, void*) { oto("torikesi.aifc"); }
void hayoike(Widget, void*, void*) { oto("hayoike.aifc"); }
void place1_proc(Widget, void*, void*) { oto("place1.aifc"); }
void place2_proc(Widget, void*, void*) { oto("place2.aifc"); }
void place3_proc(Widget, void*, void*) { oto("place3.aifc"); }
void place4_proc(Widget, void*, void*) { oto("place4.aifc"); }
void place5_proc(Widget, void*, void*) { oto("place5.aifc"); }
void place6_proc(Widget, void*, void*) { oto("place6.aifc"); }

struct ButtonSpec {
    const char* name;
    void (*proc)(Widget, void*, void*);
};
const ButtonSpec kButtons[] = {
    {"終了", quit},          {"取り消し", torikesi},  {"はよ行け", hayoike},
    {"place1", place1_proc}, {"place2", place2_proc}, {"place3", place3_proc},
    {"place4", place4_proc}, {"place5", place5_proc}, {"place6", place6_proc},
};

// The buttons' fonts when no resource file says otherwise: Latin names in "fixed", the Japanese
// ones in the 16-dot JIS X 0208 font under the tag their labels carry, so that they read the same
// under any locale.
String kFallbackResources[] = {
    const_cast<char*>("*fontList: fixed,-*-fixed-medium-r-normal--16-*-*-*-c-*-jisx0208.1983-0=JIS"),
    nullptr,
};

// The label of a button named in Japanese: its JIS X 0208 codes under the tag "JIS"; null for a
// Latin name, which stays its own label.
XmString jis_label(const char* name) {
    bool latin = true;
    for (const char* c = name; *c; ++c) latin = latin && static_cast<unsigned char>(*c) < 0x80;
    if (latin) return nullptr;
    unsigned char pairs[2 * kJisBufferChars + 1] = {};
    const int n = sjis_to_jis_pairs(sjis(name), pairs, kJisBufferChars);
    pairs[2 * n] = '\0';
    return XmStringCreate(reinterpret_cast<char*>(pairs), const_cast<char*>("JIS"));
}

}  // namespace

int main(int argc, char** argv) {
    XtSetLanguageProc(nullptr, nullptr, nullptr);

    std::string dir = find_program_dir(argv[0] ? argv[0] : "hostchime");
    if (dir.empty()) {
        std::fputs(term_text("プログラムデータの入っている場所が決定できません\n"), stdout);
        return 1;
    }
    std::snprintf(pro_name, sizeof pro_name, "%s", dir.c_str());

    XtAppContext app;
    toplevel = XtAppInitialize(&app, const_cast<char*>("HostChime"), nullptr, 0, &argc, argv,
                               kFallbackResources, nullptr, 0);
    form = XmCreateForm(toplevel, const_cast<char*>("form"), nullptr, 0);
    XtManageChild(form);

    // The buttons stand in one column, each below the one made before it.
    static XCPushButton buttons[sizeof kButtons / sizeof kButtons[0]];
    Widget above = nullptr;
    for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
        buttons[i].set(form, const_cast<char*>(kButtons[i].name));
        buttons[i].callback(const_cast<char*>(XmNactivateCallback), kButtons[i].proc, nullptr);
        Widget b = buttons[i].widget();
        if (XmString label = jis_label(kButtons[i].name)) {
            XtVaSetValues(b, XmNlabelString, label, nullptr);
            XmStringFree(label);
        }
        XtVaSetValues(b, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                      nullptr);
        if (above)
            XtVaSetValues(b, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, nullptr);
        else
            XtVaSetValues(b, XmNtopAttachment, XmATTACH_FORM, nullptr);
        above = b;
    }

    XtRealizeWidget(toplevel);
    display = XtDisplay(toplevel);
    window = XtWindow(toplevel);
    XtAppMainLoop(app);
    return 0;
}
