#include "app/about.h"

#include "app/resources/resource_ids.h"
#include "datafiles/case_file_writer.h"
#include "fortran_text/padded_text.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {
constexpr const char* program_line = "KYV_COLUMN";
constexpr const char* description_line = "Hydraulic Rating of Packed Columns";
constexpr const char* maker_line = "BRASK Design Limited";
} // namespace

std::string about_text()
{
    const std::string cr(1, CR);
    const std::string text = std::string(program_line) + cr + description_line + cr + " " + cr +
                             "Version : " + std::string(trim_trailing(file_program_version)) + cr + " " + cr +
                             maker_line;
    return fixed_width(text, 512);
}

void show_about(kit::window_kit& k)
{
    k.dialog_load(ids::dialog_about);
    k.dialog_put_string(ids::field_about_text, about_text());
    k.dialog_show(kit::show_modal);
    k.dialog_unload();
    k.dialog_select(ids::dialog_data_form);
}

} // namespace kyv::app
