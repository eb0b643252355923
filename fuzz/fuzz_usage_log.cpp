// The usage log kivoprf.dat as the editor updates it: a start, a mode entry and a crash, each on
// the input as the file; the date comes from the input's last two bytes. Each log written must be
// the one the update's rules give: a start counts one more start of the day (at most eight) or
// begins the day afresh, an entry or a crash marks the day's last start (a log that names no such
// start is begun afresh first).
#include <cstring>

#include "editor/shell/usage_log.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace {

// The log the update must write, from the file's bytes (a short file's rest zero).
std::string expected(const uint8_t* data, size_t size, int kind, int mode, int month, int day) {
    std::string log(kUsageLogBytes, '\0');
    std::memcpy(log.data(), data, size < log.size() ? size : log.size());
    auto at = [&](int d, int offset) -> char& { return log[kUsageHeaderBytes + (d - 1) * kUsageRecordBytes + offset]; };
    auto fresh = [&] {
        log.assign(kUsageLogBytes, '\0');
        log[0] = static_cast<char>(month);
        log[1] = static_cast<char>(day);
        at(day, 0) = 1;
    };
    if (kind == 1) {
        if (static_cast<uint8_t>(log[0]) == month && static_cast<uint8_t>(log[1]) == day) {
            const int n = static_cast<uint8_t>(at(day, 0)) + 1;
            at(day, 0) = static_cast<char>(n > 8 ? 8 : n);
        } else {
            log[0] = static_cast<char>(month);
            log[1] = static_cast<char>(day);
            at(day, 0) = 1;
            for (int i = 1; i <= 48; ++i) at(day, i) = 0;
        }
        return log;
    }
    const int d = static_cast<uint8_t>(log[1]);
    if (d < 1 || d > 31 || static_cast<uint8_t>(at(d, 0)) < 1 || static_cast<uint8_t>(at(d, 0)) > 8) fresh();
    const int last = static_cast<uint8_t>(log[1]);
    const int slot = 1 + 6 * (static_cast<uint8_t>(at(last, 0)) - 1);
    if (kind == 2)
        at(last, slot + 1 + mode) = static_cast<char>(at(last, slot + 1 + mode) + 1);
    else
        at(last, slot) = static_cast<char>(mode + 1);
    return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::settings_dir() + "kivoprf.dat";
    const int month = size >= 1 ? data[size - 1] % 12 + 1 : 1;
    const int day = size >= 2 ? data[size - 2] % 31 + 1 : 1;
    for (int kind = 1; kind <= 3; ++kind) {
        fuzz::put_file(path, data, size);
        fuzz::returns([&] { usage_log_update(path.c_str(), kind, kind + 1, month, day); });
        const std::string written = fuzz::file_text(path);
        if (written != expected(data, size, kind, kind + 1, month, day))
            fuzz::fail("harness: the log after update %d of %d/%d is not the one its rules give", kind, month, day);
    }
    return 0;
}
