#pragma once
// Crossing from the core's 8-bit texts to Qt and back. Record texts are
// Windows-1252; paths are the file system's own bytes (UTF-8 on Linux); the
// core's messages are fixed ASCII with, at most, a path inside.
#include <string>
#include <string_view>

#include <QFile>
#include <QString>

#include "model/Charset.h"

namespace kinloom {

// A record text of the model.
inline QString FromCp1252(std::string_view text)
{
    const std::string utf8 = Windows1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToCp1252(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string ToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A message of the core: valid UTF-8 when the path inside it is, otherwise
// taken as Windows-1252.
QString MessageText(std::string_view text);

// Message-box texts break lines with CR, or CR LF; Qt wants LF.
QString WithLineFeeds(const QString& text);

} // namespace kinloom
