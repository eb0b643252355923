// Zelk pixmap view: a framed window onto a pixmap larger than itself, with a title bar that
// moves it, two scroll bars, three handles that resize it within limits and a maximise button.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

zelk_pixmap_view* view_of_frame(zelk_window_record* frame) { return static_cast<zelk_pixmap_view*>(frame->data); }
zelk_view_data* data_of_view(zelk_window_record* view) { return static_cast<zelk_view_data*>(view->data); }

void copy_pixmap_to_view(zelk_window_record* view) {
    const zelk_view_data* v = data_of_view(view);
    int vw, vh;
    if (!Zelk_WINSize(view->window, &vw, &vh)) return;
    Zelk_CopyArea(v->pixmap->window, view->window, v->x_offset, v->y_offset, static_cast<unsigned>(vw),
                  static_cast<unsigned>(vh), 0, 0);
}

void view_handler(zelk_window_record* rec) {
    const int code = ZELKEvent.event.type;
    if (code == ZELK_EXPOSE) {
        copy_pixmap_to_view(rec);
        return;
    }
    const zelk_view_data* v = data_of_view(rec);
    if (code >= ZELK_ENTER && code <= ZELK_DCLICK && v->callback) v->callback(v->callback_arg);
}

// The four parts shown inverted while the pointer is inside the frame.
void highlight(zelk_pixmap_view* pv, bool on) {
    for (zelk_window_record* r : {pv->title, pv->corner_handle, pv->right_handle, pv->bottom_handle})
        on ? Zelk_InvertON(r) : Zelk_InvertOFF(r);
}

void frame_handler(zelk_window_record* rec) {
    zelk_pixmap_view* pv = view_of_frame(rec);
    const int code = ZELKEvent.event.type;
    if (code != ZELK_ENTER && code != ZELK_LEAVE) return;
    Zelk_MUSQuery(rec->window);
    const bool over_child = ZELKEvent.child != 0;
    if (code == ZELK_ENTER && over_child && pv->highlighted != 1) {
        pv->highlighted = 1;
        highlight(pv, true);
    } else if (code == ZELK_LEAVE && !over_child && pv->highlighted) {
        pv->highlighted = 0;
        highlight(pv, false);
    }
}

unsigned dim(int n) { return static_cast<unsigned>(n < 1 ? 1 : n); }

// Lays the frame and its parts out at W x H; the title row's buttons and the handles follow by gravity.
void relayout(zelk_window_record* frame, int W, int H) {
    zelk_pixmap_view* pv = view_of_frame(frame);
    zelk_view_data* v = data_of_view(pv->view);
    Zelk_WINResize(frame->window, dim(W), dim(H));
    Zelk_WINResize(pv->title->window, dim(W - 51), 16);
    Zelk_WINResize(pv->right_handle->window, 16, dim(H - 34));
    Zelk_WINResize(pv->bottom_handle->window, dim(W - 17), 16);
    int pw, ph;
    if (!Zelk_WINSize(pv->pixmap->window, &pw, &ph)) return;
    Zelk_PIXprint(pv->pixmap);
    Zelk_WINResize(pv->view->window, dim(W - 34), dim(H - 51));
    zelk_clamp_offsets(v, pw, ph, W - 34, H - 51);

    auto* hb = static_cast<zelk_scroll_bar*>(pv->horizontal_bar->data);
    Zelk_WINResize(pv->horizontal_bar->window, dim(W - 34), 16);
    Zelk_WINResize(hb->trough->window, dim(W - 74), 8);
    Zelk_WINResize(hb->thumb->window, dim(zelk_thumb_length(W - 34, pw, W - 74)), 8);
    int tx, ty;
    if (Zelk_WINPosition(hb->thumb->window, &tx, &ty))
        Zelk_WINMove(hb->thumb->window, static_cast<int>(double(W - 74) / pw * v->x_offset - 1), ty);

    auto* vb = static_cast<zelk_scroll_bar*>(pv->vertical_bar->data);
    Zelk_WINResize(pv->vertical_bar->window, 16, dim(H - 51));
    Zelk_WINResize(vb->trough->window, 8, dim(H - 91));
    Zelk_WINResize(vb->thumb->window, 8, dim(zelk_thumb_length(H - 51, ph, H - 91)));
    if (Zelk_WINPosition(vb->thumb->window, &tx, &ty))
        Zelk_WINMove(vb->thumb->window, tx, static_cast<int>(double(H - 91) / ph * v->y_offset - 1));
    Zelk_Map(frame->window);
}

// Largest frame: the pixmap with its decorations, within the main window.
void largest_frame(zelk_pixmap_view* pv, int* lw, int* lh) {
    int mw = 0, mh = 0, pw = 0, ph = 0;
    Zelk_WINSize(theMain, &mw, &mh);
    Zelk_WINSize(pv->pixmap->window, &pw, &ph);
    *lw = std::min(mw, pw + 34);
    *lh = std::min(mh, ph + 51);
}

void maximise(void* arg) {
    auto* frame = static_cast<zelk_window_record*>(arg);
    zelk_pixmap_view* pv = view_of_frame(frame);
    auto* button = static_cast<zelk_img_button*>(pv->maximise->data);
    int W, H;
    if (!pv->maximised) {
        if (!Zelk_WINSize(frame->window, &pv->saved_width, &pv->saved_height) ||
            !Zelk_WINPosition(frame->window, &pv->saved_x, &pv->saved_y))
            return;
        largest_frame(pv, &W, &H);
        Zelk_WINMove(frame->window, 0, 0);
        pv->maximised = 1;
        button->bits = zelk_big_square_bits;
    } else {
        W = pv->saved_width;
        H = pv->saved_height;
        Zelk_WINMove(frame->window, pv->saved_x, pv->saved_y);
        pv->maximised = 0;
        button->bits = zelk_small_square_bits;
    }
    Zelk_WINClear(pv->maximise->window);
    Zelk_IMGCenterPrint(pv->maximise);
    relayout(frame, W, H);
}

enum class Handle { width, height, corner };

void resize_by(zelk_window_record* frame, Handle which) {
    zelk_pixmap_view* pv = view_of_frame(frame);
    int w, h, x0, y0, lw, lh;
    if (!Zelk_WINSize(frame->window, &w, &h) || !Zelk_WINPosition(frame->window, &x0, &y0)) return;
    largest_frame(pv, &lw, &lh);
    const bool sets_w = which != Handle::height, sets_h = which != Handle::width;
    int bw, bh;
    Zelk_RubberBoxResize(&bw, &bh, x0, y0, sets_w ? lw + 1 : w + 1, sets_h ? lh + 1 : h + 1, sets_w ? 200 : w + 1,
                         sets_h ? 200 : h + 1);
    relayout(frame, sets_w ? bw - 1 : w, sets_h ? bh - 1 : h);
}

void width_resize(void* frame) { resize_by(static_cast<zelk_window_record*>(frame), Handle::width); }
void height_resize(void* frame) { resize_by(static_cast<zelk_window_record*>(frame), Handle::height); }
void corner_resize(void* frame) { resize_by(static_cast<zelk_window_record*>(frame), Handle::corner); }
void move_frame(void* frame) { Zelk_WindowMove(static_cast<zelk_window_record*>(frame)); }

zelk_window_record* frame_button(int x, int y, unsigned w, unsigned h, Window frame, const unsigned char* bits,
                                 void (*callback)(void*), void* arg, int gravity) {
    zelk_window_record* r = Zelk_MkIMGButton(x, y, w, h, 1, theFGpix, theBGpix, frame, bits, 16, 16, callback, arg);
    if (callback) Zelk_EXPEventON(r->window, zelk_bit(ZELK_PRESS));
    if (gravity) Zelk_SetWinGravity(r->window, gravity);
    return r;
}

}  // namespace

zelk_window_record* Zelk_MkPixMap(int x, int y, unsigned width, unsigned height, Window parent, unsigned pw,
                                  unsigned ph, const char* title, void (*callback)(void*), void* arg) {
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    auto* pv = zelk_alloc<zelk_pixmap_view>("No memory for win_add data");
    pv->x = x, pv->y = y, pv->width = w, pv->height = h;
    zelk_window_record* frame = Zelk_MkSimpleWindow(x, y, width + 34, height + 51, 1, theFGpix, theBGpix, parent);
    frame->data = pv;
    frame->handler = frame_handler;
    frame->event_mask = zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE);
    XSelectInput(theDisplay, frame->window, EnterWindowMask | LeaveWindowMask);
    const Window fw = frame->window;

    char* title_copy = zelk_strdup(title ? title : "", "No memory for zelk data");
    pv->title = Zelk_MkTXTButton(-1, -1, dim(w - 17), 16, 1, theFGpix, theBGpix, fw, title_copy, 0, move_frame, frame);
    Zelk_EXPEventON(pv->title->window, zelk_bit(ZELK_PRESS));
    pv->maximise = frame_button(w + 17, -1, 16, 16, fw, zelk_small_square_bits, maximise, frame, NorthEastGravity);
    pv->decorations[0] = frame_button(w, -1, 16, 16, fw, zelk_diamond_bits, nullptr, nullptr, NorthEastGravity);
    pv->decorations[1] = frame_button(w - 17, -1, 16, 16, fw, zelk_bar_bits, nullptr, nullptr, NorthEastGravity);
    pv->right_handle =
        frame_button(w + 17, 16, 16, dim(h + 17), fw, zelk_width_handle_bits, width_resize, frame, NorthEastGravity);
    pv->bottom_handle =
        frame_button(-1, h + 34, dim(w + 17), 16, fw, zelk_height_handle_bits, height_resize, frame, SouthWestGravity);
    pv->corner_handle =
        frame_button(w + 17, h + 34, 16, 16, fw, zelk_corner_handle_bits, corner_resize, frame, SouthEastGravity);
    pv->side_decoration = frame_button(-1, 16, 16, 16, fw, zelk_compass_bits, nullptr, nullptr, 0);

    auto* pd = zelk_alloc<zelk_pixmap_data>("No memory for pixmap_data data");
    pd->width = static_cast<int>(pw), pd->height = static_cast<int>(ph);
    const Pixmap pixmap = XCreatePixmap(theDisplay, fw, pw, ph, static_cast<unsigned>(Zelk_GetDepth()));
    Zelk_PIXClear(pixmap, theBGpix);
    pv->pixmap = zelk_new_record(pixmap, fw, 0, nullptr, pd);

    auto* vd = zelk_alloc<zelk_view_data>("No memory for view data");
    vd->pixmap = pv->pixmap;
    vd->callback = callback;
    vd->callback_arg = arg;
    pv->view = Zelk_MkSimpleWindow(16, 33, width, height, 1, theFGpix, theBGpix, fw);
    pv->view->data = vd;
    pv->view->handler = view_handler;
    pv->view->event_mask = zelk_bit(ZELK_EXPOSE);
    XSelectInput(theDisplay, pv->view->window, ZELK_XEVENTS);
    XMapWindow(theDisplay, pv->view->window);

    pv->horizontal_bar =
        Zelk_MkScrollBar(16, 16, width, 16, 1, theFGpix, theBGpix, fw, pv->pixmap, pv->view, 0, 0, nullptr);
    pv->vertical_bar =
        Zelk_MkScrollBar(-1, 33, 16, height, 1, theFGpix, theBGpix, fw, pv->pixmap, pv->view, 1, 0, nullptr);
    XMapWindow(theDisplay, fw);
    return pv->pixmap;
}

void Zelk_PIXprint(zelk_window_record* pixmap) {
    zelk_window_record* frame = Zelk_FindContext(pixmap->parent);
    if (!frame || !frame->data) return;
    copy_pixmap_to_view(view_of_frame(frame)->view);
}
