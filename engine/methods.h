#pragma once
// Each rating method defined once: its words, its rating, the packings it may
// use, its flow parameters and what its charts and the Plot menu offer. A
// method added to rating_method gets its row in method_row_of; -Wswitch names
// that switch and every other switch over the method that it must fill.
#include <array>
#include <cstddef>
#include <tuple>

#include "engine/billet_schultes.h"
#include "engine/gpdc.h"
#include "engine/kg_strigle.h"
#include "engine/method_words.h"
#include "engine/records.h"
#include "engine/state.h"

namespace kyv {

// The flow parameters of a method, both bounds accepted: those its rating
// takes and those its chart spans.
struct flow_range {
    double low;
    double high;
};

// What the charts and the Plot menu offer under a method.
struct method_charts {
    // The method's curves are correlations in flow and capacity parameter: it
    // has a chart of capacity against flow parameter too, its mass-flux chart
    // is converted from it and marks the case at its flow and capacity
    // parameter. Else its points are searched on the rated case's own column,
    // in mass fluxes only.
    bool capacity_form;
    bool below_flood_only; // Plot offers a case only while it is below flood
};

struct method_row {
    rating_method method;
    method_words words;
    void (*rate)(column_state& s, int case_no);
    // What a packing needs for the method: a packing of the packing file that
    // has it carries the method's usable flag, which packing_usable reads.
    bool (*has_constants)(const packing_record& p);
    flow_range flow;
    method_charts charts;
    bool case_warnings; // the rating marks a case that warned, in an iteration or at flood (calc_warning)
};

constexpr method_row method_row_of(rating_method m)
{
    switch (m) {
    case rating_method::gpdc:
        return {.method = m,
                .words = {.file_word = "GPDC",
                          .read_key = "GPD",
                          .old_read_key = "NOR",
                          .shown = "GPDC(Eckert) + Flood line"},
                .rate = rate_gpdc,
                .has_constants = [](const packing_record& p) { return p.packing_factor > 0; },
                .flow = {.low = 0.02, .high = 4.0},
                .charts = {.capacity_form = true, .below_flood_only = false},
                .case_warnings = false};
    case rating_method::billet_schultes:
        return {.method = m,
                .words = {.file_word = "Billet & Schultes",
                          .read_key = "BIL",
                          .old_read_key = {},
                          .shown = "Billet & Schultes"},
                .rate = rate_billet_schultes,
                .has_constants = [](const packing_record& p) { return p.has_billet_schultes_constants(); },
                .flow = {.low = 0.008, .high = 2.7},
                .charts = {.capacity_form = false, .below_flood_only = true},
                .case_warnings = true};
    case rating_method::kg_strigle:
        return {.method = m,
                .words = {.file_word = "KG-Strigle",
                          .read_key = "KG-",
                          .old_read_key = {},
                          .shown = "GPDC(Strigle) + K&G"},
                .rate = rate_kg_strigle,
                .has_constants =
                    [](const packing_record& p) {
                        return p.packing_factor > 0 && p.packing_factor <= kg_max_packing_factor;
                    },
                .flow = {.low = 0.005, .high = 5.0},
                .charts = {.capacity_form = true, .below_flood_only = false},
                .case_warnings = false};
    }
    return {}; // a number that names no method
}

// Every method, in number order.
inline constexpr std::array<method_row, 3> method_table{
    method_row_of(rating_method::gpdc),
    method_row_of(rating_method::billet_schultes),
    method_row_of(rating_method::kg_strigle),
};

// The row of a method; nullptr for a number that names none.
constexpr const method_row* row_of(rating_method m)
{
    return method_index(m) < method_table.size() ? &method_table[method_index(m)] : nullptr;
}

namespace method_table_checks {
constexpr bool in_number_order()
{
    for (std::size_t i = 0; i < method_table.size(); ++i)
        if (method_index(method_table[i].method) != i) return false;
    return true;
}
// A saved file's word must read back: each read_key is the start of its file_word, upper-cased.
constexpr bool words_read_back()
{
    for (const method_row& r : method_table) {
        const std::string_view w = r.words.file_word;
        if (w.size() < r.words.read_key.size()) return false;
        for (std::size_t i = 0; i < r.words.read_key.size(); ++i) {
            const char c = w[i] >= 'a' && w[i] <= 'z' ? static_cast<char>(w[i] - 'a' + 'A') : w[i];
            if (c != r.words.read_key[i]) return false;
        }
    }
    return true;
}
} // namespace method_table_checks
static_assert(method_table_checks::in_number_order());
// A method with its case in method_row_of has its row in method_table too.
static_assert(method_row_of(static_cast<rating_method>(method_table.size() + 1)).method == rating_method{});
static_assert(method_table_checks::words_read_back());
static_assert(std::tuple_size_v<decltype(packing_record::usable)> == method_table.size());

} // namespace kyv
