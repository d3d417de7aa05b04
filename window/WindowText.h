// The window's texts are Qt strings; the core's are UTF-8 bytes. These convert at the widget edge.
#pragma once

#include "text/TextRoutines.h"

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

// A message as a box shows it, its lines joined by line feeds.
inline QString displayText(std::string_view text)
{
    return toQt(withLineFeeds(text));
}

} // namespace listora
