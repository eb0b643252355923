// The image modes: IMAGE1 runs the image tool on the editor's display with the banks handed over
// in the exchange files, IMAGE2 and IMAGE3 the two converters; the main window is hidden while
// the child runs.
#pragma once

void image1_main();
void image2_main();
void image3_main();

// Starts `program` by name along PATH with no arguments (no shell) and waits for it. Returns
// the wait status, or -1 when no child process could be made (reported on standard error). A
// program that cannot be started (not found, not executable) is named on standard error
// before the main window is shown again. With `display_name` the program gets DISPLAY set to it.
int run_image_program(const char* program, const char* display_name = nullptr);
