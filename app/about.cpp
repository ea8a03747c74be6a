#include "app/about.h"

#include "app/resources/resource_ids.h"
#include "datafiles/case_file_writer.h"
#include "fortran_text/padded_text.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {
constexpr const char* program_line = "KYV_COLUMN";
constexpr const char* description_line = "Hydraulic Rating of Packed Columns";
constexpr const char* version_start = "Version : ";
constexpr const char* maker_line = "BRASK Design Limited";
} // namespace

std::string about_text()
{
    const std::string version = version_start + std::string(trim_trailing(file_program_version));
    return fixed_width(join_lines({program_line, description_line, " ", version, " ", maker_line}), 512);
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
