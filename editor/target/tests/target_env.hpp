// What several target link tests share: the fixture files, a program whose address table is the
// fixture one, and bit planes worked out one bit at a time to check the converters against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/process.hpp"

// The path of a file of tests/fixtures.
std::string target_fixture(const std::string& name);

// HOME and KIVPROG at `dir` (short, so the paths fit their records), the fixture address table
// as dir/zef_main.ADD, program "zef_main" chosen and its table read, and the parallel port at
// `plp`. Returns 0, or -1 when a step failed.
int use_fixture_program(const kivtest::TempDir& dir, const std::string& plp);

// Both parameter blocks, their bank and offset settings, the colour and OBJ banks and the screen
// banks' character sizes back to zero.
void clear_parameter_blocks();

// Bit planes of `count` characters of 64 pixel bytes: per row r bytes 2r/2r+1 planes 0/1, then
// 16+2r/17+2r planes 2/3 and so on, the leftmost pixel in bit 7; bitmode 0-2 for 2, 4, 8 bits.
std::vector<uint8_t> planar_reference(const uint8_t* pixels, int count, int bitmode);
