// Start-up of the desktop program: settings first, before any window; the
// splash when no file is named; the main window; the event loop; the
// settings written again on the way out.
//
// kinloom --report KIND ... --output OUT FILE saves one report without a
// window (no display needed) and exits; kinloom --help prints the usage.
//
// kinloom [--person ID] [--tab NAME] [--highlight COMBINATION] [FILE]: FILE
// is opened once the main window is on screen, then ID is made active, the
// individuals the combination selects (conditions joined by ";A;" and ";O;")
// highlighted and the tab NAME shown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <QFile>
#include <QPointer>

#include "app/KinloomApp.h"
#include "app/LaunchArgs.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/SplashScreen.h"
#include "app/ToolIcons.h"
#include "reports/ReportCommand.h"

int main(int argc, char** argv)
{
    // Before Qt starts: --help needs no display, and a report never opens a
    // window, so it runs on the offscreen platform unless one is named.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kinloom::DesktopUsageText(), stdout);
            return 0;
        }
        if (std::strncmp(argv[i], "--report", 8) == 0 && !std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The Internet tab's web engine shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kinloom::TKinloomApp app(argc, argv);
    app.setApplicationName(QStringLiteral("Kinloom"));
    app.setApplicationVersion(QStringLiteral(KINLOOM_VERSION));
    app.setDesktopFileName(QStringLiteral("kinloom"));
    app.setWindowIcon(kinloom::ProgramIcon());

    kinloom::WOptions options;
    const std::string programPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    options.Load(kinloom::WOptions::LocateSettingsFile(programPath));

    // Qt has taken its own options out of the arguments by now.
    const kinloom::WLaunchArgs launch = kinloom::ParseLaunchArgs(QCoreApplication::arguments());
    if (launch.ReportMode) return kinloom::RunReportCommand(launch, options, std::cout, std::cerr);
    QPointer<kinloom::TSplashScreen> splash;
    if (launch.File.isEmpty() && options.GetBool("ShowSplash")) {
        splash = new kinloom::TSplashScreen(QStringLiteral("Kinloom Pellam"));
        splash->ShowNow();  // frees itself once it has been up long enough
    }
    options.SetProgramFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());

    int result = 0;
    {
        kinloom::TLogoAppForm form(options);
        // A logout or Ctrl+C closes the window as Exit does, saving the settings.
        kinloom::TQuitSignals quitSignals;
        QObject::connect(&quitSignals, &kinloom::TQuitSignals::QuitRequested, &form,
                         [&form] { kinloom::CloseForQuit(form); });
        form.SetLaunchArgs(launch);
        form.show();
        // Above the new window even where the window manager ignores "stay on top".
        if (splash) splash->raise();
        result = app.exec();
    }

    if (!options.Save())
        std::fprintf(stderr, "kinloom: the settings could not be written to %s\n", options.GetFilePath().c_str());
    return result;
}
