// The usage log "kivoprf.dat" of the settings directory: per day of the month the number of
// starts, and per start the entries into each editing mode and the mode of a crash. Plain code.
#pragma once

#include <cstdint>
#include <string>

constexpr int kUsageHeaderBytes = 64;
constexpr int kUsageDays = 31;
constexpr int kUsageRecordBytes = 64;
constexpr int kUsageLogBytes = kUsageHeaderBytes + kUsageDays * kUsageRecordBytes;  // 2048
constexpr int kUsageStartSlots = 8;

// The log as it stands in the file: header (month, day of the last start, 62 kept bytes) and
// one 64-byte record per day: count of starts, eight 6-byte start slots {crash mode + 1,
// entries into modes 0-4}, 15 spare bytes.
struct UsageLog {
    uint8_t header[kUsageHeaderBytes];
    uint8_t day[kUsageDays][kUsageRecordBytes];
};

// The last copy read or written by copcunt.
extern UsageLog usage_log;

// The whole log as its 2048 file bytes, and back (a short input leaves the rest zero).
void usage_log_to_bytes(const UsageLog& log, uint8_t* out);
void usage_log_from_bytes(UsageLog* log, const uint8_t* in, size_t size);

// A fresh log for a first start on month/day: count 1 on that day, everything else zero.
void usage_log_fresh(UsageLog* log, int month, int day);
// A start on month/day: one more start that day (at most 8), or a new day.
void usage_log_start(UsageLog* log, int month, int day);
// True when the header's day and that day's count name a start slot inside the record.
bool usage_log_slot_valid(const UsageLog& log);
// An entry into `mode` (kind 2) or a crash in `mode` (kind 3) in the current start's slot;
// the log must name a valid slot.
void usage_log_entry(UsageLog* log, int mode);
void usage_log_crash(UsageLog* log, int mode);

// The current month 1-12 and day of the month, by the local time.
void today_month_day(int* month, int* day);

// The month 1-12 and day of the month of a time given as seconds since 1970-01-01 00:00 local
// time, by plain arithmetic (async-signal-safe).
void month_day_of(long long local_seconds, int* month, int* day);

// The log's path: the settings directory (or the working directory without HOME) and the name.
std::string usage_log_path();
// One use of the log file at `path` on the given date: kind 1 a start, 2 a mode entry, 3 a
// crash; other kinds do nothing. It allocates nothing and takes no lock, and a crash's "Open error"
// line goes out only where it cannot block.
void usage_log_update(const char* path, int kind, int mode, int month, int day);
// Makes ready what logging a crash needs: the log's path and the local time's offset from UTC
// now, so that a crash exit reads neither the environment nor the time-zone data.
void usage_log_prepare();
// The log's single entry: usage_log_update on the log's path and today's date; a crash (kind 3),
// once usage_log_prepare has run, on the path and with the offset it made ready.
void copcunt(int kind, int mode);
