#pragma once
// Case and packing records, their tables, the sentinels and the names of the units.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixed_text.h"

namespace kyv {

// Sentinels.
inline constexpr double value_not_set = -1.0;      // not set or not computed
inline constexpr double diameter_not_set = -0.001; // m; diameter still to be computed (shown as -1 mm)
inline constexpr double value_flooded = -99.0;     // pd_per_m / total_pd: flooded at the given diameter

// A result as it may be shown: the value when it is a finite number, else not set.
inline double finite_or_not_set(double v)
{
    return std::isfinite(v) ? v : value_not_set;
}

// The capacity parameter as the form and the results show it: the square
// root of the case's capacity_n, or not set when that is below 0.
inline double capacity_root(double capacity_n)
{
    return capacity_n >= 0.0 ? std::sqrt(capacity_n) : value_not_set;
}

// The rating methods, by the numbers the program has always given them. Each
// is defined once, in the method table (engine/methods.h).
enum class rating_method : std::int32_t { gpdc = 1, billet_schultes = 2, kg_strigle = 3 };
inline constexpr std::size_t method_count = 3; // the methods above, numbered from 1 without a gap

// The place of a method in the arrays kept per method; beyond them for a
// number that names no method (the 0 of a state not yet started).
constexpr std::size_t method_index(rating_method m)
{
    return static_cast<std::size_t>(m) - 1;
}

inline constexpr int max_cases = 4;
inline constexpr int default_packing = 7; // a new case's: 2 in metal Pall rings
inline constexpr int max_packings = 50;

// One case: inputs and results. Stored units in brackets.
struct case_record {
    double vapour_mass_rate = 0.0;   // G [kg/s]
    double vapour_volume_rate = 0.0; // [m3/hr], stored by the form for display
    double vapour_density = 0.0;     // [kg/m3]
    double vapour_viscosity = 0.0;   // [cP]
    double liquid_mass_rate = 0.0;   // L [kg/s]
    double liquid_volume_rate = 0.0; // [m3/hr]
    double liquid_density = 0.0;     // [kg/m3]
    double liquid_viscosity = 0.0;   // [cP]
    double diameter = 0.0;           // [m]
    double percent_flood = 0.0;      // [%]
    double bed_height = 0.0;         // [m]
    std::int32_t packing = 0;        // index into the packing table, 0 = none
    std::int32_t basis = 0;          // 1 diameter set, 2 % flood set, 3 pressure drop per metre set
    bool calc_warning = false;       // a Billet & Schultes warning was shown while rating the case
    double flow_parameter = 0.0;     // (L/G) sqrt(rhoV/rhoL)
    double capacity_n = 0.0;         // square of the capacity parameter
    double area = 0.0;               // [m2]
    double vapour_mass_flux = 0.0;   // [kg/s/m2]
    double liquid_mass_flux = 0.0;   // [kg/s/m2]
    double pd_per_m = 0.0;           // [mbar/m]
    double total_pd = 0.0;           // [mbar]
    double percent_loading = 0.0;    // [%] of the loading-point vapour velocity
    fixed_text<20> case_name;

    bool operator==(const case_record&) const = default;
};

// Densities [kg/m3] and viscosities [cP] of a case's two phases.
struct phase_properties {
    double vapour_density;
    double vapour_viscosity;
    double liquid_density;
    double liquid_viscosity;
};

// Air and water near ambient: the phases of the sample cases.
inline constexpr phase_properties air_water{
    .vapour_density = 1.2, .vapour_viscosity = 0.018, .liquid_density = 1000.0, .liquid_viscosity = 1.0};

// Gives a case its two phases: the mass rates from kg/hr, and their properties.
void set_phases(case_record& c, double vapour_kg_hr, double liquid_kg_hr, const phase_properties& p);

// The template's values at start-up (flow parameter computed from them).
case_record template_case_defaults();

// Flow parameter (L/G) x sqrt(rhoV/rhoL) of a case, in that order of operations.
double flow_parameter_of(const case_record& c);

struct packing_record {
    fixed_text<25> description{"undefined"};
    fixed_text<25> material{"undefined"};
    fixed_text<25> size{"undefined"};
    // Flags of the methods side by side: usable[method_index(m)] is the flag of method m.
    std::array<char, method_count> usable = [] {
        std::array<char, method_count> flags{};
        flags.fill('N');
        return flags;
    }();
    double packing_factor = -1.0; // [1/ft]
    double surface_area = -1.0;   // [m2/m3]
    double voidage = -1.0;        // void fraction
    double cs = -1.0;             // Billet & Schultes loading constant
    double cfl = -1.0;            // Billet & Schultes flooding constant
    double cpo = -1.0;            // Billet & Schultes pressure-drop constant

    bool usable_by(rating_method m) const
    {
        return method_index(m) < usable.size() && usable[method_index(m)] == 'Y';
    }
    // The whole Billet & Schultes set is given: constants, surface area and voidage.
    bool has_billet_schultes_constants() const
    {
        return cs > 0 && cfl > 0 && cpo > 0 && voidage > 0 && surface_area > 0;
    }

    bool operator==(const packing_record&) const = default;
};

inline const packing_record packing_template{};

// Highest packing factor [1/ft] for which the Kister & Gill flood point holds (60 itself does).
inline constexpr double kg_max_packing_factor = 60.0;

// Which packing a method may use, asked alike by the picker, Solve and Plot:
// the packing's flag for that method. No packing (nullptr) is usable by none.
bool packing_usable(const packing_record* p, rating_method method);

enum calc_basis : std::int32_t { basis_diameter = 1, basis_percent_flood = 2, basis_pd_per_m = 3 };

// Display name of a unit; blank for a number that names none.
const fixed_text<10>& unit_name(int unit);

enum unit_index : int {
    unit_kg_hr = 1,
    unit_kg_m3,
    unit_cp,
    unit_none,
    unit_m2_m3,
    unit_fract,
    unit_mm,
    unit_percent,
    unit_m,
    unit_m3_hr,
    unit_mbar_m,
    unit_mbar,
    unit_kg_s_m2
};

} // namespace kyv
