#pragma once
// A window of the kit: the main window (handle 0) or a child window, with its
// menu, toolbar, status bar of proportional parts, and a client area that holds
// a form or the graphics canvas. Its close box asks the program instead of closing.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/display_list.h"
#include "kit/kit.h"

class QLabel;
class QAction;
class QScrollArea;

namespace kyv::kit {

using event_sink = std::function<void(int type, const window_message&)>;

// Where a window's graphics are shown.
class graphics_canvas : public QWidget {
  public:
    explicit graphics_canvas(const display_list& list, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const display_list& list_;
};

class kit_window : public QMainWindow {
  public:
    kit_window(int handle, event_sink sink);

    int handle() const { return handle_; }
    display_list& graphics() { return graphics_; }
    // Shows the graphics afresh at the next paint.
    void repaint_graphics();

    // Shows the form in the client area (or the graphics canvas when form is null).
    void set_client(QWidget* form);
    QWidget* client_form() const { return form_; }
    void fit_to_client();
    // The area the window must lie in: the screen's available area, or the one
    // set (an empty rectangle: the screen's again).
    void set_screen_area(const QRect& area);

    window_placement placement() const;
    void place(const window_placement& placement);

    void set_status_parts(const std::vector<int>& widths);
    void set_status_text(int part, const std::string& text);
    std::string status_text(int part) const;
    std::vector<int> status_part_pixels() const;

    std::map<int, QAction*>& actions() { return actions_; }
    std::map<int, std::string>& tooltips() { return tooltips_; }
    std::vector<int>& toolbar_buttons() { return toolbar_buttons_; }
    std::map<int, QAction*>& toolbar_actions() { return toolbar_actions_; }

    // Lets the window really close (kit close-down, closing a child).
    void allow_close() { closing_ = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void layout_status_parts();
    QRect screen_area() const;
    void keep_inside_screen();
    // A form narrower than the window's client area widens to fill it.
    void fit_form_width();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QRect screen_area_;

    int handle_;
    event_sink sink_;
    bool closing_ = false;
    display_list graphics_;
    QPointer<QWidget> form_;
    QScrollArea* scroll_ = nullptr;
    graphics_canvas* canvas_ = nullptr;
    std::vector<int> status_widths_;
    std::vector<QLabel*> status_parts_;
    std::map<int, QAction*> actions_;
    std::map<int, std::string> tooltips_;
    std::vector<int> toolbar_buttons_;
    std::map<int, QAction*> toolbar_actions_;
};

} // namespace kyv::kit
