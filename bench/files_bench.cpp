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

// The console table, and after it how many plain reads of the same bytes one load costs, in the
// median CPU time of their repetitions (one run's wall time swings with the machine's other
// work): the load should stay within ten, also after the saves have run before it.
constexpr int kRepetitions = 9;

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median_cpu_[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto load = median_cpu_.find("BM_LoadState"), plain = median_cpu_.find("BM_PlainRead");
        if (load == median_cpu_.end() || plain == median_cpu_.end() || plain->second <= 0) return;
        const double ratio = load->second / plain->second;
        char line[200];
        std::snprintf(line, sizeof line,
                      "BM_LoadState / BM_PlainRead = %.1f in median CPU time of %d repetitions (at most 10): %s\n",
                      ratio, kRepetitions, ratio <= 10 ? "ok" : "TOO SLOW");
        GetOutputStream() << line;
    }

private:
    std::map<std::string, double> median_cpu_;
};

}  // namespace

BENCHMARK(BM_SaveState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadState)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
