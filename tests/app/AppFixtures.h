#pragma once
// Small GEDCOM files and settings shared by the desktop tests.
#include <string>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "app/Options.h"

namespace kinloom::test {

// Files written into one temporary folder, removed with it.
class FixtureDir {
public:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    std::string StdPath(const QString& name) const { return QFile::encodeName(Path(name)).toStdString(); }

private:
    QTemporaryDir dir_;
};

// Four people: John and Mary (married, family F1) with children Ann (born
// 1930, mother of Tom) and Bob (no birth date); Tom's family F2 has no
// other spouse. A submitter, two sources (one with a repository that has
// an address), one note.
inline QByteArray SmallFamilyGedcom()
{
    return "0 HEAD\r\n"
           "1 SOUR KINLOOM-TEST\r\n"
           "2 NAME Kinloom test fixture\r\n"
           "1 CHAR ASCII\r\n"
           "1 SUBM @U1@\r\n"
           "0 @U1@ SUBM\r\n"
           "1 NAME Ann Submitter\r\n"
           "1 ADDR 1 Long Lane\r\n"
           "2 CONT Leeds\r\n"
           "1 PHON 0113 000 000\r\n"
           "0 @I1@ INDI\r\n"
           "1 NAME John /Smith/\r\n"
           "1 SEX M\r\n"
           "1 BIRT\r\n"
           "2 DATE 1 JAN 1900\r\n"
           "2 PLAC Leeds\r\n"
           "1 FAMS @F1@\r\n"
           "0 @I2@ INDI\r\n"
           "1 NAME Mary /Jones/\r\n"
           "1 SEX F\r\n"
           "1 CHR\r\n"
           "2 DATE 5 MAR 1902\r\n"
           "2 PLAC York\r\n"
           "1 FAMS @F1@\r\n"
           "0 @I3@ INDI\r\n"
           "1 NAME Ann /Smith/\r\n"
           "1 SEX F\r\n"
           "1 BIRT\r\n"
           "2 DATE 1930\r\n"
           "1 FAMC @F1@\r\n"
           "1 FAMS @F2@\r\n"
           "0 @I4@ INDI\r\n"
           "1 NAME Bob /Smith/\r\n"
           "1 SEX M\r\n"
           "1 FAMC @F1@\r\n"
           "0 @I5@ INDI\r\n"
           "1 NAME Tom /Brown/\r\n"
           "1 SEX M\r\n"
           "1 BIRT\r\n"
           "2 DATE 1955\r\n"
           "1 FAMC @F2@\r\n"
           "0 @F1@ FAM\r\n"
           "1 HUSB @I1@\r\n"
           "1 WIFE @I2@\r\n"
           "1 CHIL @I3@\r\n"
           "1 CHIL @I4@\r\n"
           "0 @F2@ FAM\r\n"
           "1 WIFE @I3@\r\n"
           "1 CHIL @I5@\r\n"
           "0 @S1@ SOUR\r\n"
           "1 TITL Parish register\r\n"
           "2 CONT of Leeds\r\n"
           "1 AUTH Church of England\r\n"
           "1 REPO @R1@\r\n"
           "0 @S2@ SOUR\r\n"
           "1 TITL Census 1911\r\n"
           "1 ABBR C1911\r\n"
           "1 NOTE Transcribed by hand\r\n"
           "0 @R1@ REPO\r\n"
           "1 NAME County Archive\r\n"
           "1 ADDR\r\n"
           "2 CITY Wakefield\r\n"
           "2 CTRY England\r\n"
           "0 @N1@ NOTE A family note\r\n"
           "0 TRLR\r\n";
}

// n people and no families: enough records for a load that ticks many times.
inline QByteArray ManyPeopleGedcom(int n)
{
    QByteArray text = "0 HEAD\n1 CHAR ASCII\n";
    text.reserve(n * 40 + 64);
    for (int i = 1; i <= n; ++i) {
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Person" + QByteArray::number(i) + " /Test/\n";
    }
    text += "0 TRLR\n";
    return text;
}

// Settings for a window under test: no modal quick help and no Open dialog
// at first show.
inline void QuietOptions(WOptions& options)
{
    options.SetBool("DispInitHelp", false);
    options.SetBool("PellamOpen", false);
}

} // namespace kinloom::test
