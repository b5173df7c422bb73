#include "views/SummaryTip.h"

#include <QRegularExpression>
#include <QStringList>

namespace kinloom {

QString SummaryToolTip(const QString& summary)
{
    if (summary.trimmed().isEmpty()) return {};
    QString text = summary;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // "Birth   :12 JAN 1900, Leeds" or "Spouse: Mary": a label at the start of
    // the line, blanks, a colon. Indented lines (marriage dates, children)
    // belong to the value column.
    static const QRegularExpression labelled(QStringLiteral("^(\\S[^:]*?)\\s*:\\s?(.*)$"));
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) continue;
        QString label;
        QString value = line;
        const QRegularExpressionMatch match = labelled.match(line);
        if (match.hasMatch()) {
            label = match.captured(1);
            value = match.captured(2);
        }
        // "date, place" with either part missing leaves a stray separator.
        while (value.endsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(','))) value.chop(1);
        if (value.startsWith(QLatin1String(", "))) value.remove(0, 2);
        html += QStringLiteral("<tr><td style=\"padding-right:8px\"><b>%1</b></td>"
                               "<td style=\"white-space:pre\">%2</td></tr>")
                    .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace kinloom
