// A small program for the GUI tests of the shared dialogs: it brings up the display, fonts,
// colours and cursors as the editor does and runs one dialog, then reports what it saw.
//   dialog_host option [key=value...]  runs the OPTION dialog and prints the option record
//   dialog_host yesno                  asks YES/NO and prints the answer
//   dialog_host texts 0|3|3x|6         shows one message text until the confirm button
//   dialog_host pointer N              N tablet-aware pointer queries, then one on the tablet
//   dialog_host tablet                 switches the tablet on and prints the events of a window
//   dialog_host files DIR/             lists DIR in the keyboard window and prints each action
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/files/files_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/dir_list_view.hpp"
#include "editor/shell/key_table.hpp"
#include "editor/shell/message_texts.hpp"
#include "editor/shell/option_dialog.hpp"
#include "editor/shell/option_record.hpp"
#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/soft_keyboard.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

namespace {

// main hands the command line to start, which fills the option record, overrides it from the
// key=value words and only then opens the display; the first word then picks one of the run
// functions. The dialogs work on shared globals such as optparam, fore, back and tab_flag. Window
// ids sit in file-level arrays because the expose callbacks receive only an event and must find
// the window in them. What was seen leaves through printf, flushed before a wait that follows
// output so that a reader on a pipe can keep step.
int redraws = 0;
void mode_redraw() { ++redraws; }

// Shows the colours from two sides: back_rgb and fore_rgb come from the option record, cell_back
// and cell_fore are read back from the colormap, so a difference between record and display
// becomes visible.
void print_state() {
    XColor b{}, f{}, c255{};
    // QueryColor looks up the cell named in pixel, so pixel is set first. Cell 255 is asked for by
    // number because back may have moved to another cell while the old one keeps its colour.
    c255.pixel = 255;
    QueryColor(cmap, &c255);
    b.pixel = back;
    f.pixel = fore;
    QueryColor(cmap, &b);
    QueryColor(cmap, &f);
    // XColor channels have 16 bits; shifting by 8 leaves the high byte, so 0x0800 prints as 08 and
    // compares directly with the 8-bit values of the record.
    printf("cursor=%d order=%d back=%lu back_rgb=%02x%02x%02x fore=%lu fore_rgb=%02x%02x%02x "
           "tablet=%d tab_flag=%d obj=%d delay=%d zef67=%02x%02x%02x adofset4=%d "
           "cell_back=%02x%02x%02x cell_fore=%02x%02x%02x rec_back=%u rec_fore=%u "
           "cell255=%02x%02x%02x\n",
           optparam.cursor, optparam.list_order, back, optparam.back_rgb[0], optparam.back_rgb[1],
           optparam.back_rgb[2], fore, optparam.fore_rgb[0], optparam.fore_rgb[1],
           optparam.fore_rgb[2], optparam.tablet, tab_flag, optparam.obj_transmit, optparam.delay,
           zefdat.b[67], zefdat.b[68], zefdat.b[69], adofset[4], b.red >> 8, b.green >> 8,
           b.blue >> 8, f.red >> 8, f.green >> 8, f.blue >> 8, optparam.back_cell,
           optparam.fore_cell, c255.red >> 8, c255.green >> 8, c255.blue >> 8);
}

// key=value settings of the option record before the start.
void apply_settings(int argc, char** argv) {
    // Starts at 2 because argv[1] is the mode. Words without "=", such as the 3x of texts, are
    // skipped, and unknown keys are ignored.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        size_t eq = a.find('=');
        if (eq == std::string::npos) continue;
        std::string k = a.substr(0, eq);
        // Base 0 accepts both 255 and 0xF8, but also reads 010 as octal 8. A value without digits
        // becomes 0.
        long v = strtol(a.c_str() + eq + 1, nullptr, 0);
        if (k == "back") optparam.back_cell = static_cast<uint32_t>(v);
        else if (k == "fore") optparam.fore_cell = static_cast<uint32_t>(v);
        else if (k == "back_r") optparam.back_rgb[0] = static_cast<uint8_t>(v);
        else if (k == "delay") optparam.delay = static_cast<int32_t>(v);
        else if (k == "order") optparam.list_order = static_cast<uint8_t>(v);
        else if (k == "tablet") optparam.tablet = static_cast<uint8_t>(v);
        else if (k == "obj") optparam.obj_transmit = static_cast<uint8_t>(v);
        else if (k == "zef68") zefdat.b[68] = static_cast<uint8_t>(v);
        else if (k == "adofset4") adofset[4] = static_cast<int32_t>(v);
    }
}

// The defaults must go in before the settings, or they would overwrite the command line's values.
// fore and back are then copied from the finished record.
void start(int argc, char** argv) {
    default_optparam(&optparam);
    apply_settings(argc, argv);
    fore = optparam.fore_cell;
    back = optparam.back_cell;
    // Passes on the program name alone, with the closing null that an argument vector needs, so
    // the host's own words do not reach Open_m_window.
    char* no_args[] = {argv[0], nullptr};
    Open_m_window(1, no_args);
    load_fonts();
    color_initial();
    cursor_pix_write();
    // When the tablet does not answer, the record is set back to 0 as well, so optparam.tablet and
    // tab_flag agree from here on.
    if (optparam.tablet) {
        tab_flag = zelk_Tab_ON();
        if (!tab_flag) optparam.tablet = 0;
    }
    // Waits until the server has handled the requests so far, so "ready" is not printed ahead of
    // them.
    XSync(display, False);
}

// The state is printed after option_main returns and so shows what the dialog left behind. Its
// return value goes into the result word; the exit code stays 0.
int run_option() {
    int r = option_main(mode_redraw);
    print_state();
    printf("result=%d\n", r);
    return 0;
}

Window msg[kMassageParts];

// The dialog's own repaint while it waits: the two button labels.
void yesno_expose(XEvent ev) {
    XWindowAttributes a{};
    for (int i = 0; i < 2; ++i) {
        // Relies on the no button standing right after the yes button in msg; i also serves as the
        // label number.
        if (ev.xexpose.window != msg[kMsgYes + i]) continue;
        Get_window_atr(msg[kMsgYes + i], &a);
        msg_title_drw(a, msg[kMsgYes + i], i, 0);
    }
}

int run_yesno() {
    Window* ids = msg;
    Window frame = 0;
    // With 0 the frame gets a text area and two buttons; run_texts passes 1 and gets a text area
    // and one confirm button.
    massage_disp(ids, &frame, 0);
    // Mapping comes before the text because X discards what is drawn into an unmapped window.
    Map_window0(frame);
    Map_subwindow(frame);
    XSync(display, False);
    print_msg1(ids[kMsgText], sjis("テスト"), sjis("よろしいですか？"));
    int answer = yes_no(frame, ids[kMsgYes], ids[kMsgNo], yesno_expose, mode_redraw);
    printf("answer=%d\n", answer);
    Destroy_window(frame);
    return 0;
}

// One message text in a notice, drawn again whenever its area is exposed.
std::string texts_which;

// Needs msg and texts_which filled in beforehand. Any word other than 0, 3 and 3x ends in the last
// branch.
void draw_text() {
    Window t = msg[kMsgText];
    if (texts_which == "0") {
        print_msg0(t, "KIV-0.CGX", sjis("ロードしますか？"));
    } else if (texts_which == "3") {
        print_msg3(t, 0, sjis("を、ロードします"), sjis("よろしいですか？"));
    } else if (texts_which == "3x") {
        print_msg3x(t, 0, sjis("を、書き直します"), sjis("ビットモードが、変更されています。"),
                    sjis("よろしいですか？"), 2, 1);
    } else {
        print_msg6(t, sjis("プログラム転送中・・・・・"));
    }
}

void texts_expose(XEvent ev) {
    // One exposure can arrive as several events, with count telling how many still follow. For
    // counts 2, 1, 0 the text is drawn once, at the last.
    if (ev.xexpose.window == msg[kMsgText] && ev.xexpose.count == 0) draw_text();
    if (ev.xexpose.window == msg[kMsgConfirm] && ev.xexpose.count == 0) {
        XWindowAttributes a{};
        Get_window_atr(msg[kMsgConfirm], &a);
        msg_title_drw(a, msg[kMsgConfirm], 0, 1);
    }
}

int run_texts(const char* which) {
    texts_which = which;
    // Texts 3 and 3x are passed only the words that follow a file name, so the name goes into the
    // shared table before the first drawing.
    snprintf(fname_tbl[0], sizeof fname_tbl[0], "work/pic");
    file_para[0] = 0;
    Window frame = 0;
    massage_disp(msg, &frame, 1);
    Map_window0(frame);
    Map_subwindow(frame);
    XSync(display, False);
    draw_text();
    // The font heights let the test work out where each line should stand. They are flushed now
    // because yes_no holds the program until the button is pressed.
    printf("hA=%d hJ=%d\n", font_height(afontm), font_height(jfontm));
    fflush(stdout);
    // None is no window's id, so no press can match the place of the missing no button.
    int answer = yes_no(frame, msg[kMsgConfirm], None, texts_expose, mode_redraw);
    printf("answer=%d\n", answer);
    Destroy_window(frame);
    return 0;
}

// Prints the events of one window until the release of button 1, polling like a mode loop.
int run_tablet() {
    Window w = 0;
    // Event positions are relative to this window: with its corner at 100,100, a pen at screen
    // 200,200 is reported as 100,100.
    Open_window0(&w, 100, 100, 400, 300, 0, fore, back,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask);
    XStoreName(display, w, "tablet target");
    Map_window0(w);
    XSync(display, False);
    printf("tablet=%d\n", tab_flag);
    fflush(stdout);
    // Exit code 1 tells a missing tablet apart from a finished run, which returns 0.
    if (!tab_flag) return 1;
    for (;;) {
        XEvent ev;
        // A return of 0 means no event this round; ev has no initial value, so it must not be read
        // then.
        if (EventSet_MarkII(&ev) == 0) continue;
        if (ev.xany.window != w) continue;
        switch (ev.type) {
        case ButtonPress:
            // send_event is true for events made with XSendEvent, which separates them from the
            // real ones a pointer warp causes.
            printf("press %u %d %d sent=%d\n", ev.xbutton.button, ev.xbutton.x, ev.xbutton.y,
                   ev.xbutton.send_event);
            break;
        case MotionNotify:
            printf("motion %d %d sent=%d\n", ev.xmotion.x, ev.xmotion.y, ev.xmotion.send_event);
            break;
        case ButtonRelease:
            printf("release %u\n", ev.xbutton.button);
            fflush(stdout);
            // Releases of other buttons keep the loop going. The tablet is switched off before
            // leaving.
            if (ev.xbutton.button == 1) {
                zelk_Tab_OFF();
                return 0;
            }
            break;
        default:
            break;
        }
        fflush(stdout);
    }
}

// Tablet-aware pointer queries on the root: the mask each report gives (0x4242 going in, so
// that a mask left as it was shows), and where the pointer stands before and after.
int run_pointer(int n) {
    printf("tablet=%d\n", tab_flag);
    if (!tab_flag) return 1;
    auto show = [](const char* what, const PointerState& s) {
        int x = 0, y = 0;
        // Asks the server again, so "now" is the pointer's place at printing time, while "at" is
        // what the query reported.
        Mousepointer3(Root, &x, &y);
        printf("%s mask=%x at=%d,%d now=%d,%d\n", what, s.mask, s.root_x, s.root_y, x, y);
    };
    for (int i = 0; i < n; ++i) {
        PointerState s;
        s.mask = 0x4242;
        Mousepointer(Root, &s);
        show("query", s);
    }
    PointerState s;
    // This query notes the position before it takes the next report: from 400,300, a report at
    // 500,400 prints at=400,300 now=500,400.
    MousePointOnTablet(Root, &s);
    show("ontablet", s);
    zelk_Tab_OFF();
    return 0;
}

// The file selector's pieces as a dialog would put them together.
Window kb[kKeybordParts];
Window kb_frame;
// top counts lines of two entries, not entries.
DirList files{};
// The path the clicks build up: run_files seeds it, put_dname rewrites it in place and
// files_expose shows it.
char edited[100];

void list_redraw(const char* ext) {
    XWindowAttributes a{};
    Get_window_atr(kb[kKeyListArea], &a);
    // Cleared first, because a shorter list would leave old names standing.
    Clearwindow(kb[kKeyListArea]);
    dirwin_drw(a, kb[kKeyListArea], files, ext);
}

void bar_redraw() {
    XWindowAttributes a{};
    Get_window_atr(kb[kKeyScrollBar], &a);
    Clearwindow(kb[kKeyScrollBar]);
    scrolb_drw(a, kb[kKeyScrollBar], files.count, files.top);
}

void files_expose(XEvent ev) {
    if (ev.xexpose.count != 0) return;
    Window w = ev.xexpose.window;
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    if (w == kb[kKeyListArea]) dirwin_drw(a, w, files, ".CGX");
    else if (w == kb[kKeyScrollBar]) scrolb_drw(a, w, files.count, files.top);
    else if (w == kb[kKeyArea]) alphabet_drw(a, w);
    else if (w == kb[kKeyListUp]) scrold_drw(a, w);
    else if (w == kb[kKeyListDown]) scrolu_drw(a, w);
    else if (w == kb[kKeyBS]) keyb_title_drw(a, w, 0);
    else if (w == kb[kKeyCLR]) keyb_title_drw(a, w, 1);
    else if (w == kb[kKeyClose]) keyb_title_drw(a, w, 2);
    else if (w == kb[kKeyLine]) print_str(w, edited);
}

int run_files(const char* dir) {
    snprintf(edited, sizeof edited, "%s", dir);
    keybord_disp(kb, &kb_frame, -1, -1);
    Map_window0(kb_frame);
    Map_subwindow(kb_frame);
    // Read before the loop starts; the Expose events from the mapping then draw the list. The
    // count includes "." and "..", so 30 matching files give 32.
    int r = get_dir(".CGX", edited, &files);
    printf("get_dir=%d count=%d\n", r, files.count);
    fflush(stdout);
    for (;;) {
        event_set(&Event);
        if (Event.type == Expose) {
            files_expose(Event);
            continue;
        }
        if (Event.type != ButtonPress) continue;
        Window w = Event.xbutton.window;
        int x = Event.xbutton.x, y = Event.xbutton.y;
        if (w == kb[kKeyScrollBar]) {
            // The callbacks let the windows be repainted during the drag; top is read once the
            // call is over.
            dir_scroll(y, w, &files, ".CGX", files_expose, list_redraw);
            printf("top=%d\n", files.top);
        } else if (w == kb[kKeyListArea]) {
            XWindowAttributes a{};
            Get_window_atr(w, &a);
            // Ten lines of two cells, numbered across and then down. In an area 400 wide and 280
            // high, a press at 250,60 gives 2 * (60 / 28) + 250 / 200 = 5.
            int cell = 2 * (y / (a.height / 10)) + x / (a.width / 2);
            put_dname(cell, &files, edited, ".CGX", list_redraw, bar_redraw);
            printf("cell=%d path=%s top=%d\n", cell, edited, files.top);
        } else if (w == kb[kKeyArea]) {
            printf("key=%c\n", get_char(x, y));
        } else if (w == kb[kKeyClose]) {
            dirmem_free(&files);
            Destroy_window(kb_frame);
            return 0;
        }
        fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    start(argc, argv);
    std::string mode = argv[1];
    printf("ready\n");
    fflush(stdout);
    // Stays 2 for an unknown mode or a missing extra argument.
    int r = 2;
    if (mode == "option") r = run_option();
    else if (mode == "yesno") r = run_yesno();
    else if (mode == "tablet") r = run_tablet();
    else if (mode == "texts" && argc > 2) r = run_texts(argv[2]);
    else if (mode == "pointer" && argc > 2) r = run_pointer(atoi(argv[2]));
    else if (mode == "files" && argc > 2) r = run_files(argv[2]);
    fflush(stdout);
    return r;
}
