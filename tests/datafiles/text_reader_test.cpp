// The decoded lines of the keyword files: which files are UTF-8, what a
// character beyond Latin-1 becomes, how far a file is read, and the saved case
// files that must never be taken for UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/fortran_io.h"
#include "datafiles/packing_file.h"
#include "tests/datafiles/written_files_fixture.h"

namespace kyv::testing {
namespace {

// Everything one read of a byte string yields: the reader's UTF-8 verdict, each line's text, the
// code points that each substitute character in that line stands for (in order), and the status
// that ended the read.
struct decoded {
    bool utf8 = false;
    std::vector<std::string> lines;
    std::vector<std::vector<char32_t>> subs;
    line_read_status last = line_read_status::ok;
};

// Reads lines until next() returns anything but ok. The default limit is the one the program uses
// for data files, and utf8() is asked only after the last line has been read.
decoded decode_all(const std::string& bytes, std::uintmax_t limit = max_data_file_bytes)
{
    std::istringstream in(bytes);
    text_reader reader(in, limit);
    decoded out;
    text_line line;
    // The comma expression stores the ending status in out.last and then yields false, so the loop
    // stops but keeps the status that stopped it.
    for (line_read_result r;
         (r = reader.next(line)).status == line_read_status::ok || (out.last = r.status, false);) {
        out.lines.push_back(line.text);
        out.subs.push_back(line.subs);
    }
    out.utf8 = reader.utf8();
    return out;
}

// A one-character string of substitute_char, the character a line holds in place of each code
// point listed in its subs.
const std::string sub(1, substitute_char);

TEST(text_reader, WhichFilesAreUtf8AndWhatTheirLinesHold)
{
    struct row {
        const char* what;
        std::string bytes;
        bool utf8;
        std::vector<std::string> lines;
        std::vector<std::vector<char32_t>> subs;
    };
    // In each row, a decoded character beyond Latin-1 becomes sub and its code point goes into
    // subs; for example, E2 82 AC becomes sub with 0x20AC. A lone CR ends a line as LF does. A
    // line equal to latin1_mark_line makes the whole file Latin-1, even when its other bytes form
    // UTF-8.
    const std::vector<row> rows = {
        {"ASCII", "a = 1\r\nb\n", false, {"a = 1", "b"}, {{}, {}}},
        {"UTF-8 within Latin-1", "K\xC3\xBChler\n", true, {"K\xFChler"}, {{}}},
        {"Latin-1 that is no UTF-8", "K\xFChler \xA9\n", false, {"K\xFChler \xA9"}, {{}}},
        {"UTF-8 beyond Latin-1", "40 \xE2\x82\xAC\rx\n", true, {"40 " + sub, "x"}, {{0x20AC}, {}}},
        {"a mark, then a byte that is no UTF-8", "\xEF\xBB\xBF\xFC\n", true, {sub}, {{0xFFFD}}},
        {"a mark alone", "\xEF\xBB\xBF", true, {}, {}},
        {"Latin-1 letters and symbols that form UTF-8",
         "Ma\xDF\xB2 flow\nTemp \xC2\xB0"
         "C\n",
         true,
         {"Ma" + sub + " flow", "Temp \xB0"
                                "C"},
         {{0x07F2}, {}}},
        {"the same with the writer's mark line",
         "Ma\xDF\xB2 flow\n" + std::string(latin1_mark_line) + "\n",
         false,
         {"Ma\xDF\xB2 flow", latin1_mark_line},
         {{}, {}}},
        {"bytes after the FINISH line do not count",
         "case\nFINISH\n\xFC\n",
         false,
         {"case", "FINISH", "\xFC"},
         {{}, {}, {}}},
        {"nor do they when they are no UTF-8",
         "K\xC3\xBChler\n  finish = now\n\xFC\n",
         true,
         {"K\xFChler", "  finish = now", sub},
         {{}, {}, {0xFFFD}}},
        {"a \"!\" ends the key", "! FINISH\n\xC3\xBC\n", true, {"! FINISH", "\xFC"}, {{}, {}}},
        {"a SUB byte stands for itself", "a\x1A\xFC\n", false, {"a" + sub + "\xFC"}, {{0x1A}}},
    };
    // For every row, read_as_utf8 on the raw bytes must give the same verdict as the reader, and
    // the read must end at end_of_file rather than at an error.
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const decoded d = decode_all(r.bytes);
        EXPECT_EQ(d.utf8, r.utf8);
        EXPECT_EQ(d.lines, r.lines);
        EXPECT_EQ(d.subs, r.subs);
        EXPECT_EQ(d.last, line_read_status::end_of_file);
        EXPECT_EQ(read_as_utf8(r.bytes), r.utf8);
    }
}

TEST(text_reader, LinesShowTheirCharactersInBoxesAndEchoes)
{
    // Characters of two, three and four UTF-8 bytes, followed by a SUB byte; the SUB byte's subs
    // entry is 0x1A.
    const decoded d = decode_all("\xC3\xA9 40 \xE2\x82\xAC \xF0\x9F\x98\x80 \x1A\n");
    ASSERT_EQ(d.lines.size(), 1u);
    // With true, every character is written back as UTF-8. With false, é becomes the Latin-1 byte
    // E9 and characters beyond Latin-1 become <U+hex>. The SUB byte stays as it is both ways.
    EXPECT_EQ(shown_line(d.lines[0], d.subs[0], true), "\xC3\xA9 40 \xE2\x82\xAC \xF0\x9F\x98\x80 \x1A");
    EXPECT_EQ(shown_line(d.lines[0], d.subs[0], false), "\xE9 40 <U+20AC> <U+1F600> \x1A");
    // box_text turns Latin-1 into UTF-8: B0 becomes C2 B0 and FF becomes C3 BF.
    EXPECT_EQ(box_text("\xB0"
                       "C \xFF"),
              "\xC2\xB0"
              "C \xC3\xBF");
}

TEST(text_reader, MoreThanTheLimitIsAReadError)
{
    // With a limit of 20, two 10-byte lines (exactly 20 bytes) still read to end_of_file. One byte
    // more, 21 bytes, ends in error, so the limit counts the bytes allowed.
    const std::string ten = "123456789\n";
    decoded d = decode_all(ten + ten, 20);
    EXPECT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.last, line_read_status::end_of_file);
    d = decode_all(ten + ten + "1", 20);
    EXPECT_EQ(d.last, line_read_status::error);

    // The readers refuse such a file whole, with the box that says why.
    recording_sink sink;
    column_state s;
    set_start_defaults(s);
    s.messages = &sink;
    // Kept so the checks below can show that the refused file changed none of the state.
    const column_state before = s;
    // About 140 bytes against a limit of 60, so the file is refused before any of its keys take
    // effect.
    std::istringstream data("project = Too long\ncase = a\nvapour density = 3\n" + std::string(100, '!') +
                            "\n");
    EXPECT_EQ(read_case_file(s, data, nullptr, 60), case_read_outcome::fatal);
    EXPECT_EQ(s.project_name, before.project_name);
    EXPECT_EQ(s.case_table, before.case_table);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Data input file : Error Report");
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Data file not read", std::string(too_large_reason), "Case data not changed"}));

    sink.boxes.clear();
    std::istringstream packings("NAME = p\nCS = 2\n" + std::string(100, '!') + "\nFINISH\n");
    EXPECT_EQ(read_packing_file(s, packings, nullptr, 60), packing_file_status::fatal_read_error);
    EXPECT_EQ(s.n_packings, before.n_packings);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Fatal error");
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Data file not read", std::string(too_large_reason), "Execution terminated"}));
}

// Hands out a case file that ends at "finish", then endless lines, and counts
// what it handed out.
class endless_after_finish : public std::streambuf {
  public:
    // The total bytes supplied over all underflow calls; the test bounds it to show how far the
    // reader read.
    std::size_t handed_out = 0;

  protected:
    // The first call supplies the case text up to its finish line. Each later call supplies a
    // 4096-byte line of x and its LF. The chunk is kept in a member so that the get area stays
    // valid until the next call.
    int_type underflow() override
    {
        const std::string head = "case = a\nvapour density = 3\nfinish\n";
        chunk_ = handed_out == 0 ? head : std::string(4096, 'x') + "\n";
        handed_out += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string chunk_;
};

TEST(text_reader, TheCaseReaderReadsNoFurtherThanFinish)
{
    recording_sink sink;
    column_state s;
    set_start_defaults(s);
    s.messages = &sink;
    s.n_packings = 0;
    endless_after_finish source;
    std::istream data(&source);
    std::ostringstream report;
    // No limit is passed, so only the finish line stops the reader from reading on.
    EXPECT_EQ(read_case_file(s, data, &report), case_read_outcome::finished);
    EXPECT_EQ(s.case_at(1).vapour_density, 3.0);
    // One part of the reader's buffer, not all that the limit would let it read.
    EXPECT_LE(source.handed_out, std::size_t{1} << 17);
    EXPECT_TRUE(report.str().ends_with(" Key word    : finish  [ FINISH ]\r\n"));
}

// Texts of a letter followed by a symbol,
// whose Latin-1 bytes would also form UTF-8 ("ß²" U+07F2, "Â°" the degree
// sign, "Ø½" U+063D).
class saved_texts : public written_files_test {};

TEST_F(saved_texts, LettersFollowedBySymbolsReadBackAsSaved)
{
    for (const char* name : {"Ma\xDF\xB2 flow",
                             "Temp \xC2\xB0"
                             "C",
                             "\xD8\xBD in nozzle"}) {
        SCOPED_TRACE(name);
        s.project_name = name;
        s.case_at(1).case_name = name;
        const std::string saved = case_file_text(s, fixed_clock);
        // The mark line is written on its own CR LF line, so the saved file is judged not UTF-8
        // even though each name's bytes form UTF-8.
        EXPECT_NE(saved.find("\r\n " + std::string(latin1_mark_line) + "\r\n"), std::string::npos);
        EXPECT_FALSE(read_as_utf8(saved));
        // Names set to "other" first, so equal names afterwards can only have come from the saved
        // text.
        column_state back = s;
        back.project_name = "other";
        back.case_at(1).case_name = "other";
        sink.boxes.clear();
        std::string report;
        EXPECT_EQ(read_case_text(back, saved, report), case_read_outcome::finished);
        EXPECT_TRUE(sink.boxes.empty());
        EXPECT_EQ(back.project_name, s.project_name);
        EXPECT_EQ(back.case_at(1).case_name, s.case_at(1).case_name);
    }
    // A file whose texts are ASCII, or Latin-1 that is no UTF-8, carries no mark.
    s.case_at(1).case_name = "Case 1";
    // B0 followed by 'C' cannot form UTF-8, so this name, like plain ASCII, must not cause a mark
    // line.
    for (const char* name : {"Plain", "Temp \xB0"
                                      "C"}) {
        s.project_name = name;
        EXPECT_EQ(case_file_text(s, fixed_clock).find(latin1_mark_line), std::string::npos) << name;
    }
}

} // namespace
} // namespace kyv::testing
