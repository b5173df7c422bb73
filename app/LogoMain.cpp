#include "app/LogoMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "app/Options.h"
#include "app/WinPos.h"

namespace kinloom {

namespace {
constexpr int kStatusPanelWidths[TLogoAppForm::StatusPanelCount] = {400, 70, 70, 70, 80};
} // namespace

TLogoAppForm::TLogoAppForm(WOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options)
{
    setWindowTitle(QString::fromLatin1(ProgramCaption));
    // The size before any placement is saved; RestoreWindowPlacement replaces it.
    resize(863, 607);

    QStatusBar* bar = statusBar();
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* panel = new QLabel(bar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(kStatusPanelWidths[i]);
        panel->setTextFormat(Qt::PlainText);
        bar->addWidget(panel);
        statusPanels_[i] = panel;
    }
}

TLogoAppForm::~TLogoAppForm()
{
    options_.Save();
}

void TLogoAppForm::SetFileToOpen(const QString& path)
{
    fileToOpen_ = path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    SetStatusPanelText(0, fileToOpen_);
}

void TLogoAppForm::SetStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= StatusPanelCount) return;
    statusPanels_[panel]->setText(text);
    statusPanels_[panel]->setToolTip(panel == 0 ? text : QString());
}

QString TLogoAppForm::StatusPanelText(int panel) const
{
    if (panel < 0 || panel >= StatusPanelCount) return {};
    return statusPanels_[panel]->text();
}

void TLogoAppForm::setVisible(bool visible)
{
    // The saved placement replaces whatever geometry and state the window was
    // given, but only the first time: later shows keep what the user made.
    if (visible && !placementRestored_) {
        placementRestored_ = true;
        RestoreWindowPlacement(options_, *this);
    }
    QMainWindow::setVisible(visible);
}

void TLogoAppForm::closeEvent(QCloseEvent* event)
{
    SaveWindowPlacement(options_, *this);
    QMainWindow::closeEvent(event);
}

} // namespace kinloom
