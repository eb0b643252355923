// trvconv's own main, run by the seed maker for the palette result files it writes.
#define main trvconv_main
#include "converters/trvconv.cpp"
#undef main

#include "fuzz/seeds.hpp"

namespace seeds {

int trvconv_run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return trvconv_main(static_cast<int>(args.size()), argv.data());
}

}  // namespace seeds
