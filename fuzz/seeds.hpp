// The seed corpora of the fuzz harnesses, one maker per harness.
#pragma once

#include <string>
#include <vector>

namespace seeds {

using Files = std::vector<std::string>;  // the seed files' bytes

Files pictures_mag();
Files pictures_pic();
Files pictures_sgi();
Files pictures_ppm();
Files pictures_tiff();
Files pictures_trv_cgx();

// A file's bytes, or empty.
std::string slurp(const std::string& path);
// A scratch path of the seed maker's own for a writer to write to.
std::string scratch(const std::string& name);
// A part of a several-file input: its 16-bit length (big endian) and its bytes.
std::string part(const std::string& bytes);

}  // namespace seeds
