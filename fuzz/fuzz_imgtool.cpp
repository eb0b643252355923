// The image tool's readers of files from its settings directory, chosen when the harness is
// built (KIV_FUZZ_IMGTOOL): 0 its backup file at start-up, 1 bank 1's exchange files as its
// menus read a bank (the input: the character file and the colour file as parts), 2 a
// converter's raw RGB result, 3 the palette result of trvconv; each read into the working image
// as the tool reads it, and a picture read whole goes on through the tool's colour count.
#include "fuzz/harness.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    imgtool_state_reset();  // the tool's images and settings as a fresh process has them
    // The settings directory as a fresh start finds it: this input's files alone (a refused
    // backup of an earlier input kept aside as .BAD would be there otherwise).
    fuzz::remove_tree(fuzz::settings_dir());
    const std::string dir = fuzz::settings_dir();
    fuzz::returns([&] {
        int read = 0;
        switch (KIV_FUZZ_IMGTOOL) {
        case 0:
            fuzz::put_file(dir + "img_kiv_backup", data, size);
            read = data_load();
            break;
        case 1: {
            const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
            fuzz::put_file(exchange_cgx_path(1), p[0]);
            fuzz::put_file(exchange_col_path(1), p[1]);
            read = kiv_data_character_rw(1, 0) & kiv_data_color_rw(1, 0);
            break;
        }
        case 2:
            fuzz::put_file(result_file_path(), data, size);
            read = rgb_data_load(result_file_path().c_str(), image_work_rgb);
            break;
        default:
            fuzz::put_file(result_file_path(), data, size);
            read = palette_data_load(result_file_path().c_str(), image_work_rgb);
            break;
        }
        if (read == 1) color_count(image_work_rgb);
    });
    return 0;
}
