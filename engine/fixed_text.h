#pragma once
// Fixed-length, blank-padded text as the data files and records hold it.
// Only the blank (0x20) pads; a tab is ordinary text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kyv {

template <std::size_t N> class fixed_text {
  public:
    fixed_text() { chars_.fill(' '); }
    fixed_text(std::string_view s) { assign(s); } // NOLINT: implicit by design

    // Cut to N characters or pad with blanks, like a Fortran character assignment.
    void assign(std::string_view s)
    {
        chars_.fill(' ');
        const std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < n; ++i)
            chars_[i] = s[i];
    }
    fixed_text& operator=(std::string_view s)
    {
        assign(s);
        return *this;
    }

    static constexpr std::size_t size() { return N; }
    // The whole field, trailing blanks included.
    std::string str() const { return std::string(chars_.data(), N); }
    // The field without its trailing blanks.
    std::string trimmed() const
    {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ')
            --n;
        return std::string(chars_.data(), n);
    }
    char operator[](std::size_t i) const { return chars_[i]; }
    char& operator[](std::size_t i) { return chars_[i]; }

    bool operator==(const fixed_text&) const = default;

  private:
    std::array<char, N> chars_{};
};

} // namespace kyv
