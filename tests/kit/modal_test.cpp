// Modal exchanges answered by a test responder, and the safe answers when nobody is there.
#include <string>
#include <vector>

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "kit/kit_impl.h"
#include "kit/kit_message_sink.h"
#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

using modal_test = kit_test;

TEST_F(modal_test, message_box_is_seen_by_the_responder_and_its_answer_is_the_result)
{
    std::vector<modal_exchange> seen;
    int answer = button_ok;
    kit->set_responder([&](window_kit&, modal_exchange& ex) {
        seen.push_back(ex);
        return answer;
    });
    kyv::message_box box;
    box.buttons = buttons_ok_cancel;
    box.icon = icon_question;
    box.text = "Default file not found\rPress OK to browse for file, cancel to quit program";
    box.title = "Find";
    EXPECT_EQ(kit->message_box(box), 1);
    EXPECT_EQ(kit->info(info_exit_result), 1);
    answer = button_cancel;
    EXPECT_EQ(kit->message_box(box), 0);
    EXPECT_EQ(kit->info(info_exit_result), 0);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, exchange_kind::message_box);
    EXPECT_EQ(seen[0].box.text, box.text);
    EXPECT_EQ(seen[0].box.title, "Find");
    EXPECT_EQ(seen[0].box.buttons, buttons_ok_cancel);
    EXPECT_EQ(seen[0].box.icon, icon_question);
}

TEST_F(modal_test, core_messages_reach_the_kit_through_the_sink)
{
    std::vector<std::string> titles;
    kit->set_responder([&](window_kit&, modal_exchange& ex) {
        titles.push_back(ex.box.title);
        return button_ok;
    });
    kit_message_sink sink(*kit);
    EXPECT_EQ(inform(sink, "Error opening file :x\rquitting", "Error Report"), 1);
    EXPECT_EQ(titles, std::vector<std::string>{"Error Report"});
}

TEST_F(modal_test, responder_fills_a_dialog_grid_and_the_program_reads_it_after)
{
    ASSERT_TRUE(kit->dialog_load(rid::ticks));
    kit->grid_rows(rid::ticks_grid, 4);
    kit->dialog_title("Copy existing case");
    int seen_dialog = 0;
    std::string seen_caption;
    kit->set_responder([&](window_kit& k, modal_exchange& ex) {
        seen_dialog = ex.dialog_id;
        seen_caption = ex.title;
        EXPECT_EQ(k.current_dialog(), rid::ticks);
        k.grid_put_cell_check_box(rid::ticks_grid, 1, 2, 1);
        k.grid_put_cell_check_box(rid::ticks_grid, 1, 4, 1);
        return button_ok;
    });
    EXPECT_EQ(kit->dialog_show(show_modal), button_ok);
    EXPECT_EQ(kit->info(info_exit_button), button_ok);
    EXPECT_EQ(seen_dialog, rid::ticks);
    EXPECT_EQ(seen_caption, "Copy existing case");
    EXPECT_EQ(kit->grid_get_check_boxes(rid::ticks_grid, 1, 4), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(modal_test, file_dialog_passes_title_flags_and_buffer_both_ways)
{
    modal_exchange seen;
    kit->set_responder([&](window_kit&, modal_exchange& ex) {
        seen = ex;
        ex.file_name = "/tmp/chosen.txt";
        return 1;
    });
    std::string buffer = "kyv_results.out" + std::string(241, ' ');
    EXPECT_EQ(kit->file_dialog("All files|*.*|", file_save | file_prompt, buffer,
                               "Open File : Save results to file"),
              1);
    EXPECT_EQ(kit->info(info_exit_result), 1);
    EXPECT_EQ(buffer, "/tmp/chosen.txt");
    EXPECT_EQ(seen.kind, exchange_kind::file_dialog);
    EXPECT_EQ(seen.flags, 3);
    EXPECT_EQ(seen.filter, "All files|*.*|");
    EXPECT_EQ(seen.title, "Open File : Save results to file");
    EXPECT_EQ(seen.file_name, "kyv_results.out");

    kit->set_responder([](window_kit&, modal_exchange& ex) {
        ex.file_name = "ignored";
        return 0;
    });
    std::string kept = "input_data.txt";
    EXPECT_EQ(kit->file_dialog("All files|*.*|", file_must_exist | file_prompt, kept,
                               "Open File : data input file"),
              0);
    EXPECT_EQ(kept, "input_data.txt");
    EXPECT_EQ(kit->info(info_exit_result), 0);
}

TEST_F(modal_test, without_responder_offscreen_nothing_hangs)
{
    kyv::message_box box;
    box.text = "hello";
    EXPECT_EQ(kit->message_box(box), 1); // a box with OK only: acknowledged

    ASSERT_TRUE(kit->dialog_load(rid::picker));
    EXPECT_EQ(kit->dialog_show(show_modal), button_cancel);
    EXPECT_EQ(kit->info(info_exit_button), button_cancel);

    std::string name = "a.txt";
    EXPECT_EQ(kit->file_dialog("All files|*.*|", file_must_exist, name, "Open"), 0);
    EXPECT_EQ(kit->hardcopy_options(), 0);
    EXPECT_EQ(kit->info(info_exit_result), 0);
}

// The print dialog proposes a PDF in the working folder, where the program keeps
// its files, and after a print to a file that file again.
TEST_F(modal_test, print_dialog_proposes_a_pdf_in_the_working_folder)
{
    const std::string proposal = QDir::current().absoluteFilePath("print.pdf").toStdString();
    std::vector<std::string> proposed;
    std::string answer = "chart.pdf";
    kit->set_responder([&](window_kit&, modal_exchange& ex) {
        proposed.push_back(ex.file_name);
        ex.file_name = answer;
        return 1;
    });
    ASSERT_EQ(kit->hardcopy_options(), 1);
    ASSERT_EQ(kit->hardcopy_options(), 1);
    answer.clear(); // the printer
    ASSERT_EQ(kit->hardcopy_options(), 1);
    ASSERT_EQ(kit->hardcopy_options(), 1);
    EXPECT_EQ(proposed, (std::vector<std::string>{proposal, "chart.pdf", "chart.pdf", proposal}));

    // Qt's own dialog shows the proposal in its file field.
    QPrinter printer(QPrinter::HighResolution);
    propose_print_file(printer);
    QPrintDialog dialog(&printer);
    dialog.show();
    const auto* file_field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file_field, nullptr);
    EXPECT_EQ(file_field->text().toStdString(), proposal);
    dialog.hide();

    // A file already named stays.
    printer.setOutputFileName(QStringLiteral("/elsewhere/mine.pdf"));
    propose_print_file(printer);
    EXPECT_EQ(printer.outputFileName().toStdString(), "/elsewhere/mine.pdf");
}

TEST_F(modal_test, dialog_strings_and_unload)
{
    ASSERT_TRUE(kit->dialog_load(rid::form));
    kit->dialog_put_string(rid::form_label, "KYV_COLUMN\rHydraulic Rating   ");
    EXPECT_EQ(kit->dialog_get_string(rid::form_label), "KYV_COLUMN\rHydraulic Rating");
    kit->dialog_put_string(rid::form_edit, "Calculation error in case(s) :  1 ; ");
    EXPECT_EQ(kit->dialog_get_string(rid::form_edit), "Calculation error in case(s) :  1 ;");

    ASSERT_TRUE(kit->dialog_load(rid::picker));
    EXPECT_EQ(kit->current_dialog(), rid::picker);
    EXPECT_TRUE(kit->dialog_select(rid::form));
    EXPECT_EQ(kit->dialog_get_string(rid::form_label), "KYV_COLUMN\rHydraulic Rating");
    kit->dialog_unload();
    EXPECT_FALSE(kit->dialog_loaded(rid::form));
    EXPECT_TRUE(kit->dialog_loaded(rid::picker));
    EXPECT_FALSE(kit->dialog_load(9999));
}

TEST(kit_text, numbers_to_text_with_an_edit_descriptor)
{
    EXPECT_EQ(window_kit::integer_to_string(3, "(I1)"), "3");
    EXPECT_EQ(window_kit::integer_to_string(42, "(I4)"), "  42");
    EXPECT_EQ(window_kit::double_to_string(30000.0, "(G12.5E2)"), "  30000.    ");
}

// Programs started on the user's behalf (the help viewer): whether one started is known at once.
TEST(kit_programs, start_detached_tells_whether_the_program_started)
{
    window_kit kit; // the application object
    struct start_case {
        std::vector<std::string> argv;
        bool started;
    };
    const start_case cases[] = {
        {{}, false},
        {{"true"}, true},
        {{"sh", "-c", "exit 0"}, true},
        {{"kyv-no-such-program-anywhere"}, false},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.argv.empty() ? std::string("(none)") : c.argv.front());
        EXPECT_EQ(window_kit::start_detached(c.argv), c.started);
    }
}

} // namespace
} // namespace kyv::kit::testing
