#pragma once
// Dates and date-times the program shows (file times, update dates) always
// read "yyyy/mm/dd" and "yyyy/mm/dd hh:nn:ss", whatever the user's locale.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace kinloom {

inline QString FormatShortDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

inline QString FormatLongDate(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString();
}

} // namespace kinloom
