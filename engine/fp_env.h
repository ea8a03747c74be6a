#pragma once

namespace kyv {

// Flush-to-zero and denormals-are-zero for the whole run: a result too small
// to be normal becomes 0 and a denormal operand counts as 0.
void enable_flush_to_zero();

// Code of the window toolkit can leave the upper halves of the AVX registers
// in use, and where the C library's routines use only the AVX-512 registers
// nothing clears them again: every SSE instruction of a long search then waits
// on those halves (the Billet & Schultes chart ran more than twice as slow
// inside the program as on its own). Clearing them changes no value.
void release_vector_registers();

} // namespace kyv
