// Whole-input reads and whole-file replacements shared by the build tools.
#include "buildtools/file_io.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

namespace buildtools {

InputResult read_whole_file(const std::string& path, std::vector<uint8_t>& data, size_t max_size)
{
    return read_whole_input(path.c_str(), data, max_size);
}

bool read_input(const std::string& path, std::vector<uint8_t>& data, const InputMessages& words, size_t max_size)
{
    InputResult r = read_whole_file(path, data, max_size);
    if (r) return true;
    std::fflush(stdout);
    const char* own = r.status == InputStatus::cannot_open ? words.cannot_open
                      : r.status == InputStatus::cannot_read ? words.cannot_read
                                                             : nullptr;
    if (own)
        std::fprintf(stderr, own, path.c_str());
    else
        std::fprintf(stderr, "%s: %s: %s\n", words.tool, path.c_str(), r.cause().c_str());
    return false;
}

WriteResult replace_files(const std::vector<OutputFile>& outputs, size_t& failed)
{
    const ReplaceResult r = ::replace_files(outputs, failed);
    if (r) return WriteResult::ok;
    // Before the tool's own line, which names only the file.
    say_directory_refusal(stderr, program_invocation_short_name, r, outputs[failed].path);
    errno = r.error;
    if (r.status == ReplaceStatus::not_a_file && r.error == 0) return WriteResult::not_a_file;
    return r.status == ReplaceStatus::cannot_write ? WriteResult::cannot_write : WriteResult::cannot_open;
}

namespace {

void say_output_cause(const char* tool, const std::string& path, const char* cause)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", tool, path.c_str(), cause);
}

}  // namespace

void say_not_a_file(const char* tool, const std::string& path) { say_output_cause(tool, path, "Not a regular file"); }

void say_write_failed(const char* tool, const std::string& path)
{
    say_output_cause(tool, path, std::strerror(errno));
}

}  // namespace buildtools
