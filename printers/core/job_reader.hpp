// Readers of the print job file: each reads its fixed area into the state of print_state.hpp and,
// when the file ends early, reports the area, removes the job file and ends the program with 1.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Opens the job file `filename` for reading into `fp`, or ends the run with its message. Only a
// regular file is a job; one that cannot be opened or is none is not this program's and stays.
void open_job_file();
// True when the file just opened for the page image is the regular file that was read as the job.
bool own_job_file(int page_fd);
// Removes the job file (or the page image written over it) when it is still the regular file
// this program opened; false when that removal failed.
bool remove_job_file();

// Records read from `in` into `dst` with one buffered read (fewer than `count` on a short file).
size_t read_records(FILE* in, void* dst, size_t size, size_t count);

// Prints the message line (one %s for filename, an optional %d), closes the job file if open,
// closes the page image, removes the job file and exits with status 1.
[[noreturn]] void job_fail(const char* format, int number = 0);
// The data error of a job field, one line ("<file> DATA ERROR (<what>) !!!"), the same end.
[[noreturn]] void job_data_error(const char* what);
// The same for a message naming another path than the job file (the printer table).
[[noreturn]] void job_fail_path(const char* format, const std::string& path);

void initial_color();
void _initial_read();
void _character_read();
void _screen_read();
void _obj_read();
void _objseq_read();
void _panel_read();
void _map_read();

// A cell table entry makes sense: flip 0-3, priority and palette 0-15, character 0-1023.
bool cell_ok(const unsigned char* cell);
// Ends the run with the data error of `what` when any set cell of the table fails cell_ok.
void check_cells(const unsigned char (*cells)[6], int count, const char* what);
