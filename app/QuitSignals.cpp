#include "app/QuitSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace kinloom {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeFds[2] = {-1, -1};
struct sigaction previous[std::size(kSignals)];

extern "C" void OnQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TQuitSignals::TQuitSignals(QObject* parent) : QObject(parent)
{
    if (pipeFds[0] != -1) return;  // another instance owns the handlers
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous[i]);
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
}

TQuitSignals::~TQuitSignals()
{
    if (!notifier_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    delete notifier_;
    notifier_ = nullptr;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void TQuitSignals::Drain()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    int last = 0;
    while ((n = ::read(pipeFds[0], bytes, sizeof bytes)) > 0) last = bytes[n - 1];
    if (last != 0) emit QuitRequested(last);
}

void CloseForQuit(QWidget& mainWindow)
{
    // A modal dialog runs its own event loop, and the code that opened it may
    // open another when it returns (the quick help, then the Open dialog), so
    // dialogs are closed as they come until the program has ended. The main
    // window is asked once; during a load it closes when the load has stopped.
    if (mainWindow.property("kinloomQuitting").toBool()) return;
    mainWindow.setProperty("kinloomQuitting", true);
    auto* sweep = new QTimer(&mainWindow);
    sweep->setInterval(50);
    bool windowAsked = false;
    auto step = [&mainWindow, windowAsked]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &mainWindow) {
            modal->close();
            return;
        }
        if (!windowAsked) {
            windowAsked = true;
            mainWindow.close();
        }
    };
    QObject::connect(sweep, &QTimer::timeout, &mainWindow, step);
    step();
    sweep->start();
}

} // namespace kinloom
