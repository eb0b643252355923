// The stand-in entry of an editing mode that is not built yet: it maps the menus, runs the
// common event loop and returns when the mode is left.
#pragma once

void placeholder_mode();
