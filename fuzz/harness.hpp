// What the fuzz harnesses share: a scratch directory of their own (also HOME and TMPDIR, so the
// settings directory is private), inputs written to files there as the programs find them, a
// program's exit() caught as the end of one input, and standard streams redirected around a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A harness's own checks are no code under test: no coverage or address checks of them.
#define KIV_UNCHECKED __attribute__((no_sanitize("coverage", "address")))

namespace fuzz {

// The scratch directory, made at the first call and removed when the process ends.
const std::string& scratch();
std::string scratch_file(const std::string& name);
// The settings directory inside it ("<scratch>/.KIV_QEV/", made).
std::string settings_dir();

// Removes a directory and everything in it.
void remove_tree(const std::string& path);

// Writes the bytes to `path` (replacing it); removes `path` when `data` is null.
void put_file(const std::string& path, const uint8_t* data, size_t size);
inline void put_file(const std::string& path, std::string_view bytes) {
    put_file(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The sparse mode (KIV_FUZZ_SPARSE set in the environment; `scripts/fuzz.sh sparse` runs the
// picture readers so): a picture file is its input followed by a hole to 2 GB, and the fuzzer runs
// under a 64 MB allocation limit and a short time limit per input, so that a reader that reads as
// far as a header claims, rather than what its picture can use, is a finding.
bool sparse_mode();
// The picture file a reader opens: put_file, then the hole in the sparse mode.
void put_picture(const std::string& path, const uint8_t* data, size_t size);

// A fault the harness itself finds past the reader: the message goes to the fuzzer's report
// (standard error as it was before the fuzzer closed it), then the process aborts, so that the
// fuzzer keeps the input.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs `fn`; false when it ended the program through exit() instead of returning. The streams
// and descriptors it left open on the way out are closed, as the end of its process would.
bool returns(const std::function<void()>& fn);

// Standard input read from `path`, standard output written to `stdout_path` and standard error
// to `stderr_path` (each replaced; by default thrown away) while `fn` runs (put a returns() inside
// it, not around it).
void with_streams(const std::string& stdin_path, const std::function<void()>& fn,
                  const std::string& stdout_path = "/dev/null", const std::string& stderr_path = "/dev/null");

// A program's main run with the argument vector (its name first) in the scratch directory,
// standard input from `stdin_path`, its output to `stdout_path` and its messages to `stderr_path`
// (else thrown away); false when it ended through exit(). With `status`, the value main returned or
// exit() was given.
bool run_main(int (*main)(int, char**), std::vector<std::string> args, const std::string& stdin_path = "/dev/null",
              const std::string& stdout_path = "/dev/null", int* status = nullptr,
              const std::string& stderr_path = "/dev/null");

// Plain globals of a program as a fresh process has them: their bytes taken when this is made
// (before the first input) and put back by restore() before each input.
class FreshGlobals {
public:
    template <class... T>
    explicit FreshGlobals(T&... vars) {
        // What owns memory (a string, a vector) put back by its bytes would point at what a later
        // input freed.
        static_assert((std::is_trivially_destructible_v<T> && ...), "only globals that own nothing are put back by their bytes");
        (take(&vars, sizeof vars), ...);
    }
    void restore() const {
        for (const Saved& s : saved_) std::memcpy(s.at, s.bytes.data(), s.bytes.size());
    }

private:
    struct Saved {
        void* at;
        std::vector<uint8_t> bytes;
    };
    void take(void* at, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(at);
        saved_.push_back({at, std::vector<uint8_t>(p, p + size)});
    }
    std::vector<Saved> saved_;
};

// An input cut into `n` parts: each part but the last is preceded by its 24-bit length (big
// endian, cut to what is left); a harness that needs several files takes them so.
std::vector<std::string_view> parts(const uint8_t* data, size_t size, int n);

}  // namespace fuzz
