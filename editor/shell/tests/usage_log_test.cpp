// The usage log file against bytes laid out by hand: first start, later starts and the eighth
// slot, a new day, mode entries and crashes, and logs that are missing, short or damaged.
#include "editor/shell/usage_log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testing/process.hpp"

namespace {

// A hand-made log image: 2048 zero bytes with setters by file offset.
struct Bytes {
    std::string b = std::string(2048, '\0');
    Bytes& at(size_t off, int v) {
        b[off] = static_cast<char>(v);
        return *this;
    }
    // Byte `off` of day record d (1-31).
    Bytes& day(int d, size_t off, int v) { return at(64 + 64 * (d - 1) + off, v); }
};

class UsageLogFile : public ::testing::Test {
protected:
    kivtest::TempDir dir;
    std::string path = dir.file("kivoprf.dat");
    void run(int kind, int mode, int month, int day) {
        usage_log_update(path.c_str(), kind, mode, month, day);
    }
    std::string file() { return kivtest::read_file(path); }
};

TEST_F(UsageLogFile, FirstStartCreatesTheWholeLog) {
    run(1, 0, 12, 31);
    EXPECT_EQ(file(), Bytes().at(0, 12).at(1, 31).day(31, 0, 1).b);
}

TEST_F(UsageLogFile, StartsOfOneDayCountToEightAndEntriesGoToTheCurrentSlot) {
    run(1, 0, 3, 5);
    run(2, 0, 3, 5);  // slot 1: CGE
    run(2, 0, 3, 5);
    run(1, 0, 3, 5);
    run(2, 4, 3, 5);  // slot 2: OBJ2
    run(2, 3, 3, 6);  // after midnight: still the start's day
    Bytes want;
    want.at(0, 3).at(1, 5).day(5, 0, 2).day(5, 2, 2).day(5, 7 + 5, 1).day(5, 7 + 4, 1);
    EXPECT_EQ(file(), want.b);

    for (int i = 0; i < 7; ++i) run(1, 0, 3, 5);  // nine starts in all
    run(2, 1, 3, 5);                              // the ninth start's SCR entry: slot 8
    want.day(5, 0, 8).day(5, 6 * 8 - 4 + 1, 1);
    EXPECT_EQ(file(), want.b);
}

TEST_F(UsageLogFile, ImageModesAreNotCountedAndCountersWrap) {
    run(1, 0, 7, 1);
    for (int m : {5, 6, 7, -1, 9}) run(2, m, 7, 1);
    EXPECT_EQ(file(), Bytes().at(0, 7).at(1, 1).day(1, 0, 1).b);
    for (int i = 0; i < 256; ++i) run(2, 2, 7, 1);
    run(2, 2, 7, 1);
    EXPECT_EQ(file(), Bytes().at(0, 7).at(1, 1).day(1, 0, 1).day(1, 2 + 2, 1).b);
}

TEST_F(UsageLogFile, CrashRecordsItsModePlusOne) {
    run(1, 0, 2, 10);
    run(1, 0, 2, 10);
    run(2, 3, 2, 10);
    run(3, 3, 2, 10);  // a crash in the map editor, second start of the day
    EXPECT_EQ(file(),
              Bytes().at(0, 2).at(1, 10).day(10, 0, 2).day(10, 7, 4).day(10, 7 + 1 + 3, 1).b);
    run(3, 6, 2, 10);  // a crash while the converter ran
    EXPECT_EQ(static_cast<uint8_t>(file()[64 + 64 * 9 + 7]), 7);
}

TEST_F(UsageLogFile, ANewDayRestartsItsRecordAndKeepsTheRest) {
    Bytes old;
    old.at(0, 1).at(1, 20).at(5, 0x5A).at(63, 0x33);  // header spare bytes are kept
    old.day(20, 0, 3).day(20, 1, 2).day(20, 2, 9);    // the old start day
    old.day(4, 0, 8).day(4, 1, 1).day(4, 9, 7).day(4, 48, 5).day(4, 49, 0x44);
    kivtest::write_file(path, old.b);
    run(1, 0, 2, 4);  // day 4 of the next month
    Bytes want = old;
    want.at(0, 2).at(1, 4);
    for (int off = 1; off <= 48; ++off) want.day(4, off, 0);  // every start slot of day 4
    want.day(4, 0, 1);
    EXPECT_EQ(file(), want.b);
}

TEST_F(UsageLogFile, DamagedLogsAreBegunAfreshAtAModeEntry) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"day 0", Bytes().at(0, 5).at(1, 0).day(1, 0, 1).b},
        {"day 32", Bytes().at(0, 5).at(1, 32).b},
        {"day 255", Bytes().at(0, 5).at(1, 255).b},
        {"count 0", Bytes().at(0, 5).at(1, 9).b},
        {"count 9", Bytes().at(0, 5).at(1, 9).day(9, 0, 9).b},
        {"count 255", Bytes().at(0, 5).at(1, 31).day(31, 0, 255).b},
        {"short header", std::string("\x05", 1)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        kivtest::write_file(path, c.bytes);
        run(2, 1, 6, 15);
        EXPECT_EQ(file(), Bytes().at(0, 6).at(1, 15).day(15, 0, 1).day(15, 3, 1).b) << c.what;
        kivtest::write_file(path, c.bytes);
        run(3, 0, 6, 15);
        EXPECT_EQ(file(), Bytes().at(0, 6).at(1, 15).day(15, 0, 1).day(15, 1, 1).b) << c.what;
    }
}

TEST_F(UsageLogFile, AShortButSoundLogIsReadAsFarAsItGoesAndWrittenWhole) {
    Bytes whole;
    whole.at(0, 4).at(1, 2).day(2, 0, 1);
    kivtest::write_file(path, whole.b.substr(0, 64 + 64 + 1));
    run(2, 0, 4, 2);
    EXPECT_EQ(file(), whole.day(2, 2, 1).b);
}

TEST_F(UsageLogFile, MissingLogAtAModeEntryIsReportedAndNotCreated) {
    testing::internal::CaptureStderr();
    run(2, 0, 1, 1);
    run(3, 0, 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Open error " + path + "\nOpen error " + path + "\n");
    EXPECT_FALSE(kivtest::file_exists(path));
}

TEST(UsageLog, MissingSettingsDirectoryLogsNothing) {
    kivtest::TempDir dir;
    std::string path = dir.file("no-such-dir/kivoprf.dat");
    usage_log_update(path.c_str(), 1, 0, 1, 1);
    EXPECT_FALSE(kivtest::file_exists(path));
}

TEST(UsageLog, TodayMatchesTheLocalCalendar) {
    int month = 0, day = 0;
    today_month_day(&month, &day);
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    EXPECT_EQ(month, t.tm_mon + 1);
    EXPECT_EQ(day, t.tm_mday);
}

// The calendar a crash exit logs by, from plain arithmetic on the seconds.
TEST(UsageLog, MonthAndDayOfLocalSeconds) {
    struct Case {
        long long seconds;
        int month, day;
    } cases[] = {
        {0, 1, 1},                  // 1970-01-01
        {-1, 12, 31},               // 1969-12-31 23:59:59
        {951782400, 2, 29},         // 2000-02-29
        {951868800, 3, 1},          // 2000-03-01
        {1709251199, 2, 29},        // 2024-02-29 23:59:59
        {4107542399, 2, 28},        // 2100-02-28 23:59:59, and no 29th after it
        {4107542400, 3, 1},
        {1735689599, 12, 31},       // 2024-12-31 23:59:59
    };
    for (const Case& c : cases) {
        int month = 0, day = 0;
        month_day_of(c.seconds, &month, &day);
        EXPECT_EQ(month, c.month) << c.seconds;
        EXPECT_EQ(day, c.day) << c.seconds;
    }
}

// A crash is logged on the path and with the clock made ready at start-up, whatever HOME says
// by then; its day is the start's.
TEST(UsageLog, ACrashIsLoggedWhereTheStartPreparedIt) {
    kivtest::TempDir home, elsewhere;
    const char* old = getenv("HOME");
    const std::string saved = old ? old : "";
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(mkdir(home.file(".KIV_QEV").c_str(), 0755), 0);
    copcunt(1, 0);
    usage_log_prepare();
    setenv("HOME", elsewhere.path().c_str(), 1);
    copcunt(3, 3);
    if (old) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
    const std::string log = kivtest::read_file(home.file(".KIV_QEV/kivoprf.dat"));
    ASSERT_EQ(log.size(), 2048u);
    const int day = log[1];
    EXPECT_EQ(log[64 + 64 * (day - 1) + 1], 4);  // the crash mode plus 1 in the start's slot
    int month = 0, today = 0;
    today_month_day(&month, &today);
    EXPECT_EQ(day, today);
}

TEST(UsageLog, PathIsInTheSettingsDirectoryOrTheWorkingDirectory) {
    const char* home = getenv("HOME");
    std::string saved = home ? home : "";
    setenv("HOME", "/h", 1);
    EXPECT_EQ(usage_log_path(), "/h/.KIV_QEV/kivoprf.dat");
    unsetenv("HOME");
    EXPECT_EQ(usage_log_path(), "kivoprf.dat");
    setenv("HOME", "", 1);  // empty is unset, not the root
    EXPECT_EQ(usage_log_path(), "kivoprf.dat");
    if (home) setenv("HOME", saved.c_str(), 1);
}

}  // namespace
