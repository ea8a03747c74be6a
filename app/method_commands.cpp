#include "app/method_commands.h"

#include "app/data_form.h"
#include "app/file_messages.h"
#include "app/resources/resource_ids.h"
#include "engine/methods.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

bool packing_usable(const column_state& core, int packing, rating_method method)
{
    return kyv::packing_usable(core.packing(packing), method);
}

void tell_packing_reset(kit::window_kit& k, int case_no)
{
    const std::string first =
        packing_reset_start + kit::window_kit::integer_to_string(case_no, "(I1)") + packing_reset_end;
    const std::string text = join_lines({first, "", packing_reset_line, "", reselect_packing_line});
    k.dialog_load(ids::dialog_warning_message);
    k.dialog_put_string(ids::field_warning_message, fixed_text<200>(text).str());
    k.dialog_show(kit::show_modal);
    k.dialog_unload();
}

} // namespace

int first_usable_packing(const column_state& core, rating_method method)
{
    for (int p = 1; p <= core.n_packings; ++p)
        if (packing_usable(core, p, method)) return p;
    return 0;
}

void set_method_command(app_state& s, kit::window_kit& k, rating_method method)
{
    s.core.method = method;
    for (int i = 1; i <= s.core.n_cases; ++i) {
        case_record& c = s.core.case_at(i);
        if (packing_usable(s.core, c.packing, method)) continue;
        tell_packing_reset(k, i);
        c.packing = first_usable_packing(s.core, method);
    }
    k.status_bar_text(0, 1, method_name(method).str());
    k.dialog_select(ids::dialog_data_form);
    update_cases(s, k);
    s.results_valid = false;
}

} // namespace kyv::app
