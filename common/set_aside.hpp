// Keeping a refused input aside before it is replaced: the file is moved to "<path>.BAD", or,
// when that name is taken, to the first free of "<path>.BAD.1", "<path>.BAD.2", ..., so that an
// earlier refused file is never replaced.
#pragma once

#include <string>

// Moves the regular file `path` to the first free of those names. Returns the name it now has,
// or an empty string when `path` is not a regular file or cannot be moved.
std::string set_aside_refused(const std::string& path);
