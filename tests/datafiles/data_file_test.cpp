// Opening a case or packing file for reading: only a regular file within the
// size limit, refused on the open descriptor without blocking or reading.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "datafiles/case_file_reader.h"
#include "datafiles/data_file.h"
#include "datafiles/file_saving.h"
#include "tests/datafiles/written_files_fixture.h"

namespace kyv::testing {
namespace {

namespace fs = std::filesystem;

class data_file_test : public written_files_test {
  protected:
    data_file_test()
    {
        dir = fs::temp_directory_path() / ("kyv_data_file_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~data_file_test() override { fs::remove_all(dir); }

    // A file of the text followed by zeros up to size bytes, which take no room on the disk.
    fs::path sparse_file(const std::string& name, const std::string& text, std::uintmax_t size) const
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        fs::resize_file(p, size);
        return p;
    }

    fs::path dir;
};

TEST_F(data_file_test, OnlyARegularFileOpens)
{
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "real.txt", std::ios::binary) << "case = a\nfinish\n";
    struct row {
        fs::path name;
        bool opens;
        bool missing;
        std::string reason;
    };
    const row rows[] = {
        {dir / "real.txt", true, false, ""},
        {dir / "pipe", false, false, reason_not_regular}, // without a writer it would block
        {"/dev/zero", false, false, reason_not_regular},
        {dir / "folder", false, false, reason_folder},
        {dir / "missing.txt", false, true, "No such file or directory"},
    };
    ::alarm(20); // an open that blocks ends the test run instead of hanging it
    for (const row& r : rows) {
        SCOPED_TRACE(r.name.string());
        data_file f;
        EXPECT_EQ(f.open(r.name), r.opens);
        EXPECT_EQ(f.is_open(), r.opens);
        EXPECT_EQ(f.missing(), r.missing);
        EXPECT_EQ(f.reason(), r.reason);
        EXPECT_FALSE(f.too_large());
    }
    ::alarm(0);
    data_file f;
    ASSERT_TRUE(f.open(dir / "real.txt"));
    EXPECT_EQ(read_case_file(s, f.stream(), nullptr), case_read_outcome::finished);
    EXPECT_EQ(s.case_at(1).case_name.trimmed(), "a");
}

TEST_F(data_file_test, AFileBeyondTheLimitIsRefusedBeforeItIsRead)
{
    const std::string text = "case = a\nfinish\n";
    data_file at_limit;
    EXPECT_TRUE(at_limit.open(sparse_file("at.txt", text, 64), 64));
    data_file over;
    EXPECT_FALSE(over.open(sparse_file("over.txt", text, 65), 64));
    EXPECT_TRUE(over.too_large());
    EXPECT_EQ(over.reason(), too_large_reason);

    // A gigabyte is refused by its size alone, at once.
    const auto start = std::chrono::steady_clock::now();
    data_file big;
    EXPECT_FALSE(big.open(sparse_file("big.txt", text, std::uintmax_t{1} << 30)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(big.too_large());
}

TEST_F(data_file_test, ACaseFileIsReadToFinishAndNoFurther)
{
    // 100 MB after "finish", under a limit above them: the reader takes the first part of the file only.
    const std::uintmax_t size = 100'000'000;
    data_file f;
    ASSERT_TRUE(f.open(sparse_file("long.txt", "case = a\nvapour density = 4\nfinish\n", size), size));
    EXPECT_EQ(read_case_file(s, f.stream(), nullptr, size), case_read_outcome::finished);
    EXPECT_EQ(s.case_at(1).vapour_density, 4.0);
    const std::streamoff taken = f.stream().tellg();
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, std::streamoff{1} << 17);
}

} // namespace
} // namespace kyv::testing
