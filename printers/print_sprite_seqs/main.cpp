// print_sprite_seqs: prints the animation sequences of an OBJ bank.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return obj_seq_sheet_main(argc, argv); }
