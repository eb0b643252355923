// The palette-group quantiser written straight from its definition, cell by cell:
// the reference the fast library version must match exactly.
#pragma once

#include <cstdint>

void ref_calc(int32_t* box);
void ref_quant0(int p);
double ref_step2();
int ref_palette_groups(int k);
