// The settings store: the file written on a fresh start, the value encodings,
// sections kept for other owners, the recent-file list and where the file lives.
#include <climits>
#include <unistd.h>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "app/IniFile.h"
#include "app/Options.h"

using kinloom::WOptions;

namespace {

// Checks the settings store through real files in temporary folders. A typical test writes raw
// bytes, loads them into a WOptions, and compares the getters, or the bytes and entries that Save
// leaves behind; a few work on an object in memory that was never loaded. Data-driven tests come
// in pairs: the _data slot fills rows, and QtTest runs the slot of the same name once per row. No
// state passes between tests, because files live in a folder made per run and changed environment
// variables are put back when their scope ends.
std::string Path(const QTemporaryDir& dir, const char* name)
{
    // The store takes paths as plain bytes, so the name goes through Qt's file name encoding here
    // and back through decodeName in the two helpers below.
    return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
}

// The folder must already exist, since QFile creates only the file. QVERIFY in a helper returns
// from the helper alone: a failed open is recorded as a failure, but the calling test runs on.
void WriteBytes(const std::string& path, const QByteArray& bytes)
{
    QFile file(QFile::decodeName(path.c_str()));
    // Without the Text flag the bytes reach the disk unchanged, which the rows with CR LF and the
    // damaged file rely on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so comparing the result with a
// non-empty text fails in either case.
QByteArray ReadBytes(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every key of the table with its default, in table order. UpdatePeriod is
// read but never written, so it is not here.
const char* const kFreshFile =
    "[General]\n"
    "UseLDS=T\nFindInList=F\nFinddir=\n"
    "SrcCol1=40\nSrcCol2=12\nSrcCol3=12\nSrcCol4=12\nSrcCol5=150\n"
    "SrcCol6=150\nSrcCol7=150\nSrcCol8=150\nSrcCol9=150\n"
    "File1=\nFile2=\nFile3=\nFile4=\nFile5=\nFile6=\nFile7=\nFile8=\nFile9=\nFile10=\n"
    "OpenLastFile=T\nLastTab=1\nLastID=1\nLastPanel=0\nLastPanelWidth=150\nLastPanelState=T\n"
    "LastDrive=\nLastDir=\nHLManual=F\n"
    "FamCol1=10\nFamCol2=200\nFamCol3=25\nFamCol4=75\nFamCol5=75\nFamCol6=200\n"
    "FontSize=8\nGridHeight=14\nHLText=T\nPellamOpen=T\nAutoSearch=T\nFindDlg=3\n"
    "DesColumns=65,67,19,59,60,29\nDesNameCol=400\nDesGenLimit=32\nDesShowLines=T\n"
    "DesRepDups=F\nDesIndent=8\nCheckUpdates=F\nLastUpdate=\n"
    "AgeCalcCB=T\nShowHlPanel=T\nShowIndHint=T\nLoadLastFile=F\nSortFirstColumn=T\n"
    "IslandColumns=1,2,7,65,67,19,18,54,55\nFNValueFlag=T\nFNValue=1\nCalcIslands=T\n"
    "HLCol=65535\nHLTCol=0\nNameSlash=T\nNameUpper=F\nPreSuf=T\nChrono=F\nIslandWit=T\n"
    "QFind=1\nSortChildren=T\nPlaceCommas=T\nFamBirChr=T\nShowSplash=T\n"
    "ListColumns=1,2,7,65,67,29,30,32,34,36\n"
    "\n[Internet]\nYearRange=0\nUseYear=T\nMatchAll=T\n"
    "\n[Help]\nDispInitHelp=T\n"
    "IH1=T\nIH2=T\nIH3=T\nIH4=T\nIH5=T\nIH6=T\nIH7=T\nIH8=T\n"
    "IH9=T\nIH10=T\nIH11=T\nIH12=T\nIH13=T\nIH14=T\nIH15=T\nIH16=T\n"
    "\n[Printing]\nPed_Single=T\nList_Grey=F\nList_Divider=F\nList_HL=F\nHL_Grey=F\n"
    "HL_Divider=F\nIsland_Grey=F\nIsland_Divider=F\nDesColW=36\nDesPC=T\nDesDLines=F\n"
    "IndNotes=T\nViewSaved=T\nSaveToFileDir=\n";

// Sets or removes one environment variable for the length of a scope. A null value pointer removes
// the variable, while a pointer to an empty array leaves it set but empty; the location test needs
// to tell these two apart.
class ScopedEnv {
public:
    // The old state is read in the initializer list, before the body overwrites it.
    ScopedEnv(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value) qputenv(name, *value); else qunsetenv(name);
    }
    // This also runs when a failing QCOMPARE returns early from the test, so later rows don't
    // inherit the changed variable.
    ~ScopedEnv() { if (had_) qputenv(name_, old_); else qunsetenv(name_); }
private:
    // Only the pointer is kept, so the name must outlive the object; callers pass string literals.
    const char* name_;
    // Needed beside old_ because qgetenv returns an empty array both for an unset variable and for
    // an empty one.
    bool had_;
    QByteArray old_;
};

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void freshStartWritesEveryKeyWithItsDefault();
    void changedValuesSurviveSaveAndLoad();
    void storedValuesDecode_data();
    void storedValuesDecode();
    void foreignSectionsAndKeysAreKept();
    void damagedFileGivesDefaults();
    void lineBreaksInValuesCannotAddKeys();
    void directAccessRoutesTableKeysAndDefaultsMalformedNumbers();
    void unknownKeyIsRefused();
    void removeRecentFile_data();
    void removeRecentFile();
    void settingsLocation_data();
    void settingsLocation();
    void saveCreatesTheConfigFolderAndReportsFailure();
    void modelOptionsFollowTheSettings();
};

// The first Load names a file that does not exist yet, which must leave every key at its default
// and still let Save create the file. The comparison is byte for byte, so key order, section
// order, blank lines and line ends are all fixed by it.
void OptionsTest::freshStartWritesEveryKeyWithItsDefault()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    WOptions options;
    options.Load(path);
    QCOMPARE(options.GetInt("UpdatePeriod"), 30);
    QVERIFY(!options.GetDate("LastUpdate"));  // no date: the update check is due
    QVERIFY(options.Save());
    QCOMPARE(ReadBytes(path), QByteArray(kFreshFile));

    // Saving what was loaded changes nothing.
    WOptions again;
    again.Load(path);
    QVERIFY(again.Save());
    QCOMPARE(ReadBytes(path), QByteArray(kFreshFile));
}

// Writes with one object and reads with another. The inner block destroys the first before the
// second loads, so the values seen afterwards can have come only from the file.
void OptionsTest::changedValuesSurviveSaveAndLoad()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    {
        WOptions options;
        options.Load(path);
        options.SetBool("UseLDS", false);
        options.SetInt("HLCol", -5);
        // The accented letter is two UTF-8 bytes and a blank follows it; both must come back
        // unchanged.
        options.SetText("File1", "/home/an\xC3\xA9 m/royal92.ged");
        options.SetDate("LastUpdate", kinloom::WCalendarDay{2024, 2, 29});
        options.SetInt("UpdatePeriod", 7);  // never written
        QVERIFY(options.Save());
    }
    WOptions options;
    options.Load(path);
    QCOMPARE(options.GetBool("UseLDS"), false);
    QCOMPARE(options.GetInt("HLCol"), -5);
    QCOMPARE(options.GetText("File1"), std::string("/home/an\xC3\xA9 m/royal92.ged"));
    QCOMPARE(options.GetText("LastUpdate"), std::string("20240229"));
    const auto day = options.GetDate("LastUpdate");
    QVERIFY(day);
    QCOMPARE(day->Year, 2024);
    QCOMPARE(day->Month, 2);
    QCOMPARE(day->Day, 29);
    // The 7 set above was lost on saving, so the new object shows the default again.
    QCOMPARE(options.GetInt("UpdatePeriod"), 30);
    // Clearing the date stores empty text, the same form a fresh file has in its LastUpdate line.
    options.SetDate("LastUpdate", std::nullopt);
    QCOMPARE(options.GetText("LastUpdate"), std::string());
}

// Each row names a real key, because the key decides which getter the test calls. Keys are mostly
// chosen so that the expected result differs from the default, which shows that the stored text
// was really used.
void OptionsTest::storedValuesDecode_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");  // int as decimal, bool as T/F, date as yyyymmdd or "none"

    QTest::newRow("int plain") << QByteArray("FontSize") << QByteArray("10") << "10";
    QTest::newRow("int blanks trimmed") << QByteArray("FontSize") << QByteArray("  12\t") << "12";
    QTest::newRow("int signed") << QByteArray("HLTCol") << QByteArray("-7") << "-7";
    QTest::newRow("int plus") << QByteArray("HLTCol") << QByteArray("+7") << "7";
    // The lower end of the int range is accepted, while 2147483648 further down is one above the
    // upper end and gives 0 rather than wrapping round.
    QTest::newRow("int smallest") << QByteArray("HLTCol") << QByteArray("-2147483648") << "-2147483648";
    // A stored value that is not a number gives 0, not the default: FontSize would be 8 if the key
    // were absent.
    QTest::newRow("int empty") << QByteArray("FontSize") << QByteArray("") << "0";
    QTest::newRow("int letters") << QByteArray("FontSize") << QByteArray("abc") << "0";
    QTest::newRow("int trailing junk") << QByteArray("FontSize") << QByteArray("12px") << "0";
    QTest::newRow("int sign only") << QByteArray("FontSize") << QByteArray("-") << "0";
    QTest::newRow("int too large") << QByteArray("FontSize") << QByteArray("2147483648") << "0";
    QTest::newRow("int far too large") << QByteArray("FontSize") << QByteArray("99999999999999999999999") << "0";
    QTest::newRow("int decimal point") << QByteArray("FontSize") << QByteArray("8.5") << "0";
    // NameUpper defaults to F and UseLDS to T, so the T row and the F rows each prove a change
    // from the default.
    QTest::newRow("bool T") << QByteArray("NameUpper") << QByteArray("T") << "T";
    QTest::newRow("bool F") << QByteArray("UseLDS") << QByteArray("F") << "F";
    // Only a single capital T counts as true; a lower-case t, the word True and the digit 1 all
    // read as false.
    QTest::newRow("bool lower t") << QByteArray("UseLDS") << QByteArray("t") << "F";
    QTest::newRow("bool True") << QByteArray("UseLDS") << QByteArray("True") << "F";
    QTest::newRow("bool 1") << QByteArray("UseLDS") << QByteArray("1") << "F";
    QTest::newRow("bool empty") << QByteArray("UseLDS") << QByteArray("") << "F";
    QTest::newRow("date") << QByteArray("LastUpdate") << QByteArray("20231105") << "20231105";
    QTest::newRow("date leap day") << QByteArray("LastUpdate") << QByteArray("20000229") << "20000229";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400,
    // so the row above is a valid day.
    QTest::newRow("date not leap") << QByteArray("LastUpdate") << QByteArray("19000229") << "none";
    // Exactly eight digits are required. This row has seven and the next has nine, and neither is
    // padded or cut to fit.
    QTest::newRow("date short") << QByteArray("LastUpdate") << QByteArray("2023115") << "none";
    QTest::newRow("date long") << QByteArray("LastUpdate") << QByteArray("202311050") << "none";
    QTest::newRow("date empty") << QByteArray("LastUpdate") << QByteArray("") << "none";
    QTest::newRow("date letters") << QByteArray("LastUpdate") << QByteArray("2023ab05") << "none";
    QTest::newRow("date month 13") << QByteArray("LastUpdate") << QByteArray("20231305") << "none";
    QTest::newRow("date day 0") << QByteArray("LastUpdate") << QByteArray("20231100") << "none";
    QTest::newRow("date year 0") << QByteArray("LastUpdate") << QByteArray("00000101") << "none";
}

// Builds a file with a single key, loads it and turns the result back into text, so that one
// string column can serve three value types.
void OptionsTest::storedValuesDecode()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    // Lines end in CR LF here, so every row also checks that the CR does not become part of the
    // value.
    WriteBytes(path, "[General]\r\n" + key + "=" + stored + "\r\n");
    WOptions options;
    options.Load(path);
    const std::string k = key.toStdString();
    QString actual;
    if (k == "LastUpdate") {
        const auto day = options.GetDate(k);
        actual = day ? QString::fromStdString(kinloom::FormatIniDate(*day)) : QStringLiteral("none");
    } else if (k == "UseLDS" || k == "NameUpper") {
        actual = options.GetBool(k) ? QStringLiteral("T") : QStringLiteral("F");
    } else {
        actual = QString::number(options.GetInt(k));
    }
    QCOMPARE(actual, expected);
}

// A file can hold sections and keys that the settings table does not know. Loading and saving must
// keep them, with their order and spelling, while the missing table keys are filled in.
void OptionsTest::foreignSectionsAndKeysAreKept()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    WriteBytes(path,
               "[List]\n7=160\n65=90\n"
               "[general]\nuselds=F\nMyOwnKey=kept as is\nShowCmd=1\n"
               "[DesList]\n19 = 55\n");
    WOptions options;
    options.Load(path);
    QCOMPARE(options.GetBool("UseLDS"), false);  // names match without regard to case
    QCOMPARE(options.ReadInteger("list", "7", 0), 160);
    // An existing key is changed in its place, so 7 still stands before 65 afterwards; the write
    // to IslandList creates a section that was not in the file.
    options.WriteInteger("List", "7", 170);
    options.WriteInteger("IslandList", "1", 40);
    QVERIFY(options.Save());

    kinloom::WIniFile saved;
    QVERIFY(saved.LoadFromFile(path));
    const std::vector<std::string> sections = saved.SectionNames();
    // Loaded sections keep their order and the spelling [general]; the missing table sections
    // follow, and the new IslandList comes last. The extra parentheses stop the commas inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(sections, (std::vector<std::string>{"List", "general", "DesList", "Internet", "Help",
                                                 "Printing", "IslandList"}));
    using Entries = std::vector<std::pair<std::string, std::string>>;
    QCOMPARE(saved.SectionEntries("List"), (Entries{{"7", "170"}, {"65", "90"}}));
    // The blanks around the equals sign in the source line belong to neither the key nor the
    // value.
    QCOMPARE(saved.SectionEntries("DesList"), (Entries{{"19", "55"}}));
    const Entries general = saved.SectionEntries("General");
    // The key keeps the file's lower-case spelling. It is one of the 73 counted below, so writing
    // a second UseLDS beside it would give 76 entries instead of 75.
    QCOMPARE(general[0], (std::pair<std::string, std::string>{"uselds", "F"}));
    QCOMPARE(general[1], (std::pair<std::string, std::string>{"MyOwnKey", "kept as is"}));
    QCOMPARE(general[2], (std::pair<std::string, std::string>{"ShowCmd", "1"}));
    QCOMPARE(saved.ReadString("General", "ListColumns", "?"), std::string("1,2,7,65,67,29,30,32,34,36"));
    // The file's two foreign keys and the 73 General keys Save writes (UpdatePeriod is not).
    QCOMPARE(general.size(), std::size_t(2 + 73));
}

// Broken lines must be skipped one by one, without losing the good lines that come after them.
void OptionsTest::damagedFileGivesDefaults()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    QByteArray junk("UseLDS=F\n[General\nUseLDS=F\n[]\nNameUpper=T\n\x00\xff\xfe[\x01]=\n");
    junk.append('\0');
    // These lines end in a bare CR. FontSize has no equals sign, =12 has no key, and the semicolon
    // and hash lines are comments, so none of them sets a value.
    junk.append("\r[General]\rFontSize\r=12\r;HLCol=1\r#HLTCol=2\r[General]]\rFamCol1=11\r");
    WriteBytes(path, junk);
    WOptions options;
    options.Load(path);
    // One UseLDS=F stands before any section and the other follows a header without its closing
    // bracket, so neither belongs to General.
    QCOMPARE(options.GetBool("UseLDS"), true);
    // The T was stored under the empty section name [], which is not General.
    QCOMPARE(options.GetBool("NameUpper"), false);
    QCOMPARE(options.GetInt("FontSize"), 8);
    QCOMPARE(options.GetInt("HLCol"), 65535);
    QCOMPARE(options.GetInt("HLTCol"), 0);
    QCOMPARE(options.GetInt("FamCol1"), 11);  // "[General]]" still names the section
}

// The text form holds one key per line, so a line break inside a value would start a new line of
// its own. Here it would open a Help section and turn DispInitHelp off on the next load.
void OptionsTest::lineBreaksInValuesCannotAddKeys()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    WOptions options;
    options.Load(path);
    options.SetText("Finddir", "/tmp/a\n[Help]\nDispInitHelp=F");
    QVERIFY(options.Save());
    WOptions loaded;
    loaded.Load(path);
    QCOMPARE(loaded.GetBool("DispInitHelp"), true);
    // Each line break has become one blank; the rest of the text is kept.
    QCOMPARE(loaded.GetText("Finddir"), std::string("/tmp/a [Help] DispInitHelp=F"));
}

// ReadInteger and its companions take a section and a key. A pair found in the settings table is
// answered from the typed settings, and any other pair from the entries of the file.
void OptionsTest::directAccessRoutesTableKeysAndDefaultsMalformedNumbers()
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "kinloom.ini");
    WriteBytes(path, "[General]\nTop=abc\nLeft=\nBottom=400\n");
    WOptions options;
    options.Load(path);
    // For a key outside the table, bad or empty text gives the caller's default, unlike GetInt,
    // which gives 0.
    QCOMPARE(options.ReadInteger("General", "Top", 77), 77);
    QCOMPARE(options.ReadInteger("General", "Left", 78), 78);
    QCOMPARE(options.ReadInteger("General", "Bottom", 79), 400);
    QCOMPARE(options.ReadInteger("General", "Right", 80), 80);
    // The file has no FontSize, yet the answer is the table's default 8 and not the 0 passed in,
    // because the pair is a table key in any letter case.
    QCOMPARE(options.ReadInteger("GENERAL", "fontsize", 0), 8);
    options.WriteString("general", "NAMEUPPER", "T");
    QCOMPARE(options.GetBool("NameUpper"), true);
    options.SetInt("FontSize", 12);
    // The new value is visible at once, with no Save in between.
    QCOMPARE(options.ReadString("General", "FontSize", ""), std::string("12"));
    // Section and key must both match: FontSize belongs to General, so under Internet it is
    // unknown and the caller's default comes back.
    QCOMPARE(options.ReadString("Internet", "FontSize", "none"), std::string("none"));
}

// The typed getters and setters match names exactly, so UseLds is refused although ReadInteger
// would ignore the case. File11 is one past the last recent-file key.
void OptionsTest::unknownKeyIsRefused()
{
    WOptions options;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, options.GetBool("UseLds"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, options.SetInt("File11", 1));
}

void OptionsTest::removeRecentFile_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("after");

    const QStringList five{"/d/a.ged", "/d/b.ged", "/d/Royal92.GED", "/d/d.paf", "/d/e.ged"};
    // The whole path is compared without regard to case, and the later entries move up one place.
    QTest::newRow("place 3 of 5, other case")
        << five << "/D/ROYAL92.ged" << QStringList{"/d/a.ged", "/d/b.ged", "/d/d.paf", "/d/e.ged"};
    // The stored path is only the beginning of this one, which does not count as a match.
    QTest::newRow("no match") << five << "/d/royal92.ged.bak" << five;
    // An unused place holds empty text, so an empty path must not match it; otherwise /d/b.ged
    // would move up to the first place.
    QTest::newRow("empty path") << QStringList{"", "/d/b.ged"} << "" << QStringList{"", "/d/b.ged"};
    QTest::newRow("only the first of two")
        << QStringList{"/x", "/y", "/X"} << "/x" << QStringList{"/y", "/X"};

    QStringList ten;
    for (int i = 1; i <= 10; ++i) ten << QStringLiteral("/f%1").arg(i);
    QTest::newRow("place 1 of 10") << ten << "/f1" << ten.mid(1);
    QTest::newRow("place 10 of 10") << ten << "/F10" << ten.mid(0, 9);
}

// Fills File1 upward in memory, without Load, and then checks all ten places. After removing the
// third of five, File3 and File4 hold the last two paths and File5 must be empty, not a leftover
// copy.
void OptionsTest::removeRecentFile()
{
    QFETCH(QStringList, before);
    QFETCH(QString, removed);
    QFETCH(QStringList, after);

    WOptions options;
    for (int i = 0; i < before.size(); ++i)
        options.SetText("File" + std::to_string(i + 1), before[i].toStdString());
    options.RemoveRecentFile(removed.toStdString());
    for (int i = 0; i < 10; ++i) {
        const std::string expected = i < after.size() ? after[i].toStdString() : std::string();
        QCOMPARE(options.GetText("File" + std::to_string(i + 1)), expected);
    }
}

void OptionsTest::settingsLocation_data()
{
    QTest::addColumn<QString>("program");     // the program's path, relative to a temporary folder
    QTest::addColumn<QStringList>("beside");  // files made beside it; "name/" a folder, "name!" read-only
    QTest::addColumn<QString>("xdg");         // "UNSET", "TMP" (an absolute folder) or a literal value
    QTest::addColumn<QString>("expected");    // "XDG", "HOME" or the name of a file beside the program

    QTest::newRow("XDG set") << "bin/kinloom" << QStringList() << "TMP" << "XDG";
    QTest::newRow("XDG unset") << "bin/kinloom" << QStringList() << "UNSET" << "HOME";
    // An empty value counts as unset, and so does a relative path in the next row; both fall back
    // to .config in the home folder.
    QTest::newRow("XDG empty") << "bin/kinloom" << QStringList() << "" << "HOME";
    QTest::newRow("XDG relative") << "bin/kinloom" << QStringList() << "relative/config" << "HOME";
    QTest::newRow("program folder missing") << "no/such/kinloom" << QStringList() << "TMP" << "XDG";
    // A writable kinloom.ini beside the program wins over the config folder, whether or not
    // XDG_CONFIG_HOME is set.
    QTest::newRow("portable file") << "bin/kinloom" << QStringList{"kinloom.ini"} << "TMP" << "kinloom.ini";
    QTest::newRow("portable file, XDG unset") << "bin/kinloom" << QStringList{"kinloom.ini"} << "UNSET"
                                              << "kinloom.ini";
    // The second name tried is the program's own, with its extension replaced: kloom.exe leads to
    // kloom.ini.
    QTest::newRow("old file named after the program") << "bin/kloom.exe" << QStringList{"kloom.ini"} << "TMP"
                                                      << "kloom.ini";
    QTest::newRow("portable file before the old one") << "bin/kloom" << QStringList{"kloom.ini", "kinloom.ini"}
                                                      << "TMP" << "kinloom.ini";
    QTest::newRow("another program's file") << "bin/kinloom" << QStringList{"kloom.ini"} << "TMP" << "XDG";
    // Root may write any file, so the case means nothing there.
    if (::geteuid() != 0)
        QTest::newRow("read-only file beside") << "bin/kinloom" << QStringList{"kinloom.ini!"} << "TMP" << "XDG";
    QTest::newRow("a folder named like the file") << "bin/kinloom" << QStringList{"kinloom.ini/"} << "TMP"
                                                  << "XDG";
}

void OptionsTest::settingsLocation()
{
    QFETCH(QString, program);
    QFETCH(QStringList, beside);
    QFETCH(QString, xdg);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString programPath = dir.filePath(program);
    const QString folder = QFileInfo(programPath).path();
    // The row under no/ leaves its folder out on purpose, to show that a missing program folder is
    // no obstacle.
    if (!program.startsWith("no/")) QVERIFY(QDir().mkpath(folder));
    // The loop takes a copy because the marker is cut off the name below.
    for (QString name : beside) {
        if (name.endsWith('/')) {
            QVERIFY(QDir().mkpath(folder + "/" + name));
            continue;
        }
        const bool readOnly = name.endsWith('!');
        if (readOnly) name.chop(1);
        const std::string path = QFile::encodeName(folder + "/" + name).toStdString();
        WriteBytes(path, "[General]\n");
        // The permission is changed after writing, since WriteBytes could not open a read-only
        // file.
        if (readOnly) QVERIFY(QFile::setPermissions(QFile::decodeName(path.c_str()), QFileDevice::ReadOwner));
    }
    const QByteArray xdgValue = xdg == "TMP" ? QFile::encodeName(dir.filePath("xdg")) : xdg.toUtf8();
    // HOME points into the temporary folder in every row, so the result never depends on the real
    // home of whoever runs the test.
    const QByteArray home = QFile::encodeName(dir.filePath("home"));
    ScopedEnv setXdg("XDG_CONFIG_HOME", xdg == "UNSET" ? nullptr : &xdgValue);
    ScopedEnv setHome("HOME", &home);

    const std::string located = WOptions::LocateSettingsFile(QFile::encodeName(programPath).toStdString());
    if (expected == "XDG" || expected == "HOME") {
        const QByteArray base = expected == "XDG" ? xdgValue : home + "/.config";
        QCOMPARE(located, (base + "/kinloom/kinloom.ini").toStdString());
    } else {
        QCOMPARE(located, QFile::encodeName(folder + "/" + expected).toStdString());
    }
}

void OptionsTest::saveCreatesTheConfigFolderAndReportsFailure()
{
    QTemporaryDir dir;
    WOptions options;
    options.Load(Path(dir, "xdg/kinloom/kinloom.ini"));
    QVERIFY(options.Save());
    QVERIFY(QFile::exists(dir.filePath("xdg/kinloom/kinloom.ini")));

    // A plain file stands where a folder would be needed, so the path cannot be created whatever
    // rights the user has. Load accepts such a path; the failure shows only in Save's result.
    WriteBytes(Path(dir, "plain"), "x");
    WOptions blocked;
    blocked.Load(Path(dir, "plain/kinloom/kinloom.ini"));
    QVERIFY(!blocked.Save());

    // An object that was never loaded has no file to write to, so Save reports failure.
    WOptions unloaded;
    QVERIFY(!unloaded.Save());
}

// FillModelOptions copies settings into the model's options, and must leave Clock, which the
// caller sets, as it was.
void OptionsTest::modelOptionsFollowTheSettings()
{
    WOptions options;
    const kinloom::WFixedClock clock({2000, 1, 1});
    kinloom::WModelOptions model;
    model.Clock = &clock;
    kinloom::FillModelOptions(options, model);
    QCOMPARE(model.SurnameSlashes, true);
    QCOMPARE(model.IdentifierSuffixKind, 1);

    // Every value set here is the opposite of its default, or another number for FNValue, so a
    // field that the second call failed to copy would keep its old value and be noticed.
    options.SetBool("NameSlash", false);
    options.SetBool("NameUpper", true);
    options.SetBool("PreSuf", false);
    options.SetBool("PlaceCommas", false);
    options.SetBool("FNValueFlag", false);
    options.SetInt("FNValue", 2);
    options.SetBool("AgeCalcCB", false);
    options.SetBool("SortChildren", false);
    options.SetBool("IslandWit", false);
    kinloom::FillModelOptions(options, model);
    QCOMPARE(model.SurnameSlashes, false);
    QCOMPARE(model.SurnameUpperCase, true);
    QCOMPARE(model.ShowNamePrefixSuffix, false);
    QCOMPARE(model.PlaceCommas, false);
    QCOMPARE(model.ShowIdentifierSuffix, false);
    QCOMPARE(model.IdentifierSuffixKind, 2);
    QCOMPARE(model.AgesFromChristeningBurial, false);
    QCOMPARE(model.SortChildren, false);
    QCOMPARE(model.IslandsFollowWitnesses, false);
    QCOMPARE(model.Clock, static_cast<const kinloom::WClock*>(&clock));
}

QTEST_GUILESS_MAIN(OptionsTest)
#include "OptionsTest.moc"
