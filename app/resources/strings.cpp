#include <cstdint>
#include <string>

#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"

namespace kyv::app::resources {

namespace {

// One record of the stored status-text format: the command id as a 16-bit
// little-endian word, then the text and its NUL.
void append_status_record(std::string& bytes, int id, std::string_view text)
{
    bytes += static_cast<char>(id & 0xFF);
    bytes += static_cast<char>((id >> 8) & 0xFF);
    bytes += text;
    bytes += '\0';
}

} // namespace

std::vector<kit::menu_status_resource> menu_status_texts()
{
    using namespace ids;
    std::string bytes;
    append_status_record(bytes, cmd_save_results, "Save current results to file");
    append_status_record(bytes, cmd_case_data_from_file, "Open and read in data from an existing file");
    append_status_record(bytes, cmd_save_input_data, "Save current input data to file");
    append_status_record(bytes, cmd_export_packing_data, "Export packing data details to CSV file");
    bytes.append(2, '\0'); // the 0 id that ends the list
    return {{menu_main, std::move(bytes)}};
}

// String block 2501 (strings 40000..40015): the toolbar tooltips, under the buttons' command ids.
std::vector<kit::string_resource> strings()
{
    using namespace ids;
    return {{cmd_case_data_from_file, "Open"}, {cmd_toolbar_save, "Save"}, {cmd_toolbar_help, "Help"}};
}

// Image width, image height, buttons left to right (0 = separator), then 0, 0.
std::vector<kit::toolbar_definition_resource> toolbars()
{
    using namespace ids;
    return {{toolbar_main, {16, 16, cmd_case_data_from_file, cmd_toolbar_save, cmd_toolbar_help, 0, 0}}};
}

} // namespace kyv::app::resources
