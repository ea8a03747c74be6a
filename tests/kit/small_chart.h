#pragma once
// A graphics builder drawing into its own list, its frame 0.1..0.9 both ways
// so that the window fractions of data points come out as round numbers.
#include <string_view>

#include "kit/graphics_builder.h"

namespace kyv::kit::testing {

struct small_chart {
    display_list list;
    graphics_builder gr;
    small_chart(double x_min, double y_min, double x_max, double y_max, std::string_view x_scale,
                std::string_view y_scale)
    {
        gr.set_target(&list);
        gr.frame(0.1, 0.1, 0.9, 0.9);
        gr.data_area(x_min, y_min, x_max, y_max);
        gr.scale_types(x_scale, y_scale);
    }
};

} // namespace kyv::kit::testing
