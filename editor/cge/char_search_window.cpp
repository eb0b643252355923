// The character search window: the four orientation switches, "Search", "Next" and the field
// showing the character number of the hit.
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/char_search.hpp"
#include "editor/cge/cge_windows.hpp"

// Builds the search window's seven buttons and connects them to the search record. The four
// switches carry the address of their orientation flag as the handler argument, while "Search" and
// "Next" both end in CharSearch and differ only in whether the start is first set back to the
// top-left. CharSearch writes the hit to f_char and then has the number field repainted, which
// receives f_char's address for its drawing.
XButton CharSearchButton[7];

namespace {

EventEntry search_event[7][3];

}  // namespace

int CharSearchButtonOpen(Window client)
{
    // Each visit starts without a pattern and with every orientation accepted.
    char_search_reset();
    ChangeBackgroundPixmap(client, ChequerLight);
    struct Button {
        int y, height;
        const char* label;
    };
    static const Button buttons[7] = {{0, 30, "Normal"}, {32, 30, "H"},     {64, 30, "V"},
                                      {96, 30, "VH"},    {130, 30, "Search"}, {162, 30, "Next"},
                                      {194, 60, "Number"}};
    // The order must follow the first four labels in `buttons`, since the same index links label,
    // flag and events.
    int* switches[4] = {&scdat.normal, &scdat.h_flip, &scdat.v_flip, &scdat.vh_flip};
    for (int i = 0; i < 4; ++i) {
        long sw = reinterpret_cast<long>(switches[i]);
        search_event[i][0] = {ExposureMask, Expose, nullptr, _ChrSearchSWExpose, sw};
        search_event[i][1] = {ButtonPressMask, ButtonPress, nullptr, _ChrSearchSWButtonPress, sw};
        search_event[i][2] = {};
    }
    search_event[4][0] = {ButtonPressMask, ButtonPress, nullptr, _ChrSearchButtonPress, 0};
    search_event[4][1] = {};
    search_event[5][0] = {ButtonPressMask, ButtonPress, nullptr, _ChrNextSearchButtonPress, 0};
    search_event[5][1] = {};
    search_event[6][0] = {ExposureMask, Expose, nullptr, _FindChrExpose,
                          reinterpret_cast<long>(f_char)};
    search_event[6][1] = {ButtonPressMask, ButtonPress, nullptr, nullptr, 0};
    search_event[6][2] = {};
    const int h0 = cge_H();
    for (int i = 0; i < 7; ++i) {
        // The first button that cannot be made ends the function with -1, with the earlier ones
        // already created.
        const Button& b = buttons[i];
        if (cge_button(&CharSearchButton[i], 0, b.y, 100, b.height, 1, client, search_event[i],
                       1) < 0)
            return -1;
        ChangeBorderPixmap(CharSearchButton[i].window, ChequerLight);
        Pixmap face = i < 6 ? g_work100x30_pix[i] : g_work100x60_pix;
        Fillboxw(face, gc, 0, 0, 100, b.height, back);
        // The label is centred across the 100 dots, so a text 40 wide starts at 30. Vertically it
        // is centred in the top 30 rows, which puts "Number" in the upper half of its 60-row face.
        text_write(face, gc, 50 - text_width(font0, b.label) / 2, 15 - h0 / 2, b.label, font0);
        ChangeBackgroundPixmap(CharSearchButton[i].window, face);
        Clearwindowarea(CharSearchButton[i].window, 0, 0, 0, 0, 1);
    }
    return 1;
}

void CharSearch()
{
    // The pattern is a copy held in scdat, so after a change of bank the same block is looked for
    // in the new bank's image.
    search_character(CGimage[char_bank & 3], f_char);
    cge_repaint(CharSearchButton[6].window);
}

// The flag must stay 0 or 1, because hit_kind accepts an orientation only when its flag equals 1.
// The change takes effect at the next search; the hit shown is not recomputed.
void _ChrSearchSWButtonPress(long sw_address)
{
    *reinterpret_cast<int*>(sw_address) ^= 1;
    cge_repaint(Event.xany.window);
}

void _ChrSearchButtonPress(long)
{
    scdat.x = scdat.y = 0;
    CharSearch();
}

// Continues from the start the last search left. Once a search has run off the end this finds
// nothing until "Search" or a newly taken pattern resets the start.
void _ChrNextSearchButtonPress(long) { CharSearch(); }
