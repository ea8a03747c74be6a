// The one path of every modal exchange: a test responder when one is
// installed, the Qt dialog on screen, or a safe answer when nobody can see it.
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>

#include "kit/kit_impl.h"
#include "kit/qt_text.h"

namespace kyv::kit {

namespace {

int show_message_box(QWidget* parent, const kyv::message_box& box)
{
    QMessageBox mb(parent);
    mb.setWindowTitle(readable_text(box.title));
    mb.setText(shown_text(box.text, readable_text));
    switch (box.icon) {
    case icon_question:
        mb.setIcon(QMessageBox::Question);
        break;
    case icon_exclamation:
        mb.setIcon(QMessageBox::Warning);
        break;
    case icon_information:
        mb.setIcon(QMessageBox::Information);
        break;
    default:
        mb.setIcon(QMessageBox::NoIcon);
        break;
    }
    QPushButton* ok = mb.addButton(QMessageBox::Ok);
    QPushButton* cancel = box.buttons == buttons_ok_cancel ? mb.addButton(QMessageBox::Cancel) : nullptr;
    mb.setDefaultButton(cancel && box.default_button == 2 ? cancel : ok);
    mb.setEscapeButton(cancel ? cancel : ok);
    mb.exec();
    return mb.clickedButton() == ok ? button_ok : button_cancel;
}

// "All files|*.*|" pairs as Qt's filter list; "*.*" means every file here too.
QString qt_filter(const std::string& filter)
{
    QStringList parts = qt_text(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

int show_file_dialog(QWidget* parent, modal_exchange& ex)
{
    QFileDialog dialog(parent, qt_text(ex.title), QDir::currentPath(), qt_filter(ex.filter));
    const bool save = (ex.flags & file_save) != 0;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode((ex.flags & file_must_exist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && (ex.flags & file_prompt)));
    if (!ex.file_name.empty()) dialog.selectFile(readable_text(ex.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
    const QString path = dialog.selectedFiles().front();
    if (!save && (ex.flags & file_prompt) && !QFileInfo::exists(path) &&
        QMessageBox::question(parent, qt_text(ex.title),
                              QStringLiteral("%1\nThis file does not exist.\nCreate the file?").arg(path)) !=
            QMessageBox::Yes)
        return 0;
    const QByteArray chosen = QDir::toNativeSeparators(path).toLocal8Bit();
    ex.file_name.assign(chosen.constData(), static_cast<std::size_t>(chosen.size()));
    return 1;
}

} // namespace

int unattended_answer(const modal_exchange& ex)
{
    switch (ex.kind) {
    case exchange_kind::message_box:
        return ex.box.buttons == buttons_ok_cancel && ex.box.default_button == 2 ? button_cancel : button_ok;
    case exchange_kind::dialog:
        return button_cancel;
    case exchange_kind::file_dialog:
    case exchange_kind::print_dialog:
        return 0;
    }
    return 0;
}

QPrinter& window_kit::impl::the_printer()
{
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageOrientation(QPageLayout::Landscape);
    }
    return *printer;
}

void propose_print_file(QPrinter& printer)
{
    // Qt's dialog would propose a PDF in the home folder; the program's files are
    // in the working folder. A file already printed to is proposed again.
    if (!printer.outputFileName().isEmpty()) return;
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(QDir::current().absoluteFilePath(QString::fromLatin1(proposed_print_file)));
    // Naming a file selects PDF output; a printer in use stays the first choice.
    if (format == QPrinter::NativeFormat) printer.setOutputFormat(QPrinter::NativeFormat);
}

int window_kit::impl::on_screen(modal_exchange& ex)
{
    QWidget* parent = window(current_window);
    if (!parent) parent = window(0);
    switch (ex.kind) {
    case exchange_kind::message_box:
        return show_message_box(parent, ex.box);
    case exchange_kind::file_dialog:
        return show_file_dialog(parent, ex);
    case exchange_kind::print_dialog: {
        propose_print_file(the_printer());
        QPrintDialog dialog(&the_printer(), parent);
        dialog.setWindowTitle(qt_text(ex.title));
        if (dialog.exec() != QDialog::Accepted) return 0;
        const QByteArray file = the_printer().outputFileName().toLocal8Bit();
        ex.file_name.assign(file.constData(), static_cast<std::size_t>(file.size()));
        return 1;
    }
    case exchange_kind::dialog: {
        dialog_instance* d = dialog(ex.dialog_id);
        QDialog* q = d ? d->dialog() : nullptr;
        if (!q) return button_cancel;
        if (parent && q->parentWidget() != parent) q->setParent(parent, q->windowFlags());
        modal_dialog = ex.dialog_id;
        const int result = q->exec();
        modal_dialog = 0;
        // The dialog stays loaded after it closes and must outlive the window it was centred on.
        q->setParent(nullptr, q->windowFlags());
        // Closed by its close box or Escape: the Cancel button's id.
        return result == QDialog::Rejected ? button_cancel : result;
    }
    }
    return 0;
}

int window_kit::impl::exchange(modal_exchange& ex)
{
    int result = 0;
    if (responder) {
        result = responder(owner, ex);
    } else if (headless()) {
        result = unattended_answer(ex);
        std::fprintf(stderr, "kit: no one to answer a modal %s \"%s\"; answered %d\n",
                     ex.kind == exchange_kind::message_box ? "box" : "dialog", ex.title.c_str(), result);
    } else {
        result = on_screen(ex);
    }
    if (ex.kind == exchange_kind::dialog)
        exit_button = result;
    else
        exit_result = result == 1 ? 1 : 0;
    return result;
}

// ---- the exchanges the program calls ---------------------------------------------

void window_kit::set_responder(modal_responder responder)
{
    d_->responder = std::move(responder);
}

int window_kit::message_box(const kyv::message_box& box)
{
    modal_exchange ex;
    ex.kind = exchange_kind::message_box;
    ex.box = box;
    ex.title = box.title;
    return d_->exchange(ex) == button_ok ? 1 : 0;
}

int window_kit::file_dialog(std::string_view filter, int flags, std::string& name, std::string_view title)
{
    modal_exchange ex;
    ex.kind = exchange_kind::file_dialog;
    ex.filter = std::string(filter);
    ex.flags = flags;
    ex.title = std::string(title);
    std::string_view given = name;
    while (!given.empty() && given.back() == ' ')
        given.remove_suffix(1);
    ex.file_name = std::string(given);
    if (d_->exchange(ex) != 1) return 0;
    name = ex.file_name;
    return 1;
}

int window_kit::info(int item) const
{
    switch (item) {
    case info_exit_button:
        return d_->exit_button;
    case info_exit_result:
        return d_->exit_result;
    default:
        return 0;
    }
}

int window_kit::hardcopy_options()
{
    modal_exchange ex;
    ex.kind = exchange_kind::print_dialog;
    ex.title = "Print";
    // What the dialog proposes: the file printed to last, else one in the working folder.
    const QString last = d_->printer && d_->printer->outputFormat() == QPrinter::PdfFormat
                             ? d_->printer->outputFileName()
                             : QString();
    ex.file_name =
        (last.isEmpty() ? QDir::current().absoluteFilePath(QString::fromLatin1(proposed_print_file)) : last)
            .toStdString();
    const bool had_responder = static_cast<bool>(d_->responder);
    if (d_->exchange(ex) != 1) return 0;
    QPrinter& p = d_->the_printer();
    if (had_responder) {
        // A scripted answer names a PDF file, or the printer when it names none.
        p.setOutputFormat(ex.file_name.empty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
        p.setOutputFileName(
            QString::fromLocal8Bit(ex.file_name.data(), static_cast<qsizetype>(ex.file_name.size())));
    }
    return 1;
}

std::string window_kit::hardcopy_file() const
{
    if (!d_->printer || d_->printer->outputFormat() != QPrinter::PdfFormat) return {};
    return d_->printer->outputFileName().toStdString();
}

} // namespace kyv::kit
