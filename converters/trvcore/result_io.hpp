// Writing one fixed result file whole; a file that cannot be written ends the program.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr char kFileOpenError[] = "FILE OPEN ERROR!\n";
inline constexpr char kFileCreateError[] = "file create error![%s]\n";

// result_base + ext gets `bytes`, replacing an earlier file (never writing through a link
// planted there); on failure `error_format` (with the path for %s) on standard output, exit 1.
void write_result(const char* ext, const std::vector<uint8_t>& bytes, const char* error_format);

// While set, write_result hands each result's bytes here instead of writing a file: for a
// program that puts the results under names of its own (the batch converter).
using ResultSink = void (*)(const char* ext, const std::vector<uint8_t>& bytes);
extern ResultSink result_sink;
