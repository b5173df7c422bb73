/*
 * Wraps each event delivery in one try block and sorts what escapes: WError and I/O failures go to
 * Report and the program carries on, while the rest goes to EndWith.
 */
#include "app/KinloomApp.h"

#include <cstdio>
#include <filesystem>
#include <ios>

#include <QMessageBox>

#include "app/QtText.h"
#include "text/Error.h"

namespace kinloom {

TKinloomApp::TKinloomApp(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TKinloomApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const WError& error) {
        Report(FromCoreText(error.what()));
    } catch (const std::ios_base::failure&) {
        // Both I/O types derive from std::exception, so their handlers must stand before that one,
        // or a failed read would end the program.
        Report(QStringLiteral("Error with I/O"));
    } catch (const std::filesystem::filesystem_error&) {
        Report(QStringLiteral("Error with I/O"));
    } catch (const std::exception& error) {
        EndWith(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        EndWith(QStringLiteral("unknown exception"));
    }
    return false;
}

void TKinloomApp::Report(const QString& message)
{
    if (reporter_) {
        reporter_(message);
        return;
    }
    QMessageBox::critical(activeWindow(), QStringLiteral("Kinloom"), message);
}

void TKinloomApp::EndWith(const QString& what)
{
    // Only the first error counts; later ones come from the same collapse.
    if (!fatalError_.isEmpty()) return;
    fatalError_ = what;
    std::fprintf(stderr, "kinloom: %s\n", what.toLocal8Bit().constData());
    // This only asks the event loop to return; the code after it still runs.
    exit(FatalExitCode);
}

} // namespace kinloom
