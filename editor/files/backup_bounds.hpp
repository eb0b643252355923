// The ranges of the values the start-up takes from the four state backups. A backup is read as
// it stands; before anything indexes a table, sizes a window or sends a colour to the server
// with what it held, every value outside its range takes its default. No X here.
#pragma once

#include <string>

// What one bounding changed, per backup file (0 "kivbak" ... 3 "kivbak4").
struct BackupBoundReport {
    int count[4] = {};        // values set to their defaults
    // Those fields, each once with the first value read ("optparam tablet 2", "screen cell 1500
    // and 3 more"), comma-separated.
    std::string fields[4];
};

// Brings every value the four state backups hold into its range; a value outside it takes its
// default. Returns how many values it changed; `report`, when given, says which.
int bound_backup_state(BackupBoundReport* report = nullptr);
// Whether every value the four state backups hold is in its range (nothing is changed).
bool backup_state_in_range();
