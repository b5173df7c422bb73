// Every report of the royal family file, made the way a script makes them
// (kinloom --report ... --output FILE, no window) and read back: the PDF's
// text through pdftotext (captions, field texts and the order of records,
// the frame on every page), the HTML through an XML parser and the RTF's
// groups. Also the command's answers to a wrong kind, person, marriage or
// output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The build passes the folder in as a macro, and the two literals join into one path. The same
// string is the input of each run and the text expected after "File: " in the page frame, so the
// program has to print the path exactly as it was given.
const QString kRoyal = QStringLiteral(KINLOOM_TESTDATA_DIR "/large/royal92.ged");

// The outcome of one run of the program. Out and Err stay empty when the run did not finish.
struct Run {
    // Stays -1 when the program did not start or finish in time, and becomes -2 after a crash.
    // Neither equals an exit code the tests expect (0, 1 or 2), so both fail the comparison.
    int Exit = -1;
    QString Out;
    QString Err;
};

// QtTest calls initTestCase first, then each test once for every row of the _data slot that bears
// its name.
class RealFileReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyReportAsPdf_data();
    void everyReportAsPdf();
    // The rows are shared, so HTML and RTF are held to the same texts in the same order as the
    // PDF.
    void everyReportAsHtmlAndRtf_data() { everyReportAsPdf_data(); }
    void everyReportAsHtmlAndRtf();
    void wrongArgumentsAreRefused_data();
    void wrongArgumentsAreRefused();

private:
    Run Kinloom(const QStringList& arguments);
    // Holds both the settings folder and every report written. It is deleted with its contents
    // when the test object is destroyed.
    QTemporaryDir dir_;
};

// Runs a helper program and returns its standard output. A program that cannot start, takes over
// two minutes or exits with an error gives an empty string, which callers have to treat as a
// failure.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the texts are missing or out of order: empty when all are there in order.
QString NotInOrder(const QString& text, const QStringList& expected)
{
    // The search position moves past each text found, so a text listed twice must occur twice. In
    // the family row the second "Father" has to stand after the wife's name, not merely somewhere
    // in the report.
    qsizetype at = 0;
    for (const QString& piece : expected) {
        // A text that occurs only before this position counts as missing, which is how a wrong
        // order shows. Whatever lies between two expected texts is ignored.
        const qsizetype found = text.indexOf(piece, at);
        if (found < 0) return QStringLiteral("\"%1\" not found after position %2").arg(piece).arg(at);
        at = found + piece.size();
    }
    return QString();
}

}  // namespace

void RealFileReportsTest::initTestCase()
{
    // A skip in initTestCase skips all tests of the class, so a checkout lacking the large file
    // does not fail.
    if (!QFile::exists(kRoyal)) QSKIP("the shared test data is not there");
    // Cascading pedigree charts, grey island rows; the rest as the defaults.
    QDir().mkpath(dir_.filePath(QStringLiteral("config/kinloom")));
    // The folders must match what Kinloom() sets: XDG_CONFIG_HOME points at "config", and the
    // program's own folder and file lie below it.
    QFile ini(dir_.filePath(QStringLiteral("config/kinloom/kinloom.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The bytes reach the disk when ini is closed by its destructor at the end of this function,
    // before the first run reads them.
    ini.write("[Printing]\nPed_Single=F\nIsland_Grey=T\n");
}

// Runs the real program with the test's own settings and waits up to five minutes. The input file
// and the output path are left to the caller, so that wrong command lines can be tried as well.
Run RealFileReportsTest::Kinloom(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the program picks offscreen itself
    environment.remove(QStringLiteral("DISPLAY"));
    // Without this the run would read the settings of whoever starts the test, and the pedigree
    // and island reports could come out differently.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KINLOOM_GUI_PATH), arguments);
    Run run;
    if (!process.waitForFinished(300000)) return run;
    // An exit code means something only after a normal exit, so a crash gets a value of its own.
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void RealFileReportsTest::everyReportAsPdf_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Puts the kind at position 1 of the list. The tests read it back with arguments.at(1), to
    // name the output file and to choose the extra checks.
    const auto report = [](const char* kind, QStringList more = {}) {
        return QStringList{QStringLiteral("--report"), QString::fromLatin1(kind)} + more;
    };
    const QStringList victoria{QStringLiteral("--person"), QStringLiteral("I1")};
    // Counts are expected with a thousands separator. The 3,010 individuals here are the same 3010
    // rows that the list report is later counted for.
    QTest::newRow("general") << report("general")
        << QStringList{"General File Information", "Header Information", "Information", "Description", "Date",
                       "20 NOV 1992", "Submitter", "Name", "Address 1", "Address 2", "Address 3", "Country", "Phone",
                       "Email", "File Information", "Stats", "File Name", "royal92.ged", "File Size", "bytes",
                       "# Individuals", "3,010", "# Families", "1,422", "# Notes", "# Sources"};
    QTest::newRow("individual") << report("individual", victoria)
        << QStringList{"Individual Information", "REF/AFN/Cust ID", "Name", "Victoria /Hanover/", "Sex", "F",
                       "Birth", "24 May 1819", "Death", "22 Jan 1901", "Parents", "Father",
                       "Edward Augustus /Hanover/", "Mother", "Victoria Mary Louisa", "Marriages", "Marriage 1",
                       "Albert Augustus Charles", "10 Feb 1840", "Victoria Adelaide Mary", "Beatrice Mary Victoria"};
    // Each child is followed by the spouse before the next child starts: Victoria Adelaide Mary,
    // then Frederick_III, and only then Edward_VII.
    QTest::newRow("family") << report("family", victoria + QStringList{"--marriage", "1"})
        << QStringList{"Family Group Information", "Husband", "Albert Augustus Charles", "Born", "26 Aug 1819",
                       "Married", "10 Feb 1840", "Father", "Ernest_I", "Wife", "Victoria /Hanover/", "24 May 1819",
                       "Father", "Edward Augustus /Hanover/", "Children", "Victoria Adelaide Mary", "Spouse",
                       "Frederick_III", "Edward_VII /Wettin/", "Alexandra of_Denmark", "Alice Maud Mary",
                       "Alfred Ernest Albert", "Helena Augusta Victoria", "Louise Caroline Alberta",
                       "Arthur William Patrick", "Leopold George Duncan", "Beatrice Mary Victoria"};
    // A chart is a drawing: its boxes are checked for presence, the charts for order.
    QTest::newRow("pedigree") << report("pedigree", victoria)
        << QStringList{"Pedigree Chart", "Chart No. 1", "Chart No. 2",
                       "No. 1 on this chart is the same as no. 8 on chart no. 1", "Already printed.", "See #"};
    // The leading number is the generation. William_II at 3 stands between two entries at 2, so a
    // child's own descendants are printed before the next child.
    QTest::newRow("descendants") << report("descendants", victoria)
        << QStringList{"Descendants of Victoria /Hanover/", "1 - Victoria /Hanover/ [I1] + Albert Augustus Charles",
                       "2 - Victoria Adelaide Mary", "3 - William_II", "2 - Edward_VII", "2 - Alice Maud Mary",
                       "2 - Beatrice Mary Victoria"};
    QTest::newRow("list") << report("list")
        << QStringList{"List", "Index", "REF", "Surname, Given", "Hanover, Victoria", "Albert Augustus Charles"};
    // The highlight rule selects the rows and also gives the report its title, "Individuals:
    // female".
    QTest::newRow("highlighted") << report("highlighted", {"--highlight", "+17:F"})
        << QStringList{"Individuals: female", "Index", "Hanover, Victoria", "Victoria Adelaide Mary"};
    // The first two islands hold 2,939 + 68 = 3,007 individuals, three short of the total in the
    // general row, and 1,394 + 28 = 1,422 families, which is the whole total.
    QTest::newRow("islands") << report("islands")
        << QStringList{"Islands", "#", "Individuals", "Families", "1st individual in island", "1", "2,939", "1,394",
                       "Victoria /Hanover/ [I1]", "2", "68", "28", "Charlemagne"};
}

void RealFileReportsTest::everyReportAsPdf()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    // One file name per kind, so the rows do not overwrite each other's output in the shared
    // folder.
    const QString pdf = dir_.filePath(arguments.at(1) + QStringLiteral(".pdf"));
    const Run run = Kinloom(arguments + QStringList{QStringLiteral("--output"), pdf, kRoyal});
    QVERIFY2(run.Exit == 0, qPrintable(run.Err));
    // The program prints the path it wrote, so a script can pick it up. Trimming drops the line
    // end.
    QCOMPARE(run.Out.trimmed(), pdf);

    // The layout option keeps cells of one printed row on one text line, which the row pattern
    // further down relies on. The final "-" sends the text to standard output.
    const QString text = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(!text.isEmpty(), "pdftotext reads the report");
    const QString problem = NotInOrder(text, expected);
    // The start of the text is added to the message, so a failure can be understood without the
    // deleted PDF.
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral("\n") + text.left(3000)));

    // The frame on every page; the title only on the first.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The page count comes from a second tool, independent of how the text was split. If pdfinfo
    // fails, its text is empty and the match fails with it.
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY(count.hasMatch());
    const int pageCount = count.captured(1).toInt();
    // A page without any text would be dropped by the split and show up here as a difference. The
    // check also keeps pages.at(p) within range in the loops below.
    QCOMPARE(pages.size(), pageCount);
    // The list counts from 0 and the printed page numbers from 1.
    for (int p = 0; p < pageCount; ++p) {
        const QString& page = pages.at(p);
        QVERIFY2(page.contains(QStringLiteral("Printed by Kinloom")) && page.contains(QStringLiteral("Page %1").arg(p + 1)) &&
                     page.contains(QStringLiteral("File: ") + kRoyal),
                 qPrintable(QStringLiteral("frame of page %1").arg(p + 1)));
    }

    const QString kind = arguments.at(1);
    // A chart number must be followed by a blank or a line end, otherwise "Chart No. 1" would also
    // be found in "Chart No. 12".
    if (kind == QLatin1String("pedigree")) {
        // Two names are given only up to "Hanov", so they match whether or not the box cuts off
        // the end.
        for (const char* box : {"Victoria /Hanover/", "B: 24 May 1819", "(Spouse of #1)", "Albert Augustus Charles",
                                "Edward Augustus /Hanov", "George_III /Hanover/", "Frederick Louis /Hanov"})
            QVERIFY2(pages.front().contains(QString::fromUtf8(box)), box);
        // One chart a page, numbered in order.
        for (int p = 0; p < pageCount; ++p)
            QVERIFY2(pages.at(p).contains(QStringLiteral("Chart No. %1\n").arg(p + 1)) ||
                         pages.at(p).contains(QStringLiteral("Chart No. %1 ").arg(p + 1)),
                     qPrintable(QStringLiteral("chart on page %1").arg(p + 1)));
    }
    if (kind == QLatin1String("list") || kind == QLatin1String("highlighted")) {
        // Rows in the ordering's order (index order here), every individual once.
        const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+I(\\d+)\\s"), QRegularExpression::MultilineOption);
        // Starting at 0 and demanding a larger index each time rules out doubled rows as well as
        // swapped ones.
        int last = 0;
        int rows = 0;
        for (auto it = row.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int index = match.captured(1).toInt();
            QVERIFY2(index > last, qPrintable(QStringLiteral("row %1 after %2").arg(index).arg(last)));
            last = index;
            ++rows;
        }
        // With strictly rising indices, 3010 rows can only be 3010 different individuals. The
        // highlighted list needs a number clearly below that, to show that the selection took
        // effect.
        if (kind == QLatin1String("list")) QCOMPARE(rows, 3010);
        else QVERIFY(rows > 1000 && rows < 2000);
    }
}

void RealFileReportsTest::everyReportAsHtmlAndRtf()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const QString html = dir_.filePath(arguments.at(1) + QStringLiteral(".htm"));
    Run run = Kinloom(arguments + QStringList{QStringLiteral("--output"), html, kRoyal});
    QVERIFY2(run.Exit == 0, qPrintable(run.Err));
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An XML parser is stricter than a browser: an unclosed tag or a bare ampersand is an error
    // here.
    QXmlStreamReader xml(&file);
    QString text;
    int rows = 0;
    // An error also ends this loop, since atEnd() is then true, so hasError() has to be asked
    // afterwards.
    while (!xml.atEnd()) {
        xml.readNext();
        // The blank keeps the texts of neighbouring cells from running together into one word.
        if (xml.isCharacters()) text += xml.text().toString() + QLatin1Char(' ');
        if (xml.isStartElement()) {
            QVERIFY2(xml.name() != QLatin1String("script"), "no markup from the file");
            if (xml.name() == QLatin1String("tr")) ++rows;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(rows > 0);
    // Captions and fields in the same order as on paper.
    const QString problem = NotInOrder(text, expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // 3010 individuals and one row of column heads.
    if (arguments.at(1) == QLatin1String("list")) QVERIFY2(rows == 3011, qPrintable(QString::number(rows)));

    const QString rtf = dir_.filePath(arguments.at(1) + QStringLiteral(".rtf"));
    run = Kinloom(arguments + QStringList{QStringLiteral("--output"), rtf, kRoyal});
    QVERIFY2(run.Exit == 0, qPrintable(run.Err));
    QFile rtfFile(rtf);
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtfFile.readAll();
    QVERIFY(bytes.startsWith("{\\rtf1"));
    // Counts the open groups. Every brace opened has to be closed again by the end of the file.
    int depth = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A backslash takes the next byte with it, so an escaped brace in a name is not counted as
        // a group. For a control word this merely skips its first letter.
        if (bytes[i] == '\\') { ++i; continue; }
        if (bytes[i] == '{') ++depth;
        // A closing brace too many stops the loop with depth at -1, which the comparison after the
        // loop reports.
        if (bytes[i] == '}' && --depth < 0) break;
        QVERIFY(static_cast<unsigned char>(bytes[i]) < 0x80);  // everything else as \u escapes
    }
    QCOMPARE(depth, 0);
}

void RealFileReportsTest::wrongArgumentsAreRefused_data()
{
    // Each row is a whole command line, the exit code it must give and a part of the error text.
    // Code 2 stands for arguments that cannot be carried out, code 1 for an input file that is not
    // there.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString out = QDir::tempPath() + QStringLiteral("/kinloom-report-test.pdf");
    QTest::newRow("kind") << QStringList{"--report", "sources", "--output", out, kRoyal} << 2 << "unknown report \"sources\"";
    QTest::newRow("person") << QStringList{"--report", "family", "--person", "I99999", "--output", out, kRoyal} << 2
                            << "no individual \"I99999\"";
    // The person has one marriage, so asking for the second is one past the end.
    QTest::newRow("marriage") << QStringList{"--report", "family", "--person", "I1", "--marriage", "2", "--output", out, kRoyal}
                              << 2 << "the individual has 1 marriage";
    // The format follows from the extension of the output path, and .emf belongs to no report
    // format.
    QTest::newRow("format") << QStringList{"--report", "list", "--output", "/tmp/list.emf", kRoyal} << 2 << "no report format";
    // The extension is a good one here; only the folder is missing.
    QTest::newRow("folder") << QStringList{"--report", "list", "--output", "/no/such/folder/list.pdf", kRoyal} << 2
                            << "does not exist";
    QTest::newRow("no output") << QStringList{"--report", "list", kRoyal} << 2 << "needs --output";
    QTest::newRow("file") << QStringList{"--report", "list", "--output", out, "/no/such/file.ged"} << 1 << "does not exist";
}

void RealFileReportsTest::wrongArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = Kinloom(arguments);
    QCOMPARE(run.Exit, exitCode);
    // Only a part of the message is compared, so the wording around it may change.
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
}

QTEST_MAIN(RealFileReportsTest)
#include "RealFileReportsTest.moc"
