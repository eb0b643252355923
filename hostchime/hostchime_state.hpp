// The host chime's process-wide state: where it is installed, the hosts it may chime on and
// the ones with somebody logged in, and its Xt/Motif handles.
#pragma once

// The X types by their declarations alone, so that the plain code needs no X header.
typedef struct _WidgetRec* Widget;
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;

constexpr int kHostListSize = 256;  // 255 names and the closing null entry

extern char pro_name[256];                // program directory, ending in "/"
extern char* host_data[kHostListSize];    // names read from the host list file "Gwep"
extern char* host_name[kHostListSize];    // listed hosts with somebody logged in, in rwho order
extern Widget toplevel;                   // the application shell
extern Widget form;                       // the Motif form holding the buttons
extern Display* display;                  // the shell's display, taken after realisation
extern Window window;                     // the shell's window, taken after realisation
