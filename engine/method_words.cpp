#include "engine/method_words.h"

#include <cstddef>

namespace kyv {

namespace {
// By basis number, each padded to its stored width; 0 is the blank of no basis.
const std::array<fixed_text<20>, basis_word_table.size() + 1> basis_names = [] {
    std::array<fixed_text<20>, basis_word_table.size() + 1> names{};
    for (const basis_words& w : basis_word_table)
        names.at(static_cast<std::size_t>(w.basis)) = w.shown;
    return names;
}();
} // namespace

const fixed_text<20>& basis_name(int basis)
{
    return words_of_basis(basis) != nullptr ? basis_names.at(static_cast<std::size_t>(basis))
                                            : basis_names[0];
}

} // namespace kyv
