// The state backups of the settings directory.
#include "editor/files/state_backup.hpp"

int file_bkrs(int) { return -1; }
int zefdat_bkrs(int) { return -1; }
int paintpt_bkrs(int) { return -1; }
int zef2dat_bkrs(int) { return -1; }
int img_data_save() { return -1; }
int img_data_load() { return -1; }
