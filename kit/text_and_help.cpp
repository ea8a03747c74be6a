// Numbers to text with an edit descriptor, and the help viewer.
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "fortran_text/editing.h"
#include "kit/kit_impl.h"

namespace kyv::kit {

std::string window_kit::integer_to_string(int value, std::string_view descriptor)
{
    return format_integer(value, descriptor);
}

std::string window_kit::double_to_string(double value, std::string_view descriptor)
{
    return format_real(value, descriptor);
}

void window_kit::open_help(std::string_view file_name)
{
    d_->help_file = std::string(file_name);
    if (d_->headless()) return;
    const QString path = QDir::current().absoluteFilePath(
        QString::fromLocal8Bit(file_name.data(), static_cast<qsizetype>(file_name.size())));
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::string window_kit::last_help_file() const
{
    return d_->help_file;
}

bool window_kit::start_detached(std::span<const std::string> argv)
{
    if (argv.empty()) return false;
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i)
        args << QString::fromStdString(argv[i]);
    return QProcess::startDetached(QString::fromStdString(argv[0]), args);
}

} // namespace kyv::kit
