// The page engine and the exporters on small reports made in the test:
// PDF text read back with pdftotext (order, frame, repeated heads, page
// count), the HTML read by an XML parser (nothing from the data becomes
// markup), one image or drawing per page, and a path that cannot be written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "reports/ReportExport.h"
#include "reports/ReportPainter.h"
#include "tests/support/BandListSource.h"

using namespace kinloom;
using kinloom::test::BandListSource;
using kinloom::test::GeneratedRowsSource;
using kinloom::test::TextBand;

namespace {

// A failure comes back as a text such as "<pdftotext failed>" instead of an empty string. It
// matches none of the expected contents and shows up in the messages of failed checks.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& path) { return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }

// Gives -1 when pdfinfo fails or prints no count. That cannot equal the page count of an export,
// which is checked to be at least 5 before the two are compared.
int PdfPages(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A small report whose title, file path, group name and cells all contain characters that mean
// something in markup. It has one group, one row of three heads and two rows of three cells, and
// the HTML test counts on exactly these numbers.
BandListSource HostileReport()
{
    WReportBand row = TextBand(WReportBandKind::Detail, {"1", "<script>alert(1)</script>", "Tom & \"Jerry\""});
    // The only row with a grey background; the JPEG test looks for its colour.
    row.Grey = true;
    // The last cell is spelled as UTF-8 bytes, and the HTML test compares it with the same bytes.
    return BandListSource("People <&>", "/tmp/x <y>.ged",
                          {TextBand(WReportBandKind::GroupHeader, {"Group </table>"}, 20),
                           TextBand(WReportBandKind::ColumnHeads, {"#", "Name", "Note"}), row,
                           TextBand(WReportBandKind::Detail, {"2", "Åsa Ødegård", "\xE6\x9D\x8E\xE5\xB0\x8F"})});
}

}  // namespace

// No state is shared: each test that writes files makes a temporary folder, which disappears when
// the test ends.
class ReportExportTest : public QObject {
    Q_OBJECT
private slots:
    void pdfHasEveryRowInOrderWithTheFrameOnEachPage();
    void htmlIsAWellFormedDocumentWithTheDataAsText();
    void imagesAndDrawingsAreOnePerPage();
    void aPathThatCannotBeWrittenIsReported();
};

void ReportExportTest::pdfHasEveryRowInOrderWithTheFrameOnEachPage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    GeneratedRowsSource source(400, "/home/ann/big file.ged");
    const WExportResult result = ExportReport(source, WExportFormat::PDF, path);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QCOMPARE(result.Files, QStringList{path});
    // Several pages are needed for the checks on repeated heads and page numbers to mean anything.
    QVERIFY(result.Pages >= 5);
    QCOMPARE(PdfPages(path), result.Pages);

    const QStringList pages = PdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= result.Pages, "pdftotext reads the text of every page");
    // Carried on from page to page, so a row lost or printed twice at a page break is noticed.
    int expected = 1;
    // Takes a whole line, the number and then "Row n" with nothing after it, so heads and frame
    // lines are not counted as rows.
    const QRegularExpression rowPattern(QStringLiteral("^\\s*(\\d+)\\s+Row (\\d+)\\s*$"), QRegularExpression::MultilineOption);
    for (int p = 0; p < result.Pages; ++p) {
        const QString& page = pages.at(p);
        QCOMPARE(page.contains(QStringLiteral("Generated")), p == 0);  // the title heads the first page only
        QVERIFY2(page.contains(QStringLiteral("Number")), qPrintable(QStringLiteral("heads on page %1").arg(p + 1)));
        QVERIFY(page.contains(QStringLiteral("Printed by Kinloom")));
        QVERIFY(page.contains(QStringLiteral("Page %1").arg(p + 1)));
        QVERIFY2(page.contains(QStringLiteral("File: /home/ann/big file.ged")), qPrintable(page.right(400)));
        // The time of printing differs with each run, so only its shape is checked: day, short
        // month name, year, and a time with AM or PM.
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("\\d{1,2} [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d [AP]M"))));
        for (auto it = rowPattern.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QCOMPARE(match.captured(2).toInt(), expected);
            ++expected;
        }
    }
    // One more than the 400 rows, because the counter is raised after the last match too.
    QCOMPARE(expected, 401);
}

void ReportExportTest::htmlIsAWellFormedDocumentWithTheDataAsText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.htm"));
    BandListSource source = HostileReport();
    const WExportResult result = ExportReport(source, WExportFormat::HTML, path);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList elements;
    QStringList cells;
    QString heading;
    while (!xml.atEnd()) {
        xml.readNext();
        // The document type is a token of its own and holds nothing to collect.
        if (xml.isDTD()) continue;
        if (!xml.isStartElement()) continue;
        elements << xml.name().toString();
        // Reading a cell moves the parser to the cell's end tag, so an element inside it would not
        // reach the elements list. It would still be caught: its tags would be missing from the
        // text compared below. A heading is read without that allowance, so a child element there
        // is a parser error.
        if (xml.name() == QLatin1String("td")) cells << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("h2")) heading = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(!elements.contains(QStringLiteral("script")));
    // One row of heads and two of data. The group name becomes an h2 heading and is no table row.
    QCOMPARE(elements.count(QStringLiteral("tr")), 3);
    QCOMPARE(elements.count(QStringLiteral("th")), 3);
    QCOMPARE(heading, QStringLiteral("Group </table>"));
    // The parser has already turned the escapes back into characters, so the cells must equal the
    // original data exactly, two rows of three.
    QCOMPARE(cells, (QStringList{QStringLiteral("1"), QStringLiteral("<script>alert(1)</script>"),
                                 QStringLiteral("Tom & \"Jerry\""), QStringLiteral("2"), QStringLiteral("Åsa Ødegård"),
                                 QString::fromUtf8("\xE6\x9D\x8E\xE5\xB0\x8F")}));
}

void ReportExportTest::imagesAndDrawingsAreOnePerPage()
{
    QTemporaryDir dir;
    {
        BandListSource one = HostileReport();
        const QString path = dir.filePath(QStringLiteral("one.jpg"));
        const WExportResult result = ExportReport(one, WExportFormat::JPEG, path);
        QVERIFY2(result.Ok, qPrintable(result.Error));
        // A report of one page keeps the path it was given, with no number added.
        QCOMPARE(result.Files, QStringList{path});
        const QImage image(path);
        // 8.5 × 150 = 1275 and 11 × 150 = 1650.
        QCOMPARE(image.size(), QSize(1275, 1650));  // US Letter at 150 dots per inch
        // The grey row is drawn: a light grey pixel inside the margins.
        bool grey = false;
        // Walks down one column of pixels, starting half an inch from the top, until it meets a
        // grey between 201 and 234. White paper and black text fall outside that range, and its
        // width leaves room for JPEG rounding.
        for (int y = 75; y < 400 && !grey; ++y) grey = qGray(image.pixel(700, y)) > 200 && qGray(image.pixel(700, y)) < 235;
        QVERIFY(grey);
    }
    {
        GeneratedRowsSource many(120);
        const QString path = dir.filePath(QStringLiteral("many.bmp"));
        const WExportResult result = ExportReport(many, WExportFormat::BMP, path);
        QVERIFY2(result.Ok, qPrintable(result.Error));
        QCOMPARE(result.Pages, 3);
        // With more than one page, the page number goes between the name and the extension,
        // counted from 1.
        QCOMPARE(result.Files, (QStringList{dir.filePath(QStringLiteral("many-1.bmp")), dir.filePath(QStringLiteral("many-2.bmp")),
                                            dir.filePath(QStringLiteral("many-3.bmp"))}));
        for (const QString& file : result.Files) QVERIFY(!QImage(file).isNull());
    }
    {
        GeneratedRowsSource many(120);
        const QString path = dir.filePath(QStringLiteral("many.svg"));
        const WExportResult result = ExportReport(many, WExportFormat::SVG, path);
        QVERIFY2(result.Ok, qPrintable(result.Error));
        QCOMPARE(result.Files.size(), 3);
        // The last file has to hold the end of the report, while the first row belongs to an
        // earlier file.
        QFile last(result.Files.last());
        QVERIFY(last.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(last.readAll());
        QVERIFY(svg.contains(QStringLiteral("Row 120")));
        QVERIFY(svg.contains(QStringLiteral("Page 3")));
        // The "<" of the closing tag is part of the search, since "Row 1" alone would also be
        // found in "Row 120".
        QVERIFY(!svg.contains(QStringLiteral("Row 1<")));
    }
}

void ReportExportTest::aPathThatCannotBeWrittenIsReported()
{
    for (const WExportFormat format : {WExportFormat::PDF, WExportFormat::HTML, WExportFormat::RTF, WExportFormat::JPEG}) {
        BandListSource source = HostileReport();
        // The folder does not exist, and the extension fits the format, so the location is the
        // only thing wrong.
        const QString path = QStringLiteral("/nonexistent-folder/report") + QString::fromUtf8(ExportExtension(format));
        const WExportResult result = ExportReport(source, format, path);
        // The failure has to come back in the result, with a message, for each of these formats.
        QVERIFY(!result.Ok);
        QVERIFY2(result.Error.contains(QStringLiteral("could not be written")), qPrintable(result.Error));
    }
}

QTEST_MAIN(ReportExportTest)
#include "ReportExportTest.moc"
