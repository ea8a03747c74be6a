#pragma once
// A loaded dialog: its widgets built from the dialog resource (positions in
// dialog units turned into pixels through the font's base units), its grids
// from the dialog-extras text and their column templates.
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "kit/resource_model.h"

class QDialog;

namespace kyv::kit {

class grid_view;

struct base_units {
    int x = 6;
    int y = 13;
};

// The font of a dialog resource: the built-in sans face at the named size in points.
QFont dialog_font(const std::string& face, int points);
// Average character width and height of a font in pixels, the way dialog units are defined.
base_units base_units_of(const QFont& font);

class dialog_instance {
  public:
    using button_sink = std::function<void(int control_id)>;

    dialog_instance(const resource_set& resources, const dialog_resource& dialog, button_sink on_button);
    ~dialog_instance();
    dialog_instance(const dialog_instance&) = delete;
    dialog_instance& operator=(const dialog_instance&) = delete;

    int id() const { return resource_.id; }
    const dialog_resource& resource() const { return resource_; }
    QWidget* widget() const { return root_; }
    QDialog* dialog() const; // the root when the dialog is modal
    int host_window = -1;    // the window showing it in its client area, -1 none

    grid_view* grid(int id) const;
    QWidget* control(int id) const;
    std::string caption() const { return caption_; }
    void set_caption(const std::string& text);
    void put_string(int field, const std::string& text);
    std::string get_string(int field) const;
    // Every grid hands an open cell editor's text to its model.
    void commit_editing();
    // Called with the grid's id whenever one of its cells took a text the user entered.
    void on_cell_entry(const std::function<void(int grid)>& sink);

  private:
    void build(const resource_set& resources);
    void chain_focus();
    QWidget* make_control(const resource_set& resources, const control_resource& c,
                          const dialog_extras& extras);

    dialog_resource resource_;
    button_sink on_button_;
    QPointer<QWidget> root_;
    base_units units_;
    std::string caption_;
    std::map<int, QWidget*> controls_;
    std::map<int, grid_view*> grids_;
};

} // namespace kyv::kit
