#pragma once
// TOptionsDlg, the Options dialog: four pages of settings. It reads the
// settings when created and writes them back only on OK; Cancel stores
// nothing. Writing the file and applying the new values is the main window's
// business after OK.
#include <QDialog>
#include <QMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace kinloom {

class WOptions;

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDlg(WOptions& options, QWidget* parent = nullptr);

    // Copies the controls into the settings (what OK does).
    void Store();

    // The font choice for a stored size: 1 for 10, 2 for 12, else 0 ("Small (8)").
    static int FontChoiceForSize(int fontSize);
    // The font size and row height of a choice: 8/14, 10/16, 12/18.
    static void FontForChoice(int choice, int& fontSize, int& rowHeight);

    QTabWidget* Pages() const { return pages_; }
    // The check box showing a bool setting; nullptr for other keys.
    QCheckBox* CheckBoxFor(const char* key) const;
    QRadioButton* IdentifierChoice(int value) const;  // FNValue 1..3
    QComboBox* FontChoice() const { return fontChoice_; }
    quint32 HighlightBackground() const { return background_; }
    quint32 HighlightText() const { return text_; }
    void SetHighlightColors(quint32 background, quint32 text);

    // OK: stores the controls, then closes.
    void accept() override;

private:
    QCheckBox* AddCheck(QWidget* page, QVBoxLayout* layout, const char* key, const QString& caption);
    void UpdateIdentifierEnable();
    void UpdateSample();
    void ChooseColor(bool background);

    WOptions& options_;
    QTabWidget* pages_;
    QMap<QString, QCheckBox*> checks_;
    QRadioButton* identifiers_[3] = {};
    QComboBox* fontChoice_;
    QLabel* sample_;
    quint32 background_ = 0;
    quint32 text_ = 0;
};

} // namespace kinloom
