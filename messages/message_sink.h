#pragma once
// Modal message boxes leave the Qt-free core through this interface: the
// application connects it to the kit, tests record what was shown.
#include <initializer_list>
#include <string>
#include <string_view>

namespace kyv {

// Kit codes of a message box.
enum box_buttons : int { buttons_ok = 0, buttons_ok_cancel = 1 };
enum box_icon : int { icon_none = 0, icon_question = 2, icon_exclamation = 3, icon_information = 4 };

struct message_box {
    int buttons = buttons_ok;
    int icon = icon_information;
    int default_button = 1;
    std::string text; // lines joined by CR (character 13), in UTF-8
    std::string title;
};

class message_sink {
  public:
    virtual ~message_sink() = default;
    // Shows the box modally; returns 1 when it was confirmed (OK), 0 otherwise.
    virtual int show(const message_box& box) = 0;
};

// The texts of the program (case names, packing names, lines read from its
// files) are Latin-1, one byte a character; boxes are UTF-8, as the file names
// that the file dialog gives are. Such a text enters a box through box_text.
inline std::string box_text(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Shows an OK box with the information icon, the form every core message takes.
inline int inform(message_sink& sink, std::string text, std::string title)
{
    message_box box;
    box.text = std::move(text);
    box.title = std::move(title);
    return sink.show(box);
}

inline constexpr char CR = '\r';

// The title of every warning box of the core and of the program.
inline constexpr std::string_view warning_title = "Warning";

// The line that parts a box's message from what the program does next.
inline constexpr std::string_view rule_line = "   --------------  ";

// The lines of a box's text joined by CR, the way every box of the program is written.
inline std::string join_lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) text += CR;
        text += line;
        first = false;
    }
    return text;
}

} // namespace kyv
