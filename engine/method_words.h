#pragma once
// The words of each rating method and calculation basis, one row each: the
// word the case and results files carry, the letters by which the case file
// reader knows a word, and the name the program shows.
#include <array>
#include <string_view>

#include "engine/records.h"

namespace kyv {

struct method_words {
    rating_method method;
    std::string_view file_word;    // "method = GPDC" in case files, "Method ... = GPDC" in results files
    std::string_view read_key;     // the first three letters of a file's word, upper-cased
    std::string_view old_read_key; // the key of the word older files carry; empty when none
    std::string_view shown;        // status bar and chart titles, padded to 25 characters
};

// A saved file's word must read back: each read_key is the start of its file_word, upper-cased.
inline constexpr std::array<method_words, 3> method_word_table{{
    {.method = method_gpdc,
     .file_word = "GPDC",
     .read_key = "GPD",
     .old_read_key = "NOR",
     .shown = "GPDC(Eckert) + Flood line"},
    {.method = method_billet_schultes,
     .file_word = "Billet & Schultes",
     .read_key = "BIL",
     .old_read_key = {},
     .shown = "Billet & Schultes"},
    {.method = method_kg_strigle,
     .file_word = "KG-Strigle",
     .read_key = "KG-",
     .old_read_key = {},
     .shown = "GPDC(Strigle) + K&G"},
}};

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

// The row of a method or basis number; nullptr outside 1..3.
constexpr const method_words* words_of_method(int method)
{
    for (const method_words& w : method_word_table)
        if (w.method == method) return &w;
    return nullptr;
}

constexpr const basis_words* words_of_basis(int basis)
{
    for (const basis_words& w : basis_word_table)
        if (w.basis == basis) return &w;
    return nullptr;
}

} // namespace kyv
