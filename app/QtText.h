#pragma once
// Crossing from the core's texts to Qt and back. Record texts and the core's
// messages are UTF-8 (a message may hold a path, which is the file system's
// own bytes: UTF-8 on Linux); FromCoreText is the one place they become
// QStrings.
#include <string>
#include <string_view>

#include <QFile>
#include <QString>

namespace kinloom {

// A text of the core (a record text, a cell, a message). A byte sequence that
// is not UTF-8 shows as U+FFFD.
inline QString FromCoreText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text typed by the user, for the core.
inline std::string ToCoreText(const QString& text)
{
    return text.toUtf8().toStdString();
}

inline QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string ToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A message of the core.
QString MessageText(std::string_view text);

// Message-box texts break lines with CR, or CR LF; Qt wants LF.
QString WithLineFeeds(const QString& text);

} // namespace kinloom
