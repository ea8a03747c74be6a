#include "charts/chart_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kyv::charts {
namespace {

std::vector<int> listed(const chart_state& c)
{
    return {c.chart_windows.begin(), c.chart_windows.begin() + c.n_chart_windows};
}

class window_list_test : public ::testing::Test {
  protected:
    window_list_test()
    {
        charts.chart_window_title = "Chart";
        k.set_responder([this](kit::window_kit&, kit::modal_exchange& e) {
            exchanges.push_back(e);
            return 1;
        });
    }
    kit::window_kit k;
    chart_state charts;
    std::vector<kit::modal_exchange> exchanges;
};

TEST_F(window_list_test, TwentyWindowsAtMostThenTheLimitBox)
{
    std::vector<int> handles;
    for (int n = 1; n <= max_chart_windows; ++n) {
        int handle = 0;
        open_chart_window(charts, k, handle);
        ASSERT_GT(handle, 0);
        EXPECT_TRUE(k.window_exists(handle));
        EXPECT_EQ(k.window_title(handle), "Chart");
        handles.push_back(handle);
    }
    EXPECT_EQ(listed(charts), handles);
    EXPECT_TRUE(exchanges.empty());

    int handle = -5;
    open_chart_window(charts, k, handle);
    EXPECT_EQ(handle, -5);
    EXPECT_EQ(charts.n_chart_windows, max_chart_windows);
    ASSERT_EQ(exchanges.size(), 1u);
    const message_box& box = exchanges[0].box;
    EXPECT_EQ(box.text, std::string("Maximum child windows created.\rPlease close one and try again."));
    EXPECT_EQ(box.text.size(), 62u);
    EXPECT_EQ(box.title, "Window error");
    EXPECT_EQ(box.icon, icon_exclamation);
    EXPECT_EQ(box.buttons, buttons_ok);

    // One closed: room for one more.
    close_chart_window(charts, k, handles[4]);
    open_chart_window(charts, k, handle);
    EXPECT_EQ(charts.n_chart_windows, max_chart_windows);
    EXPECT_EQ(exchanges.size(), 1u);
}

TEST_F(window_list_test, ClosingKeepsTheOrderOfTheOthers)
{
    std::vector<int> handles(4);
    for (int& h : handles)
        open_chart_window(charts, k, h);
    EXPECT_EQ(k.status_bar_part_pixels(handles[0]).size(), 3u);

    close_chart_window(charts, k, handles[1]);
    EXPECT_EQ(listed(charts), (std::vector<int>{handles[0], handles[2], handles[3]}));
    EXPECT_FALSE(k.window_exists(handles[1]));

    // A handle that is not listed changes nothing in the list.
    EXPECT_FALSE(unlist_chart_window(charts, handles[1]));
    EXPECT_EQ(charts.n_chart_windows, 3);
    EXPECT_TRUE(unlist_chart_window(charts, handles[3]));
    EXPECT_EQ(listed(charts), (std::vector<int>{handles[0], handles[2]}));
}

} // namespace
} // namespace kyv::charts
