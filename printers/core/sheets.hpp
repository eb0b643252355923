// The mains of the printer programs other than the character sheets: each runs the print frame
// with its readers, its job check and its page setup.
#pragma once

int colour_sheet_main(int argc, char** argv, bool large);
int screen_sheet_main(int argc, char** argv, bool large);
int panel_sheet_main(int argc, char** argv);
int map_sheet_main(int argc, char** argv, bool large);
int obj_seq_sheet_main(int argc, char** argv);
int obj2_sheet_main(int argc, char** argv);
int obj2_seq_sheet_main(int argc, char** argv);

// The Mark II sheets' title lines, each written to the page with data_write(0).
void OBJMarkII_Title();
void OBJMarkII_ColorTitle();
void OBJMarkII_CharTitle();
