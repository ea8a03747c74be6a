#pragma once

namespace kyv {

// Flush-to-zero and denormals-are-zero for the whole run: a result too small
// to be normal becomes 0 and a denormal operand counts as 0.
void enable_flush_to_zero();

}  // namespace kyv
