// print_sprite2_seqs: prints the sequences of an OBJ2 bank from a Mark II job.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return obj2_seq_sheet_main(argc, argv); }
