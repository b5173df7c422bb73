#pragma once
// The main window. It holds the settings by reference (main() owns them and
// outlives the window), restores its saved placement when first shown, saves
// it when closed and writes the settings file when destroyed.
#include <array>

#include <QMainWindow>
#include <QString>

class QLabel;

namespace kinloom {

class WOptions;

inline constexpr const char* ProgramCaption = "Orvelle Kinloom Pellam 1.23";

class TLogoAppForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int StatusPanelCount = 5;

    explicit TLogoAppForm(WOptions& options, QWidget* parent = nullptr);
    ~TLogoAppForm() override;

    // The file named on the command line, kept until the readers open it;
    // shown in the status bar meanwhile.
    void SetFileToOpen(const QString& path);
    const QString& FileToOpen() const { return fileToOpen_; }

    // Panel 0 holds a passing message; panels 1 to 4 the document's counts.
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WOptions& options_;
    QString fileToOpen_;
    std::array<QLabel*, StatusPanelCount> statusPanels_{};
    bool placementRestored_ = false;
};

} // namespace kinloom
