// Saves that fail part-way, are killed part-way or meet another instance
// leave the old file or the new one, whole, and nothing beside it. The full
// disk is acted out through the saves' space seam, a kill through their step
// hook and through real kills of child processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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
#include <utility>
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

// Reading such a file is data_file's, and its test's.
TEST_F(file_saving_test, APipeIsRefusedAtOnceAndNeverWritten)
{
    const fs::path pipe = dir / "cases.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(10); // a save that blocks ends the test run instead of hanging it
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(save_replacing(pipe, "x").result, save_result::not_opened);
    EXPECT_EQ(save_appending(pipe, "x").result, save_result::not_opened);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::alarm(0);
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
std::string numbered_block(char writer, int number, std::size_t length = 3000)
{
    std::string b = std::string(1, writer) + std::to_string(10000 + number);
    b.resize(length - 1, writer);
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

// The saves of one writer in the contention test; more with KYV_LONG_TESTS set.
int back_to_back_rounds()
{
    const char* long_run = std::getenv("KYV_LONG_TESTS");
    return long_run != nullptr && *long_run != '\0' ? 1000 : 200;
}

TEST_F(file_saving_test, TwoInstancesSavingBackToBackWaitForEachOtherAndFailNone)
{
    const fs::path target = dir / "kyv_results.out";
    const int rounds = back_to_back_rounds();
    // Each child exits with the number of its saves that failed (at most 255).
    auto writer = [&](char who) {
        int failed = 0;
        for (int i = 0; i < rounds; ++i) {
            if (save_appending(target, numbered_block(who, i, 64)).result != save_result::saved) ++failed;
        }
        ::_exit(std::min(failed, 255));
    };
    const pid_t a = ::fork();
    if (a == 0) writer('A');
    const pid_t b = ::fork();
    if (b == 0) writer('B');
    int a_status = 0;
    int b_status = 0;
    ::waitpid(a, &a_status, 0);
    ::waitpid(b, &b_status, 0);
    ASSERT_TRUE(WIFEXITED(a_status) && WIFEXITED(b_status));
    EXPECT_EQ(WEXITSTATUS(a_status), 0) << "saves of A that failed";
    EXPECT_EQ(WEXITSTATUS(b_status), 0) << "saves of B that failed";
    // Every block whole, each writer's blocks in the order it saved them.
    const std::string file = content(target);
    ASSERT_EQ(file.size(), 2u * 64u * static_cast<std::size_t>(rounds));
    int next[2] = {0, 0};
    for (std::size_t at = 0; at < file.size(); at += 64) {
        const char who = file[at];
        ASSERT_TRUE(who == 'A' || who == 'B') << at;
        ASSERT_EQ(file.substr(at, 64), numbered_block(who, next[who - 'A']++, 64)) << at;
    }
    EXPECT_EQ(names(), std::vector<std::string>{"kyv_results.out"});
}

// Stops this process once, at the first part written of a save.
void stop_at_part(save_step s)
{
    static bool stopped = false;
    if (s == save_step::part_written && !std::exchange(stopped, true)) ::raise(SIGSTOP);
}

TEST_F(file_saving_test, AStoppedSaveKeepsItsTemporaryFileAndCompletes)
{
    const fs::path target = dir / "kyv_results.out";
    put(target, "old\r\n");
    const std::string block(20000, 'b');
    const pid_t saver = ::fork();
    if (saver == 0) {
        set_save_step_hook(stop_at_part);
        ::_exit(save_appending(target, block).result == save_result::saved ? 0 : 1);
    }
    // A check that fails before the end leaves no stopped process behind.
    struct reaper {
        pid_t pid;
        ~reaper()
        {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reap{saver};
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::vector<fs::path> stopped = temporaries_in(dir);
    ASSERT_EQ(stopped.size(), 1u);
    // Older than any age limit: idle for a day.
    fs::last_write_time(stopped[0], fs::file_time_type::clock::now() - std::chrono::hours(24));

    // Saves of this and of another process in the folder leave it alone.
    EXPECT_EQ(save_replacing(dir / "cases.txt", "case").result, save_result::saved);
    EXPECT_EQ(in_child([&] {
                  ::_exit(save_appending(dir / "other.out", "x").result == save_result::saved ? 0 : 1);
              }),
              0);
    EXPECT_EQ(temporaries_in(dir), stopped);

    ::kill(saver, SIGCONT);
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    reap.pid = 0;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(content(target), "old\r\n" + block);
    EXPECT_EQ(names(), (std::vector<std::string>{"cases.txt", "kyv_results.out", "other.out"}));
}

TEST_F(file_saving_test, OnlyTemporaryFilesOfKilledSavesOfThisUserAreRemoved)
{
    // A temporary file that a killed save left, as the kill leaves it.
    ASSERT_EQ(in_child([&] {
                  set_save_step_hook([](save_step s) {
                      if (s == save_step::part_written) ::raise(SIGKILL);
                  });
                  (void)save_replacing(dir / "killed.txt", std::string(10000, 'k'));
              }) & 0x7f,
              SIGKILL);
    const std::vector<fs::path> left = temporaries_in(dir);
    ASSERT_EQ(left.size(), 1u);
    fs::last_write_time(left[0], fs::file_time_type::clock::now() + std::chrono::hours(1));

    // Names that merely look alike, whatever their age, and one of the right
    // form that is a folder.
    const std::string prefix(temporary_prefix);
    const std::vector<std::string> alike = {
        prefix + "draft",
        prefix + "notes.txt",
        prefix + "0123456789ABCDEF",  // not the program's digits
        prefix + "0123456789abcde",   // one short
        prefix + "0123456789abcdef0", // one long
        prefix + "0c1d4e9a_4242_1",   // a form of an earlier version
        prefix + "4242_7",            // and of one before it
        "kyv_save_0123456789abcdef",  // no dot
    };
    for (const std::string& n : alike) {
        put(dir / n, "someone's");
        fs::last_write_time(dir / n, fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    }
    fs::create_directory(dir / (prefix + "00000000deadbeef"));
    std::vector<std::string> kept = alike;
    kept.push_back(prefix + "00000000deadbeef");
    // A file of the right form of another user is that user's.
    if (::geteuid() == 0) {
        const std::string foreign = prefix + "fedcba9876543210";
        put(dir / foreign, "another user's");
        ASSERT_EQ(::chown((dir / foreign).c_str(), 65534, 65534), 0);
        kept.push_back(foreign);
    }

    EXPECT_EQ(save_appending(dir / "kyv_results.out", "block").result, save_result::saved);
    kept.push_back("kyv_results.out");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names(), kept);
    for (const std::string& n : alike)
        EXPECT_EQ(content(dir / n), "someone's") << n;
}

// The tag of this machine in the temporary names of an earlier version: a
// hash of the host name, which anyone on the machine could work out.
std::string earlier_host_tag()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    std::uint32_t h = 2166136261u;
    for (const char* c = name; *c != '\0'; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(h));
    return tag;
}

TEST_F(file_saving_test, PlantedTemporaryNamesDoNotStopSaves)
{
    // Every name an earlier version would have taken in this process, and a
    // hundred of the present form that are folders, nothing to remove.
    const std::string prefix(temporary_prefix);
    const std::string earlier = prefix + earlier_host_tag() + "_" + std::to_string(::getpid()) + "_";
    std::mt19937 random(4417);
    for (int i = 1; i <= 300; ++i)
        put(dir / (earlier + std::to_string(i)), "planted");
    for (int i = 1; i <= 100; ++i) {
        char tag[17];
        std::snprintf(tag, sizeof tag, "%08x%08x", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()));
        fs::create_directory(dir / (prefix + tag));
    }
    const std::size_t planted = names().size();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(save_appending(dir / "kyv_results.out", "block\r\n").result, save_result::saved) << i;
        ASSERT_EQ(save_replacing(dir / "kyv_input_data.txt", "cases\r\n").result, save_result::saved) << i;
    }
    EXPECT_EQ(names().size(), planted + 2);
    EXPECT_EQ(content(dir / "kyv_results.out").size(), 20u * 7u);
}

// True when the system refuses links of other users in sticky, world-writable
// folders, and this test may make files of another user; why not, otherwise.
std::string why_no_foreign_links()
{
    std::ifstream knob("/proc/sys/fs/protected_symlinks");
    int on = 0;
    if (!(knob >> on) || on == 0) return "fs.protected_symlinks is off: the system follows every link";
    if (::geteuid() != 0) return "only root can plant a link owned by another user";
    return {};
}

TEST_F(file_saving_test, ALinkOfAnotherUserInASharedFolderIsNotFollowed)
{
    if (const std::string why = why_no_foreign_links(); !why.empty()) GTEST_SKIP() << why;
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path mine = dir / "private.txt";
    put(mine, "private\r\n");
    ASSERT_EQ(::chmod(mine.c_str(), 0600), 0);
    fs::create_directory(dir / "home");

    // Another user's links: to the private file, and to a file not made yet.
    const std::string foreign[] = {"kyv_results.out", "kyv_input_data.txt", "dangling.out"};
    fs::create_symlink(mine, shared / foreign[0]);
    fs::create_symlink(mine, shared / foreign[1]);
    fs::create_symlink(dir / "home" / "new.out", shared / foreign[2]);
    for (const std::string& n : foreign)
        ASSERT_EQ(::lchown((shared / n).c_str(), 65534, 65534), 0);
    for (const std::string& n : foreign) {
        SCOPED_TRACE(n);
        for (auto save : {save_appending, save_replacing}) {
            const save_outcome o = save(shared / n, "planted\r\n", {});
            EXPECT_EQ(o.result, save_result::not_opened);
            EXPECT_EQ(o.reason, reason_no_permission);
        }
        EXPECT_TRUE(fs::is_symlink(shared / n));
    }
    EXPECT_EQ(content(mine), "private\r\n");
    EXPECT_TRUE(fs::is_empty(dir / "home"));
    EXPECT_EQ(testing::names_in(shared),
              (std::vector<std::string>{"dangling.out", "kyv_input_data.txt", "kyv_results.out"}));

    // The user's own link in the same folder is followed, as the system lets it be.
    fs::create_symlink(mine, shared / "own.out");
    EXPECT_EQ(save_appending(shared / "own.out", "block\r\n").result, save_result::saved);
    EXPECT_EQ(content(mine), "private\r\nblock\r\n");
    EXPECT_TRUE(fs::is_symlink(shared / "own.out"));
}

TEST_F(file_saving_test, AResultsFileInAFolderClosedToNewFilesTakesItsBlockInPlace)
{
    const fs::path closed = dir / "closed";
    const fs::path target = closed / "kyv_results.out";
    fs::create_directory(closed);
    put(target, "old\r\n");
    // Root passes every permission: the saves run as another user.
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
    // The child's exit code: the three outcomes, one digit each.
    const int status = in_child([&] {
        if (as_root && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(99);
        // A root closed to other users (as a chroot made by mktemp can be) keeps the folder out of reach.
        if (::access(closed.c_str(), X_OK) != 0) ::_exit(98);
        const save_outcome block = save_appending(target, "block\r\n");
        // A write that fails half-way is cut back off.
        const save_outcome full = save_appending(target, std::string(9000, 'f'), 5000);
        // A replacing save needs its temporary file: it is refused.
        const save_outcome replace = save_replacing(target, "new\r\n");
        ::_exit(static_cast<int>(block.result) * 9 + static_cast<int>(full.result) * 3 +
                static_cast<int>(replace.result));
    });
    ::chmod(closed.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 98) GTEST_SKIP() << "the other user cannot reach " << closed;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(save_result::saved) * 9 +
                                       static_cast<int>(save_result::not_written) * 3 +
                                       static_cast<int>(save_result::not_opened));
    EXPECT_EQ(content(target), "old\r\nblock\r\n");
    EXPECT_EQ(testing::names_in(closed), std::vector<std::string>{"kyv_results.out"});
}

TEST_F(file_saving_test, AnEchoReportTakesARegularFileOnlyAndNeverBlocks)
{
    const fs::path pipe = dir / "check_data.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(10); // an open that blocks ends the test run instead of hanging it
    report_file report;
    // No reader: the open fails at once.
    EXPECT_FALSE(report.open(pipe));
    // A reader waiting: the pipe is seen for what it is and nothing goes into it.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(report.open(pipe));
    EXPECT_FALSE(report.is_open());
    report << "echo line\r\n" << std::flush;
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    EXPECT_FALSE(report.open("/dev/null"));
    ::alarm(0);

    // A regular file is emptied and takes the lines.
    const fs::path real = dir / "check_packing.txt";
    put(real, std::string(5000, 'o'));
    ASSERT_TRUE(report.open(real));
    report << "first\r\n" << std::string(20000, 'x') << "\r\n" << std::flush;
    EXPECT_TRUE(report.good());
    EXPECT_EQ(content(real), "first\r\n" + std::string(20000, 'x') + "\r\n");
    report << "last\r\n";
    report.close();
    EXPECT_EQ(content(real).substr(20009), "last\r\n");
}

} // namespace
} // namespace kyv
