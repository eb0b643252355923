// One line of a target program's address table: "label: R,W,S" with the skip count, the bus
// address and the size, read as numbers for a board frame or as words for the transfer command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The three field texts after the first ':' (and the blanks or tabs after it), split at commas.
// Returns 0, or -2 when the ':' or a field is missing.
int address_field_texts(std::string_view line, std::string fields[3]);

// The fields as hexadecimal numbers. Returns 0, or -2 when a field is missing or not a number.
int address_fields(std::string_view line, long* r, long* w, long* s);

// Appends the transfer command's words for the fields: "-r<R> -w<W> -s<S>" split at blanks and
// tabs, as a command line would be (a field " 18000" after "-w" becomes a word of its own).
// Returns 0, or -2 (nothing appended) when a field is missing.
int address_field_words(std::string_view line, std::vector<std::string>& words);

// Splits a text into words at blanks and tabs.
void split_words(std::string_view text, std::vector<std::string>& words);
