// The print job file's readers and the one failure path every printer program shares.
#include "printers/core/job_reader.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/whole_input.hpp"
#include "printers/core/print_state.hpp"

// The job file as this program opened it: a directory, a device or a file someone else put
// under the name meanwhile is never removed.
static bool job_owned = false;
// Device and inode together identify the file whatever its name, which is how a replaced file is
// told from the job.
static dev_t job_dev = 0;
static ino_t job_ino = 0;

static bool take_identity(int file) {
    struct stat st;
    job_owned = ::fstat(file, &st) == 0 && S_ISREG(st.st_mode);
    job_dev = st.st_dev;
    job_ino = st.st_ino;
    return job_owned;
}

// Both failures come before take_identity, so job_owned is still false and job_fail leaves the
// file in place.
void open_job_file() {
    InputResult opened;
    fp = fopen_input(filename.c_str(), opened);
    if (!fp && opened.status == InputStatus::not_a_file)
        job_fail("%s OPEN ERROR (NOT A REGULAR FILE) !!!\n");
    if (!fp) job_fail("%s OPEN ERROR (READ) !!!\n");
    // The identity comes from the open stream, not from the name, so it describes the very file
    // that will be read.
    take_identity(fileno(fp));
}

bool own_job_file(int page_fd) {
    struct stat st;
    return job_owned && ::fstat(page_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == job_dev &&
           st.st_ino == job_ino;
}

bool remove_job_file() {
    if (!job_owned) return true;
    struct stat st;
    // lstat does not follow links, so a symbolic link now standing under the name is not a regular
    // file and stays.
    if (::lstat(filename.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != job_dev ||
        st.st_ino != job_ino)
        return true;  // gone (a command took the page away) or no longer ours
    // ENOENT counts as success: the file went between the two calls, and its absence is the wanted
    // result.
    return ::unlink(filename.c_str()) == 0 || errno == ENOENT;
}

size_t read_records(FILE* in, void* dst, size_t size, size_t count) {
    return std::fread(dst, size, count, in);
}

// Both handles are reset after closing, so a repeated call closes nothing twice. The result of the
// removal is dropped, as the run is already ending with status 1.
static void close_and_remove() {
    if (fp) {
        std::fclose(fp);
        fp = nullptr;
    }
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    remove_job_file();
}

void job_fail(const char* format, int number) {
    // Formats without %d simply ignore the extra argument. The message is flushed before the job
    // file goes.
    std::printf(format, filename.c_str(), number);
    std::fflush(stdout);
    close_and_remove();
    std::exit(1);
}

void job_data_error(const char* what) {
    // The text becomes part of a printf format, so it must contain no percent sign.
    std::string format = std::string("%s DATA ERROR (") + what + ") !!!\n";
    job_fail(format.c_str());
}

void job_fail_path(const char* format, const std::string& path) {
    std::printf(format, path.c_str());
    std::fflush(stdout);
    close_and_remove();
    std::exit(1);
}

void initial_color() {
    fore = 255;
    back = 254;
    col_r = 253;
    col_g = 252;
    col_b = 251;
    col_c = 250;
    col_m = 249;
    col_y = 248;
}

// The areas are read in sequence without seeking, so this must run before the other readers, and
// those must follow the order of the file.
void _initial_read() {
    open_job_file();
    if (read_records(fp, pr_st, sizeof pr_st, 1) != 1) job_fail("%s READ ERROR (PARAMETER) !!!\n");
    if (read_records(fp, coldt, 6, kJobColours) != kJobColours)
        job_fail("%s READ ERROR (COLOR) !!!\n");
}

void _character_read() {
    if (read_records(fp, CHAR, 64, kJobChars) != kJobChars)
        job_fail("%s READ ERROR (CHARACTER) !!!\n");
}

void _screen_read() {
    if (read_records(fp, SCHR, 6, kJobScreenCells) != kJobScreenCells)
        job_fail("%s READ ERROR (SCREEN) !!!\n");
}

void _obj_read() {
    // One read for each object lets the message give the number of the first one missing.
    for (int n = 0; n < kJobObjects; ++n)
        if (read_records(fp, obj[n], 10 * kJobObjParts, 1) != 1)
            job_fail("%s: %d: READ ERROR (OBJ) !!!\n", n);
}

void _objseq_read() {
    for (int n = 0; n < kJobSequences; ++n)
        if (read_records(fp, seq[n], 2 * kJobSeqSteps, 1) != 1)
            job_fail("%s READ ERROR (OBJ[SEQ]) !!!\n");
}

void _panel_read() {
    if (read_records(fp, PCHR, 6, kJobPanelCells) != kJobPanelCells)
        job_fail("%s READ ERROR (PANEL) !!!\n");
}

void _map_read() {
    if (read_records(fp, MPNL, 6, kJobMapCells) != kJobMapCells)
        job_fail("%s READ ERROR (MAP) !!!\n");
}

bool cell_ok(const unsigned char* cell) {
    int character = cell[4] << 8 | cell[5];
    return cell[0] <= 3 && cell[1] <= 15 && cell[2] <= 15 && character <= 1023;
}

// Byte 3 marks a cell as set; unset cells may hold any values, so code using the table must test
// that byte before the others.
void check_cells(const unsigned char (*cells)[6], int count, const char* what) {
    for (int i = 0; i < count; ++i) {
        if (cells[i][3] != 0 && !cell_ok(cells[i])) job_data_error(what);
    }
}
