// The OBJ2 mode's frame: the entry from the mode loop, the per-visit set-up, the event loop with
// the automatic transmission when the editor is idle, the exit, the redraw after a FILE load and
// the mode's redraw function for the sub-menu dialogs.
#include "editor/obj2/obj2_edit.hpp"
#include "editor/obj2/obj2_sheet.hpp"
#include "editor/obj2/obj2_windows.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Runs one visit to the mode: visit_init opens the windows and fills the images, obj2_loop works
// until ProcessDone is cleared, and visit_exit takes the windows down, also after a failed set-up.
// Each event is looked up by its window in topsavewind and then in menusavewind, and the button
// found there handles it through its own dispatcher. A send that is pending goes out only when no
// event is queued and the delay since the last press has passed.
int dispatch(SaveWindowEntry* list) {
    XButton* b = nullptr;
    int found = FindSaveWindow(display, Event.xany.window, &b, list);
    if (found != 1) return found;
    if (!b->dispatcher) return 0;
    b->dispatcher(b);
    return 1;
}

int visit_init() {
    TransmitSW = 0;
    OBJ2RecoverFlag = 0;
    OBJ2MoveMD = 0;
    o2seqmove.mode = 0;
    o2seqmove.count = 0;
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    // Both hooks are set for the length of the visit only; visit_exit clears them again.
    obj2_views_repaint = obj2_views_clear;
    obj2_sequence_repaint = OBJ2SEQWrite;
    if (OBJ2WindowOpen() < 0) return -1;
    obj2_option_windows(OBJ2MainMode, 1);
    // The two images are made on the first successful visit and kept by visit_exit, so later
    // visits reuse them.
    if (!obj2_initpass_flag) {
        O2ChrImage = Imagecreate(kObj2SheetW, kObj2SheetH);
        O2OAMImage = Imagecreate(512, 512);
        if (!O2ChrImage || !O2OAMImage) return -1;
        O2ChrImage->data = reinterpret_cast<char*>(O2ChrImageData[0]);
        O2OAMImage->data = reinterpret_cast<char*>(img_buf);
        obj2_initpass_flag = 1;
    }
    // The mask keeps the record index at 0-3; a bank of 5 would read record 1.
    OBJ2CharacterSet(obj2param[OBJ2Bank & 3].charbank);
    OBJ2ColorSet();
    obj2_grid_segments();
    return 1;
}

void obj2_loop() {
    long t0 = now_ms();
    ProcessDone = 1;
    while (ProcessDone) {
        if (EventSet_MarkII(&Event)) {
            const bool press = Event.type == ButtonPress;
            // Only a button press restarts the delay, so other events cannot hold back a pending
            // send.
            if (press) t0 = now_ms();
            dispatch(topsavewind);
            dispatch(menusavewind);
            continue;
        }
        const long now = now_ms();
        // With a delay of 500, a press at 1000 and now at 1200, the wait below is 301. The extra 1
        // is needed because the test is a strict "greater than": at 1500 the send would not be due
        // yet.
        const bool pending = AutoTransmitSW == 1 && TransmitSW == 1;
        if (pending && now - t0 > optparam.delay) {
            _OBJ2TransmitPress(0);
            t0 = now_ms();
            TransmitSW = 0;
            continue;
        }
        // Nothing queued: wait on the connection until an event comes or the send falls due.
        wait_x_input(pending ? static_cast<int>(optparam.delay - (now - t0)) + 1 : -1);
    }
}

// Must cope with a set-up that stopped halfway, so windows still at 0 are passed over, and each
// destroyed one is set back to 0 so that it is not destroyed twice.
void visit_exit() {
    obj2_views_repaint = nullptr;
    obj2_sequence_repaint = nullptr;
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
    for (XButton* b : {&OBJ2MenuStage, &OBJ2BankButton, &OBJ2CharBankButton, &OBJ2CharSizeButton,
                       &OBJ2ColButton, &OBJ2ModeButton, &OBJ2Character, &OBJ2TransButton,
                       &OBJ2SEQStage, &OBJ2SurfaceButton, &OBJ2GroupButton, &OBJ2CharModeButton,
                       &OBJ2OBJBigButton, &OBJ2AtrNumButton, &OBJ2PriorityButton,
                       &OBJ2AngleButton, &OBJ2KataButton, &OBJ2ShiftSizeButton,
                       &OBJ2ShiftTypeButton, &OBJ2CharPutModeButton, &OBJ2CharChangeButton,
                       &OBJ2OBJGroupNumberButton})
        if (b->window) {
            Destroy_window(b->window);
            b->window = 0;
        }
    for (Obj2ViewWindows& v : obj2views)
        if (v.stage.window) {
            Destroy_window(v.stage.window);
            v.stage.window = 0;
        }
    flush();
    FreeSaveWindow(topsavewind);
}

}  // namespace

void obj2_main() {
    if (visit_init() < 0) {
        err_main();
        visit_exit();
        return;
    }
    obj2_loop();
    visit_exit();
}

void OBJ2DisplayChange() {
    OBJ2RecoverFlag = 0;
    obj2_bank_redraw();
}

// Fetches no event itself: the caller must have filled the global Event first.
void _OBJ2MainExpose() {
    dispatch(topsavewind);
    dispatch(menusavewind);
}
