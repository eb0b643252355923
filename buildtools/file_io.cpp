// Whole-input reads and whole-file replacements shared by the build tools.
#include "buildtools/file_io.hpp"

#include <cerrno>
#include <cstdio>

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
    auto refused = [&](size_t i, const ReplaceResult& r) {
        failed = i;
        // Before the tool's own line, which names only the file.
        say_directory_refusal(stderr, program_invocation_short_name, r, outputs[i].path);
        errno = r.error;
        if (r.status == ReplaceStatus::not_a_file && r.error == 0) return WriteResult::not_a_file;
        return r.status == ReplaceStatus::cannot_write ? WriteResult::cannot_write : WriteResult::cannot_open;
    };
    // Every output is looked at and written before any is replaced.
    std::vector<FileReplacer> files(outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        ReplaceResult r = files[i].open(outputs[i].path);
        if (r) r = files[i].write(outputs[i].data, outputs[i].size);
        if (!r) return refused(i, r);
    }
    for (size_t i = 0; i < outputs.size(); ++i)
        if (const ReplaceResult r = files[i].commit(); !r) return refused(i, r);
    return WriteResult::ok;
}

void say_not_a_file(const char* tool, const std::string& path)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: Not a regular file\n", tool, path.c_str());
}

}  // namespace buildtools
