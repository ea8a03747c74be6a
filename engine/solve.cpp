#include "engine/solve.h"

#include <utility>

#include "engine/methods.h"
#include "messages/message_sink.h"

namespace kyv {

namespace {

// Passes every box on with a first line of its own.
class first_line_sink : public message_sink {
  public:
    first_line_sink(message_sink& next, std::string line) : next_(next), line_(std::move(line)) {}
    int show(const message_box& box) override
    {
        message_box named = box;
        named.text = join_lines({line_, box.text});
        return next_.show(named);
    }

  private:
    message_sink& next_;
    std::string line_;
};

// Puts the state's sink back however the rating ends.
class sink_swap {
  public:
    sink_swap(column_state& s, message_sink* in_place) : s_(s), kept_(s.messages) { s.messages = in_place; }
    ~sink_swap() { s_.messages = kept_; }
    sink_swap(const sink_swap&) = delete;
    sink_swap& operator=(const sink_swap&) = delete;

  private:
    column_state& s_;
    message_sink* kept_;
};

} // namespace

void rate_case(column_state& s, rating_method method, int case_no)
{
    if (const method_row* r = row_of(method)) r->rate(s, case_no);
}

std::string case_line(const column_state& s, int case_no)
{
    return std::string(case_line_start) + std::to_string(case_no) + std::string(case_line_separator) +
           box_text(s.case_at(case_no).case_name.trimmed());
}

void solve_cases(column_state& s)
{
    // The count is read once; the method again for every case.
    const int count = s.n_cases;
    for (int case_no = 1; case_no <= count; ++case_no) {
        if (s.messages == nullptr) {
            rate_case(s, s.method, case_no);
            continue;
        }
        first_line_sink named(*s.messages, case_line(s, case_no));
        const sink_swap swap(s, &named);
        rate_case(s, s.method, case_no);
    }
}

} // namespace kyv
