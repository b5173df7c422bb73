/*
 * Turns core messages into QStrings and normalises line breaks.
 */
#include "app/QtText.h"

namespace kinloom {

QString MessageText(std::string_view text)
{
    return FromCoreText(text);
}

QString WithLineFeeds(const QString& text)
{
    QString result = text;
    // Pairs go first; otherwise each CR LF would become two line feeds.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

} // namespace kinloom
