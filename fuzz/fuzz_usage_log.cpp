// The usage log kivoprf.dat as the editor updates it: a start, a mode entry and a crash, each on
// the input as the file; the date comes from the input's last two bytes.
#include "editor/shell/usage_log.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::settings_dir() + "kivoprf.dat";
    const int month = size >= 1 ? data[size - 1] % 12 + 1 : 1;
    const int day = size >= 2 ? data[size - 2] % 31 + 1 : 1;
    for (int kind = 1; kind <= 3; ++kind) {
        fuzz::put_file(path, data, size);
        fuzz::returns([&] { usage_log_update(path.c_str(), kind, kind + 1, month, day); });
    }
    return 0;
}
