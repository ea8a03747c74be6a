#pragma once
// The content of one grid, apart from how it is shown: its columns (each from
// a column template), row and column labels, and per cell its text, the exact
// number behind a number cell, its state, check mark and drop-down choice.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/resource_model.h"

namespace kyv::kit {

struct grid_cell {
    std::string text;    // as shown
    double value = 0;    // number cells: the exact value behind the text
    int state = 1;       // 1 editable, 2 read-only
    int checked = 0;     // check-box cells
    int option = 0;      // drop-down cells: the selected option, 1-based, 0 none
    bool picked = false; // drop-down cells: the user chose an option since the program set one
    bool typed = false;  // text and number cells: the user entered a text since the program put one
};

struct grid_column {
    column_template tmpl;
    int template_column = 0;          // 1-based position in the template dialog
    std::string label;                // header text
    std::vector<std::string> options; // drop-down options
    std::vector<grid_cell> cells;     // one per row
};

// Shows a number without an edit descriptor: up to six significant digits, no needless zeros.
std::string default_number_text(double value);
// Shows a number through an edit descriptor, leading and trailing blanks removed;
// the default form when the descriptor is empty or unreadable.
std::string number_text(double value, std::string_view descriptor);

class grid_model {
  public:
    grid_model(const grid_definition& definition, std::vector<column_template> templates);

    int columns() const { return static_cast<int>(columns_.size()); }
    int rows() const { return rows_; }
    const std::vector<column_template>& templates() const { return templates_; }

    // Arranges the columns: entry i names the template column of column i + 1.
    // A column that keeps its template keeps its cells.
    void set_columns(const std::vector<int>& template_columns);
    void set_rows(int rows);

    bool valid(int column, int row) const;
    bool valid_column(int column) const;
    grid_column& column(int column) { return columns_[column - 1]; }
    const grid_column& column(int column) const { return columns_[column - 1]; }
    grid_cell& cell(int column, int row) { return columns_[column - 1].cells[row - 1]; }
    const grid_cell& cell(int column, int row) const { return columns_[column - 1].cells[row - 1]; }
    bool is_number_column(int column) const;

    std::string row_label(int row) const;
    void set_row_label(int row, std::string_view text);

    void put_string(int column, int row, std::string_view text);
    void put_number(int column, int row, double value, std::string_view descriptor);
    // Why the cell would not take the text, for the user to read: a number
    // cell takes one finite number (written with a decimal point), a text cell
    // any text without a control character. Empty when it would.
    std::string refusal(int column, int row, std::string_view text) const;
    // A text entered by the user; a cell that refuses it keeps its text and
    // value; a text cell keeps no more characters than its column's limit.
    // Returns whether it was taken.
    bool enter_text(int column, int row, std::string_view text);

    // Makes a row show the cells of another, its leader, as they change; the
    // row takes no typing of its own.
    void follow_row(int row, int leader);
    std::vector<int> followers(int row) const;

  private:
    bool takes_number(int column, std::string_view text) const;
    grid_column make_column(int template_column) const;
    // Copies a cell to the rows that follow its row.
    void echo(int column, int row);

    std::vector<column_template> templates_;
    std::vector<grid_column> columns_;
    std::vector<std::string> row_labels_;
    int rows_ = 0;
    std::vector<std::pair<int, int>> follows_; // (row, leader)
};

} // namespace kyv::kit
