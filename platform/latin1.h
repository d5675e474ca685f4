// The one place where the program's 8-bit texts meet Qt's strings. Every text the
// program keeps is a std::string of Latin-1 bytes; widgets show QStrings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ondalis {

// Latin-1 bytes to a QString for a widget.
inline QString toQString(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A widget's text back to Latin-1 bytes; characters outside Latin-1 become "?".
inline std::string toLatin1(const QString &s) {
    const QByteArray bytes = s.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace ondalis
