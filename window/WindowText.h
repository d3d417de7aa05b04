// The window's texts are Qt strings; the core's are UTF-8 bytes. These convert at the widget edge.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace listora {

inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text)
{
    return text.toStdString();
}

// A message as a box shows it: the lone CR that joins message lines becomes a line feed.
inline QString displayText(std::string_view text)
{
    return toQt(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace listora
