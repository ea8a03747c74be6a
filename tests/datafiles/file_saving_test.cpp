// Saves that fail part-way leave the file as it was and nothing beside it.
// The full disk is acted out through the saves' space seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "datafiles/file_saving.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

class file_saving_test : public ::testing::Test {
  protected:
    file_saving_test()
    {
        dir = fs::temp_directory_path() / ("kyv_file_saving_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~file_saving_test() override { fs::remove_all(dir); }

    static std::string content(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void put(const fs::path& p, const std::string& text)
    {
        std::ofstream(p, std::ios::binary) << text;
    }
    // The names in the folder: a failed save leaves no temporary file behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
};

TEST_F(file_saving_test, ReplacingGoesWholeOrNotAtAll)
{
    const fs::path target = dir / "cases.txt";
    const std::string old_text(938, 'o');
    const std::string new_text(4581, 'n');
    struct row {
        const char* what;
        save_space space;
        save_result want;
        bool existed;
    };
    const row rows[] = {
        {"disk full half-way, old file kept", 4096, save_result::not_written, true},
        {"no room at all", 0, save_result::not_written, true},
        {"disk full, no file before", 100, save_result::not_written, false},
        {"exactly enough room", 4581, save_result::saved, true},
        {"no limit", {}, save_result::saved, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove(target);
        if (r.existed) put(target, old_text);
        EXPECT_EQ(save_replacing(target, new_text, r.space), r.want);
        if (r.want == save_result::saved)
            EXPECT_EQ(content(target), new_text);
        else if (r.existed)
            EXPECT_EQ(content(target), old_text);
        else
            EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(names(),
                  fs::exists(target) ? std::vector<std::string>{"cases.txt"} : std::vector<std::string>{});
    }
}

TEST_F(file_saving_test, AppendingIsCutBackWhenItFails)
{
    const fs::path target = dir / "kyv_results.out";
    const std::string block(3677, 'b');
    EXPECT_EQ(save_appending(target, block), save_result::saved);
    EXPECT_EQ(save_appending(target, block, 3158), save_result::not_written);
    EXPECT_EQ(content(target), block); // the first block whole, nothing of the second
    EXPECT_EQ(save_appending(target, block, 3677), save_result::saved);
    EXPECT_EQ(content(target), block + block);

    // A file that the failed save itself created is gone again.
    const fs::path fresh = dir / "fresh.out";
    EXPECT_EQ(save_appending(fresh, block, 10), save_result::not_written);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(file_saving_test, WhatCannotBeOpenedIsNotTouched)
{
    fs::create_directory(dir / "folder");
    EXPECT_EQ(save_replacing(dir / "no_such_folder" / "x.txt", "x"), save_result::not_opened);
    EXPECT_EQ(save_appending(dir / "no_such_folder" / "x.txt", "x"), save_result::not_opened);
    EXPECT_EQ(save_appending(dir / "folder", "x"), save_result::not_opened);
    // A name too long for the file system is refused, not shortened.
    EXPECT_EQ(save_replacing(dir / std::string(300, 'n'), "x"), save_result::not_opened);
    EXPECT_EQ(names(), std::vector<std::string>{"folder"});
}

TEST_F(file_saving_test, ALinkIsFollowedAndPermissionsKept)
{
    const fs::path real = dir / "real.txt";
    put(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", dir / "link.txt");
    EXPECT_EQ(save_replacing(dir / "link.txt", "new"), save_result::saved);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(content(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(file_saving_test, AFileThatMayNotBeWrittenIsNotReplaced)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    const fs::path target = dir / "locked.txt";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(save_replacing(target, "new"), save_result::not_opened);
    EXPECT_EQ(content(target), "old");
}

} // namespace
} // namespace kyv
