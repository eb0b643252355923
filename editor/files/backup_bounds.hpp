// The ranges of the values the start-up takes from the four state backups. A backup is read as
// it stands; before anything indexes a table, sizes a window or sends a colour to the server
// with what it held, every value outside its range takes its default. No X here.
#pragma once

#include <string>

// What one bounding changed, per backup file (0 "kivbak" ... 3 "kivbak4").
struct BackupBoundReport {
    int count[4] = {};        // values set to their defaults
    std::string fields[4];    // the names of those fields, each once, comma-separated
};

// Brings every value the four state backups hold into its range; a value outside it takes its
// default. Returns how many values it changed; `report`, when given, says which.
int bound_backup_state(BackupBoundReport* report = nullptr);
// Whether every value the four state backups hold is in its range (nothing is changed).
bool backup_state_in_range();
