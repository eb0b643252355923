// textbake on a message file named by its list file; the input's first byte chooses the
// options (-e -b -n -m -t -l8), the rest is the message file. The program's source is built
// from its EUC-JP copy (see CMakeLists.txt) so that its literals are the bytes it compares.
#define main textbake_main
#include "textbake_eucjp.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::put_file(fuzz::scratch_file("m.msg"), data + 1, size - 1);
    fuzz::put_file(fuzz::scratch_file("list"), std::string_view("m.msg\n"));
    std::vector<std::string> args = {"textbake"};
    const char* const options[6] = {"-e", "-b", "-n", "-m", "-t", "-l8"};
    for (int bit = 0; bit < 6; ++bit)
        if (data[0] & (1 << bit)) args.push_back(options[bit]);
    for (const char* name : {"out.dat", "out.tbl", "out.h", "list"}) args.push_back(name);
    fuzz::run_main(textbake_main, args);
    return 0;
}
