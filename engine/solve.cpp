#include "engine/solve.h"

#include "engine/billet_schultes.h"
#include "engine/gpdc.h"
#include "engine/kg_strigle.h"

namespace kyv {

void rate_case(column_state& s, int method, int case_no)
{
    switch (method) {
    case method_gpdc:
        rate_gpdc(s, case_no);
        break;
    case method_billet_schultes:
        rate_billet_schultes(s, case_no);
        break;
    case method_kg_strigle:
        rate_kg_strigle(s, case_no);
        break;
    default:
        break;
    }
}

void solve_cases(column_state& s)
{
    // The count is read once; the method again for every case.
    const int count = s.n_cases;
    for (int case_no = 1; case_no <= count; ++case_no)
        rate_case(s, s.method, case_no);
}

} // namespace kyv
