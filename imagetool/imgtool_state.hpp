// The image tool's image state: the globals every command of img_kiv works on, plain data
// that the display layer only shows.
#pragma once

#include <cstdint>
#include <string>

constexpr int kImgSide = 256;                          // images are 256x256 pixels
constexpr int kImgPixels = kImgSide * kImgSide;        // 65,536 pixels
constexpr int kRawRgbBytes = 3 * kImgPixels;           // a raw RGB image: 196,608 bytes
constexpr int kPaletteScratch = 4096;                  // first entry of the sort's group area
constexpr int kPaletteEntries = kPaletteScratch + 7 * 256;  // palette plus the seven groups

extern uint8_t image_master_rgb[kRawRgbBytes];   // the source image (last import or bank read)
extern uint8_t image_work_rgb[kRawRgbBytes];     // the working image: shown, processed, written
extern uint8_t image_restore_rgb[kRawRgbBytes];  // the one-step undo image
extern uint8_t print_image_work[kRawRgbBytes];   // scratch copy the colour analysis works on
extern uint16_t image_work_palette[kImgPixels];  // colour number of each working pixel
extern uint8_t color_work_palette[kPaletteEntries][3];  // working palette, then sort scratch
extern int color_work_palette_count;             // valid palette entries, key colour included
extern int image_work_color_count;               // distinct colours at the last count, 257 = more
extern int32_t rgb_data[32768];                  // 5-bit histogram of the quantiser
extern uint8_t color_nuki_r_num, color_nuki_g_num, color_nuki_b_num;           // key colour
extern uint8_t color_control_r_num, color_control_g_num, color_control_b_num;  // PUT colour
// The panels' value texts: two full-width hexadecimal digits in EUC-JP ("００" at start).
extern char color_control_r_txt[5], color_control_g_txt[5], color_control_b_txt[5];
extern char color_nuki_r_txt[5], color_nuki_g_txt[5], color_nuki_b_txt[5];
extern uint8_t fix_color[256][3];                // colours the fixed-colour reducer keeps
extern int fix_color_count;                      // entries of fix_color in use, 0-256
extern int menu2_mode;                           // 0 GET, 1 PUT, 2 fix, 3 key
extern int G_auto_file_read_xpos, G_auto_file_read_ypos;     // continuous-import box corner
extern int G_auto_file_read_width, G_auto_file_read_height;  // its size; 0 = no box
extern uint8_t G_kiv_data_color_bank;            // exchange CGX trailer: colour bank
extern uint8_t G_kiv_data_color_bg_obj;          // exchange CGX trailer: 0 BG, 1 OBJ
extern uint8_t G_kiv_data_color_bit;             // exchange CGX trailer: bit mode
extern int level;                                // argument of the last reduction command
extern int msg_line;                             // next line of the message window
extern int G_exit_flg;                           // set by EXIT; ends the main loop

// Clears the whole state to its start values (black images, empty lists, GET mode).
void imgtool_state_reset();

// The display layer's seams. A message arrives as EUC-JP text with its line of the message
// window (0-9) and whether the window is to be cleared first; the redraw shows the working
// image with its colour numbers and palette. Both do nothing while unset (headless use).
extern void (*imgtool_message_hook)(const char* eucjp_text, int line, bool clear_first);
extern void (*imgtool_show_hook)();

// Writes one message (UTF-8 in the code, handed on in EUC-JP) on the next of the message
// window's 10 lines; the eleventh starts a cleared window again.
void msg_write(const char* utf8_text);
// The same after printf-style formatting.
void msg_writef(const char* utf8_format, ...) __attribute__((format(printf, 1, 2)));
// UTF-8 to EUC-JP; what EUC-JP cannot hold (or no UTF-8) becomes "?".
std::string to_eucjp(const char* utf8_text);
