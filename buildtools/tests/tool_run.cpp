// Helpers for running the build tools in tests.
#include "buildtools/tests/tool_run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace bttest {

namespace {

kivtest::RunResult run_tool(const std::string& locale, const std::vector<std::string>& argv, const std::string& cwd,
                            const std::string& stdin_file)
{
    // argv must hold at least the tool's name, since its first element is replaced by the built
    // program's path.
    std::vector<std::string> args = argv;
    args[0] = kivtest::built_program(argv[0]);
    kivtest::Process::Options o;
    o.cwd = cwd;
    o.stdin_file = stdin_file;
    // 86 repeats kSanitizerStatus inside a string, so the two must change together, here and in
    // tool_peak().
    o.env["ASAN_OPTIONS"] = "detect_leaks=0:exitcode=86";
    o.env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=86:print_stacktrace=1";
    o.env["LC_ALL"] = locale;
    return kivtest::run(args, o);
}

}  // namespace

kivtest::RunResult tool(const std::vector<std::string>& argv, const std::string& cwd, const std::string& stdin_file)
{
    // The locale of the build staff's shells: the tools' messages come out in EUC-JP.
    return run_tool("ja_JP.eucJP", argv, cwd, stdin_file);
}

kivtest::RunResult tool_in(const std::string& locale, const std::vector<std::string>& argv, const std::string& cwd)
{
    return run_tool(locale, argv, cwd, "");
}

PeakRun tool_peak(const std::vector<std::string>& argv, const std::string& cwd, const std::string& stdin_file)
{
    std::vector<std::string> args = argv;
    args[0] = kivtest::built_program(argv[0]);
    std::map<std::string, std::string> env;
    // Splits at the first '=', so "A=b=c" gives A and "b=c". The assignments below then replace
    // inherited settings of the same name instead of adding duplicates.
    for (char** e = environ; *e; ++e)
        if (const char* eq = std::strchr(*e, '=')) env[std::string(*e, size_t(eq - *e))] = eq + 1;
    env["ASAN_OPTIONS"] = "detect_leaks=0:exitcode=86";
    env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=86:print_stacktrace=1";
    env["LC_ALL"] = "ja_JP.eucJP";
    std::vector<std::string> pairs;
    for (const auto& [k, v] : env) pairs.push_back(k + "=" + v);
    // The pointers lead into the strings of args and pairs, which must stay unchanged until the
    // child has called execve.
    std::vector<char*> av, ev;
    for (std::string& a : args) av.push_back(a.data());
    for (std::string& p : pairs) ev.push_back(p.data());
    av.push_back(nullptr);
    ev.push_back(nullptr);
    const std::string in = stdin_file.empty() ? "/dev/null" : stdin_file;
    // Everything the child needs is made before the fork; it only calls async-signal-safe functions.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int i = ::open(in.c_str(), O_RDONLY), o = ::open("/dev/null", O_WRONLY);
        // A failed setup step gives 127, as a failed execve does. _exit keeps the child from
        // flushing stdio buffers copied from the parent.
        if (i < 0 || o < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(o, 2) < 0) ::_exit(127);
        // Coming after the open, this leaves a relative stdin_file resolved against the caller's
        // directory, not cwd.
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::execve(av[0], av.data(), ev.data());
        ::_exit(127);
    }
    PeakRun r;
    rusage use{};
    int st = 0;
    // When the fork or the wait fails, the defaults stand: status -1 and peak 0. wait4 gives the
    // usage of the child it reaps, so earlier runs do not raise the peak.
    if (pid < 0 || ::wait4(pid, &st, 0, &use) != pid) return r;
    // A death by signal lands above 128, as in a shell: SIGKILL, number 9, gives 137.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.peak_kb = use.ru_maxrss;
    return r;
}

std::string python(const std::string& script, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    kivtest::RunResult r = kivtest::run(argv);
    // EXPECT_EQ does not stop the test, so after a failure the caller still gets whatever the
    // script printed.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

std::string euc_py(const std::string& utf8)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("in"), utf8);
    python("import sys; open(sys.argv[2],'wb').write(open(sys.argv[1],encoding='utf-8').read().encode('euc_jp'))",
           {dir.file("in"), dir.file("out")});
    return kivtest::read_file(dir.file("out"));
}

std::string euc(const std::string& utf8)
{
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    EXPECT_NE(cd, iconv_t(-1));
    // Two bytes of room per input byte is enough, as EUC-JP takes at most three for a character.
    // Three kana are 9 bytes of UTF-8: of the 22 bytes here 6 get used, and the resize below cuts
    // off the other 16.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* o = out.data();
    size_t out_left = out.size();
    EXPECT_NE(iconv(cd, &in, &in_left, &o, &out_left), size_t(-1));
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

std::string hex(const std::string& bytes)
{
    std::string s;
    char b[4];
    // Unsigned, or a byte such as 0xFF could be sign-extended and print as more than two digits,
    // overflowing the room in b.
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        if (!s.empty()) s += ' ';
        s += b;
    }
    return s;
}

std::string unhex(const std::string& text)
{
    std::string out;
    int nibbles = 0, v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else continue;
        v = v * 16 + d;
        if (++nibbles == 2) {
            out += char(v);
            nibbles = v = 0;
        }
    }
    return out;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace bttest
