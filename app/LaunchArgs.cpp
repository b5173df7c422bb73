/*
 * Reads the argument list once from left to right into a WLaunchArgs, and translates between tab
 * names and tab indexes. Nothing here stops at a mistake: what can't be used becomes a line in
 * Problems and the pass goes on.
 */
#include "app/LaunchArgs.h"

#include <iterator>

namespace kinloom {

namespace {

// The position is the tab index, so "family" is 2; the order must match kTabs in LogoMain.cpp.
constexpr const char* kTabNames[] = {"general", "individual", "family",      "pedigree", "descendants",
                                     "list",    "highlighted", "islands",    "sources",  "internet"};

} // namespace

WLaunchArgs ParseLaunchArgs(const QStringList& arguments)
{
    WLaunchArgs args;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // After a bare -- the rest are file names, so a file called --tab can still be opened.
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            args.Help = true;
            continue;
        }
        if (!optionsEnded && arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            const qsizetype equals = arg.indexOf(QLatin1Char('='));
            // "--tab=list" splits at the first equals sign into "--tab" and "list"; later equals
            // signs belong to the value.
            const QString name = arg.left(equals < 0 ? arg.size() : equals);
            QString* target = name == QLatin1String("--person") ? &args.Person
                            : name == QLatin1String("--tab")    ? &args.Tab
                            : name == QLatin1String("--highlight") ? &args.Highlight
                            : name == QLatin1String("--report")    ? &args.Report
                            : name == QLatin1String("--marriage")  ? &args.Marriage
                            : name == QLatin1String("--output")    ? &args.Output
                                                                : nullptr;
            if (name == QLatin1String("--report")) args.ReportMode = true;
            // An unknown option takes no value with it: in "--foo bar", bar is then read as the
            // file.
            if (!target) {
                args.Problems << QStringLiteral("Unknown option %1").arg(name);
                continue;
            }
            // "--tab=" gives an empty value without a problem. An option given twice keeps its
            // last value.
            if (equals >= 0) {
                *target = arg.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                *target = arguments.at(++i);
            } else {
                args.Problems << QStringLiteral("%1 needs a value").arg(name);
            }
            continue;
        }
        if (args.File.isEmpty()) {
            args.File = arg;
        } else {
            args.Problems << QStringLiteral("Only one file can be opened; %1 was left out").arg(arg);
        }
    }
    return args;
}

int TabFromName(const QString& name)
{
    for (int tab = 0; tab < static_cast<int>(std::size(kTabNames)); ++tab) {
        if (name.compare(QLatin1String(kTabNames[tab]), Qt::CaseInsensitive) == 0) return tab;
    }
    return -1;
}

QString TabNames()
{
    QStringList names;
    for (const char* name : kTabNames) names << QLatin1String(name);
    return names.join(QStringLiteral(", "));
}

} // namespace kinloom
