#pragma once
// The items of the "&Method" popup, in the menu's order: one per rating method,
// with its command id and its text (&& shows one &). The engine's method table
// knows no menus; this table follows it, and the build fails while a method of
// the method table has no item here.
#include <array>
#include <string_view>

#include "engine/methods.h"

namespace kyv::app {

struct method_item {
    rating_method method;
    int command;
    std::string_view text;
};

inline constexpr auto method_menu = std::to_array<method_item>({
    {.method = rating_method::gpdc, .command = 40011, .text = "GPDC /  Flood Curve"},
    {.method = rating_method::kg_strigle, .command = 40019, .text = "GPDC (Strigle) / Kister&&Gill Flood"},
    {.method = rating_method::billet_schultes, .command = 40012, .text = "Billet && Schultes"},
});

// The command that selects a method; 0 for a number that names none.
constexpr int command_of_method(rating_method method)
{
    for (const method_item& i : method_menu)
        if (i.method == method) return i.command;
    return 0;
}

namespace method_menu_checks {
constexpr bool one_item_per_method()
{
    if (method_menu.size() != method_table.size()) return false;
    for (const method_row& r : method_table)
        if (command_of_method(r.method) == 0) return false;
    return true;
}
} // namespace method_menu_checks
static_assert(method_menu_checks::one_item_per_method(),
              "every method of the method table (engine/methods.h) has one item in method_menu "
              "(app/resources/method_menu.h): its command id and its menu text");

} // namespace kyv::app
