#pragma once
// The desktop program's command line: kinloom [--person ID] [--tab NAME] [FILE],
// or kinloom --report KIND ... --output OUT FILE for a report without a window
// (see reports/ReportCommand.h), or kinloom --help.
// Other programs and scripts use it to point a user at a person: FILE is
// opened at first show, then ID (see ResolveIndividualId) is made active and
// the tab NAME shown. A problem with the line never stops the start: it is
// told in the status bar and the rest is used.
#include <QString>
#include <QStringList>

namespace kinloom {

struct WLaunchArgs {
    QString File;
    QString Person;          // empty: the first individual, as for any load
    QString Tab;             // empty: the tab the window starts on
    QString Highlight;       // a highlighting combination; empty: none
    bool ReportMode = false; // --report was given: no window, one report saved
    QString Report;          // the report's kind name
    QString Marriage;        // --marriage K of the family and pedigree reports
    QString Output;          // the report's output file
    bool Help = false;       // --help: the usage text, nothing else
    QStringList Problems;    // options not understood, values missing
};

// arguments: as QCoreApplication::arguments() gives them, the program first.
WLaunchArgs ParseLaunchArgs(const QStringList& arguments);

// The tab index (0..9) of a tab name ("general" .. "internet", any case); -1
// for a name that is none.
int TabFromName(const QString& name);
// "general, individual, ..., internet", for messages.
QString TabNames();

} // namespace kinloom
