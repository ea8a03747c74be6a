#pragma once
// Number fields of the case file that read back to the value they were
// written from. A value that its fixed field represents keeps that field; one
// that the field would round gets the same kind of field with just enough
// extra digits that reading it back, and dividing by the file's unit factor
// as the reader does, gives the stored double again.
#include <string>

namespace kyv {

// stored x scale under Fw.d, widened rather than asterisks (format_f_fit);
// where that rounds, F(w+k).(d+k) with the smallest k that reads back exactly.
std::string format_f_exact(double stored, double scale, int w, int d);
// stored x scale under Gw.d; where that rounds, G(w+k).(d+k) with the smallest such k.
std::string format_g_exact(double stored, double scale, int w, int d);

} // namespace kyv
