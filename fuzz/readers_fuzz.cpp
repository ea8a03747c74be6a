// Arbitrary bytes through the keyword reader, the packing file reader and the
// case file reader. A fatal outcome is a normal outcome that changes nothing;
// a crash, a hang or a sanitizer report is not. A case file that reads must
// also save and read back, with the same texts, counts, method, bases and
// values to the bit, and save again unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/fortran_io.h"
#include "datafiles/keyword_reader.h"
#include "datafiles/packing_file.h"
#include "datafiles/results_writer.h"
#include "engine/state.h"

namespace {

class quiet_sink : public kyv::message_sink {
  public:
    int show(const kyv::message_box&) override { return 1; }
};

kyv::local_time fixed_clock()
{
    return kyv::local_time{2025, 3, 5, 9, 4, 7};
}

void require(bool ok)
{
    if (!ok) std::abort();
}

void fuzz_keyword_reader(const std::string& text)
{
    // A short table, one keyword a prefix of another, in both match modes.
    const std::vector<std::string> keywords{"NAME", "NAMES", "PD", "%FLOOD", "FINISH", "A B"};
    for (const kyv::keyword_match mode : {kyv::keyword_match::exact, kyv::keyword_match::prefix}) {
        std::istringstream in(text);
        std::ostringstream report;
        for (std::size_t calls = 0; calls <= text.size() + 1; ++calls) {
            const kyv::keyword_line kl = kyv::read_keyword_line(
                keywords, in, &report, mode == kyv::keyword_match::prefix, '=', 150, mode);
            if (kyv::reading_stopped(kl)) return;
            require(kl.line.size() == 150);
            require(kl.separator_column >= 0 && kl.separator_column <= 150);
            (void)kyv::value_text(kl);
        }
        std::abort(); // every call consumes a line: the loop must have ended
    }
}

// The decoded lines of the same bytes: every line comes back, and each
// substitute in it has its character.
void fuzz_text_reader(const std::string& text)
{
    std::istringstream in(text);
    kyv::text_reader reader(in);
    kyv::text_line line;
    std::size_t lines = 0;
    while (reader.next(line).status == kyv::line_read_status::ok) {
        require(++lines <= text.size());
        require(static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(),
                                                    kyv::substitute_char)) == line.subs.size());
    }
    require(!reader.too_large());
}

void fuzz_packing_reader(const std::string& text, quiet_sink& sink)
{
    kyv::column_state s;
    kyv::set_start_defaults(s);
    s.messages = &sink;
    std::string report;
    kyv::read_packing_text(s, text, report);
    require(s.n_packings >= 0 && s.n_packings <= kyv::max_packings);
}

kyv::column_state case_state(quiet_sink& sink)
{
    kyv::column_state s;
    kyv::set_start_defaults(s);
    s.messages = &sink;
    const char* names[] = {"Pall rings", "Pall rings", "Raschig rings", "Pall rings"};
    const char* materials[] = {"metal", "plastic", "ceramic", "metal"};
    for (int k = 1; k <= 4; ++k) {
        kyv::packing_record& p = s.packing_slot(k);
        p.description = names[k - 1];
        p.material = materials[k - 1];
        p.size = "50 mm";
    }
    s.n_packings = 4;
    return s;
}

bool same_form(const kyv::column_state& a, const kyv::column_state& b)
{
    return a.case_table == b.case_table && a.n_cases == b.n_cases && a.method == b.method &&
           a.project_name == b.project_name && a.equipment_designation == b.equipment_designation &&
           a.study_title == b.study_title;
}

void fuzz_case_reader(const std::string& text, quiet_sink& sink)
{
    kyv::column_state s = case_state(sink);
    const kyv::column_state before = s;
    std::string report;
    const kyv::case_read_outcome outcome = kyv::read_case_text(s, text, report);
    // A file that cannot be read changes nothing; one without a case keeps the cases.
    if (outcome == kyv::case_read_outcome::fatal) {
        require(same_form(s, before));
        return;
    }
    if (outcome == kyv::case_read_outcome::no_case)
        require(s.n_cases == before.n_cases && s.case_table[1] == before.case_table[1]);
    require(s.n_cases >= 1 && s.n_cases <= kyv::max_cases);
    (void)kyv::results_block_text(s, fixed_clock);

    // Every file the program saves reads back to the same values, bit for bit,
    // and saving what was read gives the same file again.
    const std::string saved = kyv::case_file_text(s, fixed_clock);
    require(!kyv::read_as_utf8(saved));
    kyv::column_state back = case_state(sink);
    require(kyv::read_case_text(back, saved, report) == kyv::case_read_outcome::finished);
    require(kyv::case_file_text(back, fixed_clock) == saved);
    require(back.n_cases == s.n_cases && back.method == s.method);
    require(back.project_name == s.project_name && back.equipment_designation == s.equipment_designation &&
            back.study_title == s.study_title);
    for (int c = 1; c <= s.n_cases; ++c) {
        const kyv::case_record& a = back.case_at(c);
        const kyv::case_record& b = s.case_at(c);
        require(a.case_name == b.case_name);
        require(a.packing == b.packing);
        if (b.basis >= 1 && b.basis <= 3) require(a.basis == b.basis);
        for (auto field : {&kyv::case_record::vapour_mass_rate, &kyv::case_record::vapour_density,
                           &kyv::case_record::vapour_viscosity, &kyv::case_record::liquid_mass_rate,
                           &kyv::case_record::liquid_density, &kyv::case_record::liquid_viscosity,
                           &kyv::case_record::diameter, &kyv::case_record::percent_flood,
                           &kyv::case_record::pd_per_m, &kyv::case_record::bed_height})
            require(std::memcmp(&(a.*field), &(b.*field), sizeof(double)) == 0 || (a.*field != a.*field));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    quiet_sink sink;
    fuzz_keyword_reader(text);
    fuzz_text_reader(text);
    fuzz_packing_reader(text, sink);
    fuzz_case_reader(text, sink);
    return 0;
}
