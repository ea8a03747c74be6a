// Numbers to text with an edit descriptor, and the help viewer.
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "datafiles/fortran_io.h"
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

} // namespace kyv::kit
