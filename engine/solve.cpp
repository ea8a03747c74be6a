#include "engine/solve.h"

#include "engine/billet_schultes.h"
#include "engine/gpdc.h"
#include "engine/kg_strigle.h"

namespace kyv {

void solve_cases(column_state& s)
{
    const int count = s.n_cases;
    for (int case_no = 1; case_no <= count; ++case_no) {
        switch (s.method) {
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
}

} // namespace kyv
