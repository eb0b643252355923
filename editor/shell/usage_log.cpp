// The usage log "kivoprf.dat": counts starts per day of the month, mode entries and the mode of
// a crash per start. Read whole, checked, updated in memory and written back whole through a
// temporary file, so a log that is short or damaged is never indexed or written out of bounds.
// An update allocates nothing and takes no lock, so that a crash exit may log through it.
#include "editor/shell/usage_log.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/whole_input.hpp"
#include "editor/files/file_io.hpp"
#include "editor/shell/settings_dir.hpp"

UsageLog usage_log;

namespace {

constexpr char kLogName[] = "kivoprf.dat";
constexpr int kModeCounters = 5;

// What a crash exit logs with, made ready at start-up: the log's path (also one too long to open,
// which the crash then names) and the local time's offset from UTC.
std::string crash_log_path;
long crash_utc_offset = 0;
bool crash_log_ready = false;

uint8_t log_bytes[kUsageLogBytes];

// Offset in a day record of start slot n (1-8): its crash byte, the counters follow.
int slot_offset(int n) { return 1 + 6 * (n - 1); }

uint8_t* current_slot(UsageLog* log) {
    int day = log->header[1];
    int n = log->day[day - 1][0];
    return &log->day[day - 1][slot_offset(n)];
}

bool write_log(const char* path, const UsageLog& log) {
    usage_log_to_bytes(log, log_bytes);
    return safe_write(path, log_bytes, sizeof log_bytes, false) == kFileOk;
}

// Up to the whole log into log_bytes: the count read, 0 when a read fails (nothing of it is
// used), -1 when the file cannot be opened or is not a regular file.
long read_log(const char* path) {
    InputResult opened;
    const int fd = open_input(path, opened);
    if (fd < 0) return -1;
    size_t got = 0;
    while (got < sizeof log_bytes) {
        const ssize_t n = read(fd, log_bytes + got, sizeof log_bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) got = 0;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    return static_cast<long>(got);
}

}  // namespace

void usage_log_to_bytes(const UsageLog& log, uint8_t* out) {
    std::memcpy(out, log.header, kUsageHeaderBytes);
    for (int d = 0; d < kUsageDays; ++d)
        std::memcpy(out + kUsageHeaderBytes + d * kUsageRecordBytes, log.day[d], kUsageRecordBytes);
}

void usage_log_from_bytes(UsageLog* log, const uint8_t* in, size_t size) {
    uint8_t bytes[kUsageLogBytes] = {};
    std::memcpy(bytes, in, size < sizeof bytes ? size : sizeof bytes);
    std::memcpy(log->header, bytes, kUsageHeaderBytes);
    for (int d = 0; d < kUsageDays; ++d)
        std::memcpy(log->day[d], bytes + kUsageHeaderBytes + d * kUsageRecordBytes,
                    kUsageRecordBytes);
}

void usage_log_fresh(UsageLog* log, int month, int day) {
    std::memset(log, 0, sizeof *log);
    log->header[0] = static_cast<uint8_t>(month);
    log->header[1] = static_cast<uint8_t>(day);
    log->day[day - 1][0] = 1;
}

void usage_log_start(UsageLog* log, int month, int day) {
    uint8_t* rec = log->day[day - 1];
    if (log->header[0] == month && log->header[1] == day) {
        int n = rec[0] + 1;
        rec[0] = static_cast<uint8_t>(n > kUsageStartSlots ? kUsageStartSlots : n);
        return;
    }
    // A new day: the slots of the same day of an earlier month are cleared with its count.
    log->header[0] = static_cast<uint8_t>(month);
    log->header[1] = static_cast<uint8_t>(day);
    rec[0] = 1;
    std::memset(rec + 1, 0, 6 * kUsageStartSlots);
}

bool usage_log_slot_valid(const UsageLog& log) {
    int day = log.header[1];
    if (day < 1 || day > kUsageDays) return false;
    int n = log.day[day - 1][0];
    return n >= 1 && n <= kUsageStartSlots;
}

void usage_log_entry(UsageLog* log, int mode) {
    if (mode < 0 || mode >= kModeCounters) return;
    uint8_t* slot = current_slot(log);
    ++slot[1 + mode];  // wraps from 255 to 0
}

void usage_log_crash(UsageLog* log, int mode) {
    current_slot(log)[0] = static_cast<uint8_t>(mode + 1);
}

void today_month_day(int* month, int* day) {
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    *month = t.tm_mon + 1;
    *day = t.tm_mday;
}

void month_day_of(long long local_seconds, int* month, int* day) {
    // The civil calendar's days from 1970-01-01, in eras of 400 years from 0000-03-01.
    long long days = local_seconds / 86400 - (local_seconds % 86400 < 0 ? 1 : 0);
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long in_era = days - era * 146097;
    const long long year_of_era = (in_era - in_era / 1460 + in_era / 36524 - in_era / 146096) / 365;
    const long long day_of_year = in_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long long m = (5 * day_of_year + 2) / 153;  // 0 is March
    *day = static_cast<int>(day_of_year - (153 * m + 2) / 5 + 1);
    *month = static_cast<int>(m < 10 ? m + 3 : m - 9);
}

std::string usage_log_path() { return settings_path(kLogName); }

void usage_log_update(const char* path, int kind, int mode, int month, int day) {
    if (kind < 1 || kind > 3) return;
    if (day < 1 || day > kUsageDays) return;
    const long got = read_log(path);
    if (kind == 1) {
        if (got < 0)
            usage_log_fresh(&usage_log, month, day);
        else {
            usage_log_from_bytes(&usage_log, log_bytes, static_cast<size_t>(got));
            usage_log_start(&usage_log, month, day);
        }
        write_log(path, usage_log);
        return;
    }
    if (got < 0) {
        // A crash's line must not hold its exit up (a stopped terminal, a full pipe).
        if (kind == 3)
            write_texts_without_blocking(STDERR_FILENO, {"Open error ", path, "\n"});
        else
            write_texts(STDERR_FILENO, {"Open error ", path, "\n"});
        return;
    }
    usage_log_from_bytes(&usage_log, log_bytes, static_cast<size_t>(got));
    // A log whose header or count names no slot is begun afresh with this start.
    if (!usage_log_slot_valid(usage_log)) usage_log_fresh(&usage_log, month, day);
    if (kind == 2)
        usage_log_entry(&usage_log, mode);
    else
        usage_log_crash(&usage_log, mode);
    write_log(path, usage_log);
}

void usage_log_prepare() {
    crash_log_path = usage_log_path();
    const time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    crash_utc_offset = t.tm_gmtoff;
    crash_log_ready = true;
}

void copcunt(int kind, int mode) {
    int month = 0, day = 0;
    if (kind == 3 && crash_log_ready) {
        // From inside a crash exit: no time-zone code, whose lock the crashed code may hold.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        month_day_of(static_cast<long long>(now.tv_sec) + crash_utc_offset, &month, &day);
        usage_log_update(crash_log_path.c_str(), kind, mode, month, day);
        return;
    }
    today_month_day(&month, &day);
    std::string path = usage_log_path();
    usage_log_update(path.c_str(), kind, mode, month, day);
}
