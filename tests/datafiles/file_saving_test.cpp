// Saves that fail part-way, are killed part-way or meet another instance
// leave the old file or the new one, whole, and nothing beside it. The full
// disk is acted out through the saves' space seam, a kill through their step
// hook and through real kills of child processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "datafiles/file_saving.h"
#include "tests/support/folder_names.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

std::string content(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

using testing::names_in;

std::vector<fs::path> temporaries_in(const fs::path& dir)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(temporary_prefix)) out.push_back(e.path());
    return out;
}

mode_t mode_of(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs body in a child process and returns its wait status.
template <typename Body> int in_child(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

class file_saving_test : public ::testing::Test {
  protected:
    file_saving_test()
    {
        dir = fs::temp_directory_path() / ("kyv_file_saving_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~file_saving_test() override
    {
        set_save_step_hook(nullptr);
        fs::remove_all(dir);
    }

    std::vector<std::string> names() const { return names_in(dir); }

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
        const save_outcome o = save_replacing(target, new_text, r.space);
        EXPECT_EQ(o.result, r.want);
        if (r.want == save_result::saved)
            EXPECT_EQ(content(target), new_text);
        else if (r.existed)
            EXPECT_EQ(content(target), old_text);
        else
            EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(o.reason.empty(), r.want == save_result::saved) << o.reason;
        EXPECT_EQ(names(),
                  fs::exists(target) ? std::vector<std::string>{"cases.txt"} : std::vector<std::string>{});
    }
}

TEST_F(file_saving_test, AppendingWritesOldAndNewOrLeavesTheOld)
{
    const fs::path target = dir / "kyv_results.out";
    const std::string block(3677, 'b');
    EXPECT_EQ(save_appending(target, block).result, save_result::saved);
    // The copy of the old content and the new block need room for both.
    EXPECT_EQ(save_appending(target, block, 3677 + 3158).result, save_result::not_written);
    EXPECT_EQ(content(target), block); // the first block whole, nothing of the second
    EXPECT_EQ(save_appending(target, block, 2 * 3677).result, save_result::saved);
    EXPECT_EQ(content(target), block + block);
    EXPECT_EQ(names(), std::vector<std::string>{"kyv_results.out"});

    // A file that the failed save would have created does not appear.
    const fs::path fresh = dir / "fresh.out";
    EXPECT_EQ(save_appending(fresh, block, 10).result, save_result::not_written);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(file_saving_test, WhatCannotBeOpenedIsRefusedWithItsReason)
{
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    struct row {
        fs::path target;
        const char* reason;
    };
    const row rows[] = {
        {dir / "no_such_folder" / "x.txt", reason_no_folder},
        {dir / "folder", reason_folder},
        {dir / "pipe", reason_not_regular},
        {"/dev/null", reason_not_regular},
        {dir / "loop_a", reason_link_loop},
        // A name too long for the file system is refused, not shortened.
        {dir / std::string(300, 'n'), reason_name_too_long},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.target);
        for (auto save : {save_replacing, save_appending}) {
            const save_outcome o = save(r.target, "x", {});
            EXPECT_EQ(o.result, save_result::not_opened);
            EXPECT_EQ(o.reason, r.reason);
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "loop_a", "loop_b", "pipe"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST_F(file_saving_test, APipeOrDeviceIsRefusedAtOnceAndNeverRead)
{
    const fs::path pipe = dir / "cases.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(10); // a save or read that blocks ends the test run instead of hanging it
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(save_replacing(pipe, "x").result, save_result::not_opened);
    EXPECT_EQ(save_appending(pipe, "x").result, save_result::not_opened);
    const file_read r = read_regular_file(pipe);
    const file_read zero = read_regular_file("/dev/zero");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::alarm(0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, reason_not_regular);
    EXPECT_FALSE(zero.ok);
    EXPECT_TRUE(zero.bytes.empty());

    put(dir / "real.txt", "text");
    const file_read real = read_regular_file(dir / "real.txt");
    EXPECT_TRUE(real.ok);
    EXPECT_EQ(real.bytes, "text");
    const file_read missing = read_regular_file(dir / "missing.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.missing);
}

TEST_F(file_saving_test, LinksAreWrittenThroughAndStayLinks)
{
    const fs::path real = dir / "real.txt";
    put(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", dir / "link.txt");
    fs::create_symlink("link.txt", dir / "link_to_link.txt");
    EXPECT_EQ(save_replacing(dir / "link_to_link.txt", "new").result, save_result::saved);
    EXPECT_EQ(save_appending(dir / "link.txt", "+").result, save_result::saved);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link_to_link.txt"));
    EXPECT_EQ(content(real), "new+");
    EXPECT_EQ(mode_of(real), 0640u);

    // A link to a file that does not exist yet: the file is made where it points.
    fs::create_directory(dir / "sub");
    fs::create_symlink("sub/later.txt", dir / "dangling.txt");
    EXPECT_EQ(save_replacing(dir / "dangling.txt", "made").result, save_result::saved);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(content(dir / "sub" / "later.txt"), "made");
    fs::create_symlink("sub/results.out", dir / "dangling.out");
    EXPECT_EQ(save_appending(dir / "dangling.out", "block").result, save_result::saved);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.out"));
    EXPECT_EQ(content(dir / "sub" / "results.out"), "block");
    EXPECT_TRUE(temporaries_in(dir).empty());
    EXPECT_TRUE(temporaries_in(dir / "sub").empty());
}

TEST_F(file_saving_test, AHardLinkedFileGetsANewInode)
{
    // The documented price of a save that cannot be half done: the other name keeps the old content.
    put(dir / "a.txt", "old");
    fs::create_hard_link(dir / "a.txt", dir / "b.txt");
    EXPECT_EQ(save_replacing(dir / "a.txt", "new").result, save_result::saved);
    EXPECT_EQ(content(dir / "a.txt"), "new");
    EXPECT_EQ(content(dir / "b.txt"), "old");
}

TEST_F(file_saving_test, OwnerGroupAndExtendedAttributesAreKept)
{
    const fs::path target = dir / "shared.csv";
    put(target, "old");
    const bool has_xattr = ::setxattr(target.c_str(), "user.kyv_note", "kept", 4, 0) == 0;
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    if (!has_xattr && !as_root) GTEST_SKIP() << "neither extended attributes nor another owner here";

    EXPECT_EQ(save_replacing(target, "new").result, save_result::saved);
    EXPECT_EQ(save_appending(target, "+").result, save_result::saved);
    EXPECT_EQ(content(target), "new+");
    EXPECT_EQ(mode_of(target), 0664u);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    if (as_root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    if (has_xattr) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(target.c_str(), "user.kyv_note", value, sizeof value), 4);
        EXPECT_EQ(std::string(value), "kept");
    }
}

TEST_F(file_saving_test, AFileThatMayNotBeWrittenIsNotReplaced)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    const fs::path target = dir / "locked.txt";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read);
    const save_outcome o = save_replacing(target, "new");
    EXPECT_EQ(o.result, save_result::not_opened);
    EXPECT_EQ(o.reason, reason_no_permission);
    EXPECT_EQ(content(target), "old");
}

// What the permission hook saw of the temporary files: any bit beyond the target's.
mode_t allowed_mode = 0;
int too_open_seen = 0;
int temporaries_seen = 0;
fs::path watched_dir;

void check_temporary_modes(save_step)
{
    for (const fs::path& t : temporaries_in(watched_dir)) {
        ++temporaries_seen;
        if ((mode_of(t) & ~allowed_mode) != 0) ++too_open_seen;
    }
}

TEST_F(file_saving_test, ATemporaryFileIsNeverMoreOpenThanItsTarget)
{
    watched_dir = dir;
    set_save_step_hook(check_temporary_modes);
    const mode_t old_mask = ::umask(0);
    for (mode_t mode : {0600u, 0640u, 0604u}) {
        SCOPED_TRACE(mode);
        const fs::path target = dir / ("results_" + std::to_string(mode) + ".out");
        put(target, std::string(5000, 'o'));
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        allowed_mode = mode;
        too_open_seen = 0;
        temporaries_seen = 0;
        EXPECT_EQ(save_appending(target, std::string(9000, 'n')).result, save_result::saved);
        EXPECT_EQ(save_replacing(target, std::string(9000, 'r')).result, save_result::saved);
        EXPECT_GT(temporaries_seen, 6);
        EXPECT_EQ(too_open_seen, 0);
        EXPECT_EQ(mode_of(target), mode);
    }
    // A new file gets the mode any new file of the program gets, and only at the end.
    ::umask(027);
    allowed_mode = 0640;
    too_open_seen = 0;
    EXPECT_EQ(save_appending(dir / "new.out", std::string(9000, 'n')).result, save_result::saved);
    EXPECT_EQ(too_open_seen, 0);
    EXPECT_EQ(mode_of(dir / "new.out"), 0640u);
    ::umask(old_mask);
}

// Kills this process at the n-th step of a save.
int kill_at_step = 0;
void kill_at(save_step)
{
    if (--kill_at_step == 0) ::raise(SIGKILL);
}

TEST_F(file_saving_test, AKillAtAnyStepOfAResultsSaveLeavesWholeBlocks)
{
    const fs::path target = dir / "kyv_results.out";
    const std::string old_text(10000, 'o');
    const std::string block(9000, 'b');
    put(target, old_text);
    int killed = 0;
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        const int status = in_child([&] {
            kill_at_step = n;
            set_save_step_hook(kill_at);
            (void)save_appending(target, block);
        });
        const std::string now = content(target);
        if (now == old_text + block) {
            put(target, old_text);
        } else {
            EXPECT_EQ(now, old_text);
        }
        if (WIFEXITED(status)) break; // the save got through every step
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++killed;
    }
    EXPECT_GE(killed, 5); // created, three parts written, before and after the rename
    // The killed saves' temporary files go with the next save.
    EXPECT_EQ(save_appending(target, block).result, save_result::saved);
    EXPECT_EQ(names(), std::vector<std::string>{"kyv_results.out"});
}

TEST_F(file_saving_test, RealKillsDuringResultsSavesLeaveWholeBlocks)
{
    const fs::path target = dir / "kyv_results.out";
    const std::string block = std::string(6000, 'b') + "\r\n";
    std::mt19937 random(20251);
    for (int round = 0; round < 60; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;)
                (void)save_appending(target, block);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = content(target);
        ASSERT_EQ(now.size() % block.size(), 0u) << "round " << round;
        ASSERT_EQ(now,
                  [&] {
                      std::string whole;
                      while (whole.size() < now.size())
                          whole += block;
                      return whole;
                  }())
            << "round " << round;
    }
    EXPECT_EQ(save_appending(target, block).result, save_result::saved);
    EXPECT_EQ(names(), std::vector<std::string>{"kyv_results.out"});
}

// A block of fixed length that names its writer and its number.
std::string numbered_block(char writer, int number)
{
    std::string b = std::string(1, writer) + std::to_string(10000 + number);
    b.resize(2999, writer);
    return b + "\n";
}

TEST_F(file_saving_test, TwoProcessesAppendingLoseNothingOfEachOtherAlsoWhenOneFails)
{
    const fs::path target = dir / "kyv_results.out";
    constexpr int rounds = 150;
    // Each child counts its saves that went through, one line per save.
    auto writer = [&](char who, bool failing) {
        return [this, target, who, failing] {
            std::ofstream saved(dir / std::string(1, who), std::ios::binary);
            for (int i = 0; i < rounds; ++i) {
                // Every other save of the failing one runs out of room half-way.
                const save_space room = failing && i % 2 == 0 ? save_space(1500) : save_space();
                if (save_appending(target, numbered_block(who, i), room).result == save_result::saved)
                    saved << i << "\n" << std::flush;
            }
        };
    };
    const pid_t a = ::fork();
    if (a == 0) {
        writer('A', false)();
        ::_exit(0);
    }
    const int b_status = in_child(writer('B', true));
    int a_status = 0;
    ::waitpid(a, &a_status, 0);
    ASSERT_TRUE(WIFEXITED(a_status) && WIFEXITED(b_status));

    const std::string file = content(target);
    ASSERT_EQ(file.size() % 3000, 0u);
    std::vector<int> a_blocks;
    std::vector<int> b_blocks;
    for (std::size_t at = 0; at < file.size(); at += 3000) {
        const std::string b = file.substr(at, 3000);
        const int number = std::stoi(b.substr(1, 5)) - 10000;
        ASSERT_TRUE(b[0] == 'A' || b[0] == 'B') << at;
        ASSERT_EQ(b, numbered_block(b[0], number)) << "a block cut or mixed at " << at;
        (b[0] == 'A' ? a_blocks : b_blocks).push_back(number);
    }
    auto reported = [&](char who) {
        std::vector<int> out;
        std::ifstream in(dir / std::string(1, who));
        for (int i; in >> i;)
            out.push_back(i);
        return out;
    };
    EXPECT_EQ(a_blocks, reported('A'));
    EXPECT_EQ(a_blocks.size(), static_cast<std::size_t>(rounds));
    EXPECT_EQ(b_blocks, reported('B'));
    EXPECT_EQ(b_blocks.size(), static_cast<std::size_t>(rounds / 2));
    EXPECT_TRUE(temporaries_in(dir).empty());
}

} // namespace
} // namespace kyv
