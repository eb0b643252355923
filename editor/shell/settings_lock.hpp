// The lock that keeps a second kiv off one settings directory: an flock on "kiv.lock" in it (in
// the working directory while HOME is unset), held for the editor's life and dropped by the
// system however the editor ends, so that a crash leaves no stale lock. No X here.
#pragma once

enum class SettingsLock {
    held,          // this editor holds it
    refused,       // another kiv holds it: named on standard error with its process number
    unlocked,      // the directory or its file system allows none: said on standard error, and
                   // the editor runs without it
    no_directory,  // the settings directory is missing and was not to be made: nothing done
};

// Takes the lock, making the settings directory first when it is missing and `make_directory`
// says so. The lock's file holds the holder's process number and is never inherited by the
// programs the editor starts.
SettingsLock lock_settings(bool make_directory);
// Whether this start made the settings directory for its lock.
bool settings_directory_made();
