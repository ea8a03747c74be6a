// The application's modules stand in floors: the program on top, the command
// dispatcher below it, the commands below that, and what they share at the
// bottom. A module includes only modules below it, so none includes the
// dispatcher or the program back and no two include each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using module_graph = std::map<std::string, std::set<std::string>>;

// A header and its source file are one module, named by their path without the extension.
std::string module_of(const std::string& path)
{
    return fs::path(path).replace_extension().generic_string();
}

// The app/ modules that each app/ module includes.
module_graph app_modules()
{
    const char* root_text = std::getenv("KYV_SOURCE_DIR");
    const fs::path root = root_text != nullptr ? root_text : ".";
    const std::regex include_line(R"re(^\s*#\s*include\s+"(app/[^"]+)")re");
    module_graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root / "app")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string module = module_of(fs::relative(entry.path(), root).generic_string());
        std::set<std::string>& uses = graph[module];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include_line) && module_of(m[1]) != module)
                uses.insert(module_of(m[1]));
    }
    return graph;
}

std::set<std::string> users_of(const module_graph& graph, const std::string& module)
{
    std::set<std::string> users;
    for (const auto& [user, uses] : graph)
        if (uses.contains(module)) users.insert(user);
    return users;
}

// A circle of modules as "a -> b -> a", or empty when there is none.
std::string first_circle(const module_graph& graph)
{
    enum class mark { unseen, open, done };
    std::map<std::string, mark> marks;
    std::vector<std::string> path;
    std::string circle;
    const auto visit = [&](const auto& self, const std::string& m) -> void {
        marks[m] = mark::open;
        path.push_back(m);
        const auto it = graph.find(m);
        if (it != graph.end())
            for (const std::string& next : it->second) {
                if (!circle.empty()) break;
                if (marks[next] == mark::open) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                        circle += *p + " -> ";
                    circle += next;
                } else if (marks[next] == mark::unseen) {
                    self(self, next);
                }
            }
        path.pop_back();
        marks[m] = mark::done;
    };
    for (const auto& [m, uses] : graph)
        if (circle.empty() && marks[m] == mark::unseen) visit(visit, m);
    return circle;
}

TEST(AppLayers, OnlyTheProgramIncludesTheDispatcherAndOnlyMainTheProgram)
{
    const module_graph graph = app_modules();
    ASSERT_TRUE(graph.contains("app/menu_commands")) << "no app/ sources found";
    EXPECT_EQ(users_of(graph, "app/menu_commands"), (std::set<std::string>{"app/main_program"}));
    EXPECT_EQ(users_of(graph, "app/main_program"), (std::set<std::string>{"app/main"}));
}

TEST(AppLayers, NoModulesIncludeEachOtherInACircle)
{
    const module_graph graph = app_modules();
    ASSERT_FALSE(graph.empty());
    EXPECT_EQ(first_circle(graph), "");
    // The search finds a circle where there is one.
    EXPECT_EQ(first_circle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
}

} // namespace
