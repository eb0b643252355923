// Running the build tools from the tests: sanitizer reports kept apart from the tools' own
// statuses, EUC-JP texts made by outside converters, bytes written as hex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/process.hpp"

namespace bttest {

// Exit status the sanitizers use in these runs, so that a report never looks like a tool's own 1.
constexpr int kSanitizerStatus = 86;

// Runs the built tool argv[0] with the rest as arguments, under the EUC-JP locale.
kivtest::RunResult tool(const std::vector<std::string>& argv, const std::string& cwd = "",
                        const std::string& stdin_file = "");
// The same under another locale.
kivtest::RunResult tool_in(const std::string& locale, const std::vector<std::string>& argv, const std::string& cwd = "");

// How a run of a built tool ended and the most memory it held (its peak resident set, in KiB).
struct PeakRun {
    int status = -1;
    long peak_kb = 0;
};
// Runs the built tool argv[0] with the rest as arguments as tool() does, its output thrown away.
PeakRun tool_peak(const std::vector<std::string>& argv, const std::string& cwd = "", const std::string& stdin_file = "");

// A UTF-8 text in EUC-JP, converted by Python's euc_jp codec.
std::string euc_py(const std::string& utf8);
// The same through the C library's converter, for the tools' messages.
std::string euc(const std::string& utf8);

// Output of `python3 -c script args...`, failing the test when Python fails.
std::string python(const std::string& script, const std::vector<std::string>& args = {});

// "00 7f 0a" for the bytes 0x00 0x7F 0x0A, and back.
std::string hex(const std::string& bytes);
std::string unhex(const std::string& text);

std::string repeat(const std::string& s, int n);

}  // namespace bttest
