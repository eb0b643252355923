// The image tool's globals and its message seam.
#include "imagetool/imgtool_state.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/text_convert.hpp"

// Holds the one set of global buffers, counters and value texts that the image tool's commands
// share, and passes messages on to the display. imgtool_state_reset puts the data back to its
// start values. A message goes from msg_writef through msg_write, which picks the line and
// converts the text, to the hook if one is set.
uint8_t image_master_rgb[kRawRgbBytes];
uint8_t image_work_rgb[kRawRgbBytes];
uint8_t image_restore_rgb[kRawRgbBytes];
uint8_t print_image_work[kRawRgbBytes];
uint16_t image_work_palette[kImgPixels];
uint8_t color_work_palette[kPaletteEntries][3];
int color_work_palette_count;
int image_work_color_count;
int32_t rgb_data[32768];
uint8_t color_nuki_r_num, color_nuki_g_num, color_nuki_b_num;
uint8_t color_control_r_num, color_control_g_num, color_control_b_num;
char color_control_r_txt[5], color_control_g_txt[5], color_control_b_txt[5];
char color_nuki_r_txt[5], color_nuki_g_txt[5], color_nuki_b_txt[5];
uint8_t fix_color[256][3];
int fix_color_count;
int menu2_mode;
int G_auto_file_read_xpos, G_auto_file_read_ypos;
int G_auto_file_read_width, G_auto_file_read_height;
uint8_t G_kiv_data_color_bank;
uint8_t G_kiv_data_color_bg_obj;
uint8_t G_kiv_data_color_bit;
int level;
int msg_line;
int G_exit_flg;

void (*imgtool_message_hook)(const char* eucjp_text, int line, bool clear_first);
void (*imgtool_show_hook)();

// Leaves the two hooks as they are, so a display already attached stays attached. The value texts
// are copied with five bytes: two 2-byte characters and the closing NUL.
void imgtool_state_reset() {
    std::memset(image_master_rgb, 0, sizeof image_master_rgb);
    std::memset(image_work_rgb, 0, sizeof image_work_rgb);
    std::memset(image_restore_rgb, 0, sizeof image_restore_rgb);
    std::memset(print_image_work, 0, sizeof print_image_work);
    std::memset(image_work_palette, 0, sizeof image_work_palette);
    std::memset(color_work_palette, 0, sizeof color_work_palette);
    std::memset(rgb_data, 0, sizeof rgb_data);
    std::memset(fix_color, 0, sizeof fix_color);
    color_work_palette_count = image_work_color_count = 0;
    color_nuki_r_num = color_nuki_g_num = color_nuki_b_num = 0;
    color_control_r_num = color_control_g_num = color_control_b_num = 0;
    // "００" in EUC-JP.
    for (char* t : {color_control_r_txt, color_control_g_txt, color_control_b_txt, color_nuki_r_txt,
                    color_nuki_g_txt, color_nuki_b_txt})
        std::memcpy(t, "\xa3\xb0\xa3\xb0", 5);
    fix_color_count = menu2_mode = 0;
    G_auto_file_read_xpos = G_auto_file_read_ypos = 0;
    G_auto_file_read_width = G_auto_file_read_height = 0;
    G_kiv_data_color_bank = G_kiv_data_color_bg_obj = G_kiv_data_color_bit = 0;
    level = msg_line = G_exit_flg = 0;
}

std::string to_eucjp(const char* utf8_text) { return convert_text("EUC-JP", "UTF-8", utf8_text, "?"); }

void msg_write(const char* utf8_text) {
    bool clear_first = false;
    if (msg_line >= 10) {
        clear_first = true;
        msg_line = 0;
    }
    // The converted text is a temporary that ends with this statement, so a hook that needs it
    // later must copy it. Without a hook the line still advances.
    if (imgtool_message_hook) imgtool_message_hook(to_eucjp(utf8_text).c_str(), msg_line, clear_first);
    ++msg_line;
}

// Formatting comes before the conversion, so string arguments must be UTF-8 like the format.
void msg_writef(const char* utf8_format, ...) {
    char text[512];
    va_list ap;
    va_start(ap, utf8_format);
    // Text beyond 511 bytes is cut off; the buffer always ends in a NUL.
    std::vsnprintf(text, sizeof text, utf8_format, ap);
    va_end(ap);
    msg_write(text);
}
