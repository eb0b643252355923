// xwdprint: prints an XWD page image from standard input on the pr801 colour printer by writing
// that printer's command stream to standard output.
#include <cstdio>

#include "printers/xwdprint/xwd_stream.hpp"

int main(int argc, char** argv) {
    Pr801Settings settings = parameter(argc, argv);
    return xwdprint_run(stdin, stdout, stderr, settings);
}
