// The button registry: windows paired with their event lists, kept in fixed-capacity
// save-window lists that the loops search for an event's window, and the generic dispatcher.
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/xlayer/xlayer_state.hpp"

int MakeXButton2(XButton* b, int x, int y, int width, int height, int border, unsigned long bp,
                 unsigned long bg, Window parent, const EventEntry* events, int map);
int MakeXButton3(XButton* b, int x, int y, int width, int height, int border, unsigned long bp,
                 unsigned long bg, Window parent, const EventEntry* events,
                 SaveWindowEntry* list, int capacity, int map);
int SetXButton(XButton* b, Window w, const EventEntry* events, SaveWindowEntry* list,
               int capacity);
// Registration: 1, or -1 when no slot is free.
int SaveWindow(Display* d, Window w, XButton* b, SaveWindowEntry* list);
int SaveWindow2(Display* d, Window w, XButton* b, SaveWindowEntry* list, int capacity);
SaveWindowEntry* SearchLast(SaveWindowEntry* list);
SaveWindowEntry* SearchLast2(SaveWindowEntry* list, int capacity);
// Lookup: 1 with the button stored, -1 when the window is not in the list.
int FindSaveWindow(Display* d, Window w, XButton** b, SaveWindowEntry* list);
int FindSaveWindow2(Display* d, Window w, XButton** b, SaveWindowEntry* list, int capacity);
// Frees every slot of a list (of 1000 slots; FreeSaveWindow2 for another capacity).
void FreeSaveWindow(SaveWindowEntry* list);
void FreeSaveWindow2(SaveWindowEntry* list, int capacity);

// The OR of the masks of a list's entries before its end entry.
unsigned long event_list_mask(const EventEntry* events);
void button_dispatch(XButton* b);
// Expose handler whose data is the address of a text: clears the window and centres the text.
void _MojiWriteCenter(long text);
