// The usage log "kivoprf.dat": counts starts per day of the month, mode entries and the mode of
// a crash per start. Read whole, checked, updated in memory and written back whole through a
// temporary file, so a log that is short or damaged is never indexed or written out of bounds.
#include "editor/shell/usage_log.hpp"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "editor/files/file_io.hpp"
#include "editor/shell/settings_dir.hpp"

UsageLog usage_log;

namespace {

constexpr char kLogName[] = "kivoprf.dat";
constexpr int kModeCounters = 5;

// Offset in a day record of start slot n (1-8): its crash byte, the counters follow.
int slot_offset(int n) { return 1 + 6 * (n - 1); }

uint8_t* current_slot(UsageLog* log) {
    int day = log->header[1];
    int n = log->day[day - 1][0];
    return &log->day[day - 1][slot_offset(n)];
}

bool write_log(const char* path, const UsageLog& log) {
    uint8_t bytes[kUsageLogBytes];
    usage_log_to_bytes(log, bytes);
    return safe_write(path, bytes, sizeof bytes, false) == kFileOk;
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

std::string usage_log_path() { return settings_path(kLogName); }

void usage_log_update(const char* path, int kind, int mode, int month, int day) {
    if (kind < 1 || kind > 3) return;
    if (day < 1 || day > kUsageDays) return;
    std::vector<uint8_t> bytes;
    long got = read_file(path, bytes, kUsageLogBytes);
    if (kind == 1) {
        if (got < 0)
            usage_log_fresh(&usage_log, month, day);
        else {
            usage_log_from_bytes(&usage_log, bytes.data(), static_cast<size_t>(got));
            usage_log_start(&usage_log, month, day);
        }
        write_log(path, usage_log);
        return;
    }
    if (got < 0) {
        fprintf(stderr, "Open error %s\n", path);
        return;
    }
    usage_log_from_bytes(&usage_log, bytes.data(), static_cast<size_t>(got));
    // A log whose header or count names no slot is begun afresh with this start.
    if (!usage_log_slot_valid(usage_log)) usage_log_fresh(&usage_log, month, day);
    if (kind == 2)
        usage_log_entry(&usage_log, mode);
    else
        usage_log_crash(&usage_log, mode);
    write_log(path, usage_log);
}

void copcunt(int kind, int mode) {
    int month = 0, day = 0;
    today_month_day(&month, &day);
    std::string path = usage_log_path();
    usage_log_update(path.c_str(), kind, mode, month, day);
}
