#pragma once
// Kit texts (8-bit, blank-padded) to and from Qt, and the alignments of the resources.
#include <QString>
#include <string>
#include <string_view>

#include "kit/resource_model.h"

namespace kyv::kit {

inline QString qt_text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string std_text(const QString& s)
{
    const QByteArray latin = s.toLatin1();
    return std::string(latin.constData(), static_cast<std::size_t>(latin.size()));
}

// A kit text for a widget: trailing blanks dropped, CR (or CR LF) a line break.
inline QString shown_text(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    QString t = qt_text(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

inline Qt::Alignment qt_alignment(alignment a)
{
    switch (a) {
    case alignment::centre:
        return Qt::AlignCenter;
    case alignment::right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace kyv::kit
