// Output files written to a temporary name and renamed into place.
#include "converters/out_file.hpp"

#include <cerrno>
#include <cstdio>

// Passes open, write and commit to the replacer through one funnel, which keeps the latest result
// and copies a failure's code to errno, so that say_failure can word it afterwards.
bool OutFile::done(const ReplaceResult& r)
{
    result_ = r;
    if (!r) errno = r.error;
    return bool(r);
}

bool OutFile::open(const std::string& path, LinkRule links)
{
    // Kept before the attempt, since a failed open is reported with this path too.
    path_ = path;
    return done(file_.open(path, links));
}

bool OutFile::write(const void* data, size_t n) { return done(file_.write(data, n)); }

bool OutFile::commit() { return done(file_.commit()); }

void OutFile::discard() { file_.discard(); }

void OutFile::say_failure(const char* tool) const
{
    say_directory_refusal(stderr, tool, result_, path_);
    if (not_a_file())
        std::fprintf(stderr, "%s: %s: %s\n", tool, path_.c_str(), result_.cause().c_str());
    else
        std::fprintf(stderr, "%s: %s\n", path_.c_str(), result_.cause().c_str());
}
