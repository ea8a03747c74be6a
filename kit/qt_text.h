#pragma once
// Kit texts (8-bit, blank-padded) to and from Qt, and the alignments of the resources.
#include <QString>
#include <QStringDecoder>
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

// A text that may hold a file name as the file dialog gave it (UTF-8, the
// locale's encoding): valid UTF-8 is shown as such, any other bytes as 8-bit
// texts are. Status bar, message boxes and the file dialog's name use it.
inline QString readable_text(std::string_view s)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    return utf8.hasError() ? qt_text(s) : t;
}

// A kit text for a widget: trailing blanks dropped, CR (or CR LF) a line break.
inline QString shown_text(std::string_view s, QString (*convert)(std::string_view) = qt_text)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    QString t = convert(s);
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
