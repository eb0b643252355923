// The seed corpora of the fuzz harnesses, one maker per harness.
#pragma once

#include <cstdint>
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
Files converters_imgtoraw();
Files converters_planetoraw();
Files converters_imgcopy();
Files anim_frames();
Files editor_cgx();
Files editor_col();
Files editor_scr();
Files editor_pnl();
Files editor_map();
Files editor_obj();
Files editor_obx();
Files editor_obz();
Files editor_fls();
Files editor_kivbak();
Files editor_kivbak2();
Files editor_kivbak3();
Files editor_kivbak4();
Files editor_exchange();
Files editor_usage_log();
Files target_pglist();
Files target_addtbl();
Files target_lstfile();
Files target_dat_zef_main();
Files target_dat_tl_main2();
Files printers_print_job();
Files printers_print_job_mark2();
Files printers_xwdprint();
Files printers_printer_list();
Files printers_printer_table();
Files printers_print_queue();

Files imgtool_backup();
Files imgtool_exchange();
Files imgtool_work();
Files imgtool_palette();
Files imgtool_converter();
Files converters_trvconv();
Files imgtool_palshrink();

Files tools_textbake();
Files tools_hdrstamp();
Files tools_seglist();
Files tools_segtable();
Files tools_packswap();
Files tools_roomsplit();
Files tools_roomdecl();
Files tools_listinit();
Files tools_lineorder();
Files tools_chipsound_play();
Files tools_hostchime();

// trvconv run with the argument vector (its name first); its exit status.
int trvconv_run(std::vector<std::string> args);
// A file's bytes, or empty.
std::string slurp(const std::string& path);
// A scratch path of the seed maker's own for a writer to write to.
std::string scratch(const std::string& name);
// A part of a several-file input: its 24-bit length (big endian) and its bytes.
std::string part(const std::string& bytes);
// The bytes with those at `at` replaced (the file grown with zeros where they reach past it).
std::string patched(std::string bytes, size_t at, const std::string& with);
// An SGI picture of w x h pixels and z channels, run-length encoded or verbatim; an SGI file with
// header word `word` (0 magic, 1 storage and bytes a channel, 2 dimension, 3-5 width, height,
// channels) set to `value`.
std::string sgi_picture(bool rle, int w, int h, int z);
std::string sgi_with(std::string sgi, int word, unsigned value);
// Big-endian and little-endian numbers of `n` bytes, for patches.
std::string be(uint64_t v, int n);
std::string le(uint64_t v, int n);

}  // namespace seeds
