// Numbers to text with an edit descriptor, and the help viewer.
#include <QProcess>
#include <QStringList>

#include "fortran_text/editing.h"
#include "kit/help_viewer.h"
#include "kit/kit.h"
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

help_outcome window_kit::open_help(std::string_view file_name)
{
    return open_help_file(file_name, desktop_dirs::from_environment(),
                          [](const std::vector<std::string>& argv) { return start_detached(argv); });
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
