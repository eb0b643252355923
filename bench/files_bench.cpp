// Saving and loading the editor's whole state (the four state backups, about 1 MB) beside a
// plain write and read of the same number of bytes in the same directory, and the load's cost
// in plain reads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor/files/state_backup.hpp"
#include "editor/shell/settings_dir.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

std::string g_home;

void setup() {
    if (!g_home.empty()) return;
    char tmpl[] = "/tmp/files_bench_XXXXXX";
    g_home = mkdtemp(tmpl);
    std::atexit([] { std::filesystem::remove_all(g_home); });  // leave no state files behind
    setenv("HOME", g_home.c_str(), 1);
    alloc_pools();
    default_mode_state();
    default_settings();
    for (int i = 0; i < kBanks * kCharsPerBank; ++i)
        for (int p = 0; p < 64; ++p) chars[i]->dot[p] = static_cast<uint8_t>(i + p);
}

size_t state_bytes() {
    size_t total = 0;
    for (const char* n : {"kivbak", "kivbak2", "kivbak3", "kivbak4"}) {
        std::string p = settings_path(n);
        int fd = open(p.c_str(), O_RDONLY);
        if (fd < 0) continue;
        total += static_cast<size_t>(lseek(fd, 0, SEEK_END));
        close(fd);
    }
    return total;
}

void BM_SaveState(benchmark::State& st) {
    setup();
    for (auto _ : st) {
        int rc = file_bkrs(1) | zefdat_bkrs(1) | paintpt_bkrs(1) | zef2dat_bkrs(1);
        benchmark::DoNotOptimize(rc);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * state_bytes()));
}

void BM_LoadState(benchmark::State& st) {
    setup();
    file_bkrs(1), zefdat_bkrs(1), paintpt_bkrs(1), zef2dat_bkrs(1);
    for (auto _ : st) {
        int rc = file_bkrs(0) | zefdat_bkrs(0) | paintpt_bkrs(0) | zef2dat_bkrs(0);
        benchmark::DoNotOptimize(rc);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * state_bytes()));
}

// The same number of bytes written to one file, and read back: the disk-bound floors.
void BM_PlainWrite(benchmark::State& st) {
    setup();
    file_bkrs(1), zefdat_bkrs(1), paintpt_bkrs(1), zef2dat_bkrs(1);
    std::vector<char> buf(state_bytes(), 'x');
    const std::string path = g_home + "/copy";
    for (auto _ : st) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, buf.data(), buf.size()));
        close(fd);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * buf.size()));
}

void BM_PlainRead(benchmark::State& st) {
    setup();
    file_bkrs(1), zefdat_bkrs(1), paintpt_bkrs(1), zef2dat_bkrs(1);
    std::vector<char> buf(state_bytes(), 'x');
    const std::string path = g_home + "/copy";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(write(fd, buf.data(), buf.size()));
    close(fd);
    for (auto _ : st) {
        fd = open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(read(fd, buf.data(), buf.size()));
        close(fd);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * buf.size()));
}

// The console table, and after it how many plain reads of the same bytes one load costs: the
// load should stay within ten, also after the saves have run before it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median) time_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto load = time_.find("BM_LoadState"), plain = time_.find("BM_PlainRead");
        if (load == time_.end() || plain == time_.end() || plain->second <= 0) return;
        char line[160];
        std::snprintf(line, sizeof line, "BM_LoadState / BM_PlainRead = %.1f (at most 10)\n",
                      load->second / plain->second);
        GetOutputStream() << line;
    }

private:
    std::map<std::string, double> time_;
};

}  // namespace

BENCHMARK(BM_SaveState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
