// Zelk buttons (image and text), the simple window and the toolkit's drawing and window
// operations over the shared colours, GCs and font set.
#pragma once

#include "imagetool/zelk/zelk.hpp"

// Data of an image button.
struct zelk_img_button {
    const unsigned char* bits;  // X bitmap, least significant bit first
    int bits_width, bits_height;
    unsigned long foreground, background;
    void (*callback)(void*);
    void* callback_arg;
};

// Data of a text button; the text is the caller's buffer, shown as it is at each redraw.
struct zelk_txt_button {
    const char* text;
    int left;  // 1: text at x 1, else centred
    unsigned long foreground, background;
    void (*callback)(void*);
    void* callback_arg;
};

zelk_window_record* Zelk_MkIMGButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const unsigned char* bits,
                                     int bits_width, int bits_height, void (*callback)(void*), void* arg);
zelk_window_record* Zelk_MkTXTButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const char* text, int left,
                                     void (*callback)(void*), void* arg);
zelk_window_record* Zelk_MkSimpleWindow(int x, int y, unsigned width, unsigned height, unsigned border,
                                        unsigned long border_colour, unsigned long bg, Window parent);

int Zelk_TXTCenterPrint(zelk_window_record* rec);
int Zelk_TXTFrontPrint(zelk_window_record* rec);
int Zelk_IMGCenterPrint(zelk_window_record* rec);
int Zelk_IMGPrint(Window w, int x, int y, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw,
                  int bh);
void Zelk_IMGFillPrint(Window w, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw, int bh);
void Zelk_TXTPrint(Drawable d, int x, int y, unsigned long fg, unsigned long bg, const char* text);
void Zelk_DOCPrint(Drawable d, unsigned long fg, unsigned long bg, const char* text);
void Zelk_TXTSize(const char* text, XRectangle* ink, XRectangle* logical);
void Zelk_TXTWidthHeight(const char* text, int* width, int* height);
void Zelk_InvertON(zelk_window_record* rec);
void Zelk_InvertOFF(zelk_window_record* rec);
void Zelk_Invert(Window w);
void Zelk_MeshFill(zelk_window_record* rec);
void Zelk_Stippled(const unsigned char* bits, int width, int height, unsigned long fg, unsigned long bg, int fill);
void Zelk_PIXClear(Drawable d, unsigned long cell);
void Zelk_RubberBox(Window w, int x, int y, int width, int height);
void Zelk_RubberBoxMove(int width, int height, int dx, int dy);
void Zelk_RubberBoxResize(int* width, int* height, int x, int y, int max_w, int max_h, int min_w, int min_h);
void Zelk_WindowMove(zelk_window_record* rec);
void Zelk_WINMap(zelk_window_record* rec, int flag);
void Zelk_Map(Window w);
void Zelk_UnMap(Window w);
void Zelk_WINClear(Window w);
void Zelk_CopyArea(Drawable src, Drawable dst, int sx, int sy, unsigned width, unsigned height, int dx, int dy);
void Zelk_WINMove(Window w, int x, int y);
void Zelk_WINResize(Window w, unsigned width, unsigned height);
void Zelk_SetBitGravity(Window w, int gravity);
void Zelk_SetWinGravity(Window w, int gravity);
bool Zelk_WINSize(Drawable d, int* width, int* height);
bool Zelk_WINPosition(Window w, int* x, int* y);
int Zelk_GetGeo(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height, unsigned* border,
                unsigned* depth);
int Zelk_GetAttr(Window w, XWindowAttributes* attr);
void Zelk_CNGAttr(Window w, unsigned long mask, XSetWindowAttributes* attr);
int Zelk_GetDepth();
void Zelk_Bell();
void date_set(char* buffer);

// The 16x16 mesh bitmap (a 25% dot pattern).
extern const unsigned char zelk_mesh_bits[32];
