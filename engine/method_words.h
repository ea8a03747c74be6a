#pragma once
// The words of a rating method (each method's are in the method table,
// engine/methods.h) and of each calculation basis: the word the case and
// results files carry, the letters by which the case file reader knows a word,
// and the name the program shows.
#include <array>
#include <string_view>

#include "engine/records.h"

namespace kyv {

struct method_words {
    std::string_view file_word;    // "method = GPDC" in case files, "Method ... = GPDC" in results files
    std::string_view read_key;     // the first three letters of a file's word, upper-cased
    std::string_view old_read_key; // the key of the word older files carry; empty when none
    std::string_view shown;        // status bar and chart titles, padded to 25 characters
};

struct basis_words {
    calc_basis basis;
    std::string_view file_word; // "basis      = diameter" in case files, a results file's basis row
    std::string_view read_key;  // the first two letters of a file's word, upper-cased
    std::string_view shown;     // the form's mode cell and the picker's options, padded to 20 characters
};

inline constexpr std::array<basis_words, 3> basis_word_table{{
    {.basis = basis_diameter, .file_word = "diameter", .read_key = "DI", .shown = "Diam. set"},
    {.basis = basis_percent_flood, .file_word = "flood", .read_key = "FL", .shown = "% flood set"},
    {.basis = basis_pd_per_m, .file_word = "PD", .read_key = "PD", .shown = "DP/m set"},
}};

// The row of a basis number; nullptr outside 1..3.
constexpr const basis_words* words_of_basis(int basis)
{
    for (const basis_words& w : basis_word_table)
        if (w.basis == basis) return &w;
    return nullptr;
}

// The shown name of a basis number; blank for a number that names none.
const fixed_text<20>& basis_name(int basis);

} // namespace kyv
