/*
 * Builds the pages of the dialog from the settings object it is handed and carries the edited
 * values back to it. Check boxes are registered in a map under their setting's key, so one loop in
 * Store() saves them all, while the identifier choice, the font and the two colours are handled
 * one by one. The colours live in background_ and text_ between the choice and the save, and the
 * sample label only mirrors them. The OK button reaches accept(), which runs Store() before the
 * dialog closes.
 */
#include "app/OptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/Options.h"
#include "views/IndInfoPanel.h"

namespace kinloom {

namespace {

// The layout goes back through the reference: the constructor passes the same variable for every
// page, so the AddCheck calls after a NewPage call fill that page. The tab widget owns the page
// and the page owns its layout.
QWidget* NewPage(QTabWidget* pages, const QString& title, QVBoxLayout*& layout)
{
    auto* page = new QWidget(pages);
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    pages->addTab(page, title);
    return page;
}

} // namespace

// The results are positions in the font combo box and must follow the order of its items. Any
// other size, including the 0 read from a malformed text, gives 0, so pressing OK then stores it
// as 8.
int TOptionsDlg::FontChoiceForSize(int fontSize)
{
    if (fontSize == 10) return 1;
    if (fontSize == 12) return 2;
    return 0;
}

// Reverses FontChoiceForSize for 8, 10 and 12. The default branch also takes the -1 a combo box
// reports when nothing is selected, so both outputs are set for every choice.
void TOptionsDlg::FontForChoice(int choice, int& fontSize, int& rowHeight)
{
    switch (choice) {
    case 1: fontSize = 10; rowHeight = 16; break;
    case 2: fontSize = 12; rowHeight = 18; break;
    default: fontSize = 8; rowHeight = 14; break;
    }
}

// The widgets get Qt parents and are destroyed with the dialog; members keep just the pointers
// that later calls need.
TOptionsDlg::TOptionsDlg(WOptions& options, QWidget* parent) : QDialog(parent), options_(options)
{
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    QVBoxLayout* box = nullptr;
    QWidget* general = NewPage(pages_, QStringLiteral("General"), box);
    AddCheck(general, box, "OpenLastFile", QStringLiteral("Restore settings at startup"));
    AddCheck(general, box, "LoadLastFile", QStringLiteral("Reload last file viewed"));
    AddCheck(general, box, "HLManual", QStringLiteral("Use \"Apply\" button for highlighting"));
    AddCheck(general, box, "AutoSearch", QStringLiteral("Automatic Search in Find Dialog Box"));
    AddCheck(general, box, "CheckUpdates", QStringLiteral("Check for updates (every 30 days)"));
    AddCheck(general, box, "SortFirstColumn", QStringLiteral("Automatically sort first column in the List Tab"));
    AddCheck(general, box, "CalcIslands", QStringLiteral("Automatically calculate Islands"));
    AddCheck(general, box, "IslandWit",
             QStringLiteral("When calculating islands, use witness events (re-load file when changed)"));
    AddCheck(general, box, "ShowSplash", QStringLiteral("Show splash screen at startup"));
    box->addStretch(1);

    QWidget* display = NewPage(pages_, QStringLiteral("Display"), box);
    AddCheck(display, box, "UseLDS", QStringLiteral("Use LDS information"));
    AddCheck(display, box, "HLText", QStringLiteral("Show highlighting description"));
    AddCheck(display, box, "ShowHlPanel", QStringLiteral("Display Highlighting Panel when in Highlighted Tab"));
    AddCheck(display, box, "ShowIndHint",
             QStringLiteral("Display Individual Popups in the Family and Pedigree Tabs"));
    QCheckBox* identifier =
        AddCheck(display, box, "FNValueFlag",
                 QStringLiteral("After an Individual's name, display the following value:"));
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(24, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("[RIN]"), QStringLiteral("(ID)"), QStringLiteral("{Custom ID}")};
    for (int i = 0; i < 3; ++i) {
        identifiers_[i] = new QRadioButton(captions[i], display);
        // The ids follow the stored FNValue, one above the array index: identifiers_[1], "(ID)",
        // stands for the value 2.
        group->addButton(identifiers_[i], i + 1);
        choices->addWidget(identifiers_[i]);
    }
    choices->addStretch(1);
    box->addLayout(choices);
    const int stored = options_.GetInt("FNValue");
    // A stored 3 selects index 2. A value outside 1..3, such as 0 or 7, selects index 0, which
    // also keeps the index inside the array.
    identifiers_[(stored >= 1 && stored <= 3 ? stored : 1) - 1]->setChecked(true);
    connect(identifier, &QCheckBox::toggled, this, [this] { UpdateIdentifierEnable(); });
    // toggled is emitted only on a change, so the starting state needs this direct call. It looks
    // up the FNValueFlag box in checks_ and so must come after the AddCheck that registers it.
    UpdateIdentifierEnable();
    AddCheck(display, box, "AgeCalcCB", QStringLiteral("Use Christening/Burial dates for age calculations"));
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Font Size"), display));
    fontChoice_ = new QComboBox(display);
    fontChoice_->addItems({QStringLiteral("Small (8)"), QStringLiteral("Medium (10)"), QStringLiteral("Large (12)")});
    fontChoice_->setCurrentIndex(FontChoiceForSize(options_.GetInt("FontSize")));
    fontRow->addWidget(fontChoice_);
    fontRow->addStretch(1);
    box->addLayout(fontRow);
    AddCheck(display, box, "NameSlash", QStringLiteral("Display \"/\" around Surnames"));
    AddCheck(display, box, "NameUpper", QStringLiteral("Display Surnames in UPPERCASE"));
    AddCheck(display, box, "PreSuf", QStringLiteral("Display Prefix and Suffix"));
    AddCheck(display, box, "Chrono", QStringLiteral("Display events in chronological order in Individual Tab"));
    AddCheck(display, box, "SortChildren",
             QStringLiteral("Sort Children in Marriages (Must re-load genealogy file if turned off)"));
    AddCheck(display, box, "PlaceCommas", QStringLiteral("Ignore leading ',' in place names"));
    AddCheck(display, box, "FamBirChr", QStringLiteral("Use Christening/Burial if Birth/Death is missing"));
    box->addStretch(1);

    QWidget* colors = NewPage(pages_, QStringLiteral("Colors"), box);
    auto* highlight = new QGroupBox(QStringLiteral("Highlighting:"), colors);
    auto* row = new QHBoxLayout(highlight);
    auto* backgroundButton = new QPushButton(QStringLiteral("Background"), highlight);
    auto* textButton = new QPushButton(QStringLiteral("Text"), highlight);
    sample_ = new QLabel(QStringLiteral("Sample"), highlight);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameShape(QFrame::Box);
    sample_->setMinimumSize(120, 28);
    // A child label does not paint its own background by default; without this the chosen
    // background colour would not show in the sample.
    sample_->setAutoFillBackground(true);
    row->addWidget(backgroundButton);
    row->addWidget(textButton);
    row->addWidget(sample_, 1);
    box->addWidget(highlight);
    box->addStretch(1);
    connect(backgroundButton, &QPushButton::clicked, this, [this] { Guarded(this, [this] { ChooseColor(true); }); });
    connect(textButton, &QPushButton::clicked, this, [this] { Guarded(this, [this] { ChooseColor(false); }); });
    // Has to follow the creation of sample_, which it repaints. A negative stored number is no
    // problem for the casts: -1 becomes 0xFFFFFFFF and is then masked to 0xFFFFFF.
    SetHighlightColors(static_cast<quint32>(options_.GetInt("HLCol")), static_cast<quint32>(options_.GetInt("HLTCol")));

    QWidget* pellam = NewPage(pages_, QStringLiteral("Pellam"), box);
    AddCheck(pellam, box, "PellamOpen", QStringLiteral("Start with Open Dialog Box"));
    box->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so OK runs the override in this class and stores the controls.
    // reject is not overridden and leaves the settings untouched.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    pages_->setCurrentIndex(0);
}

// The key must be one of the settings table, otherwise GetBool throws. It must also be used just
// once: a second box under the same key would replace the first in checks_, and Store would no
// longer see the first.
QCheckBox* TOptionsDlg::AddCheck(QWidget* page, QVBoxLayout* layout, const char* key, const QString& caption)
{
    auto* check = new QCheckBox(caption, page);
    check->setChecked(options_.GetBool(key));
    layout->addWidget(check);
    checks_.insert(QString::fromLatin1(key), check);
    return check;
}

QCheckBox* TOptionsDlg::CheckBoxFor(const char* key) const
{
    return checks_.value(QString::fromLatin1(key), nullptr);
}

// Takes the stored value, not the array index: 1 gives slot 0 and 3 gives slot 2, anything else
// gives nullptr.
QRadioButton* TOptionsDlg::IdentifierChoice(int value) const
{
    return value >= 1 && value <= 3 ? identifiers_[value - 1] : nullptr;
}

// Changes only whether the choices can be clicked. The checked one stays checked while disabled,
// which Store relies on to keep FNValue.
void TOptionsDlg::UpdateIdentifierEnable()
{
    const bool on = CheckBoxFor("FNValueFlag")->isChecked();
    for (QRadioButton* choice : identifiers_) choice->setEnabled(on);
}

// The mask keeps the low 24 bits, so 0xFF00FFFF becomes 0x00FFFF and the number later fits a
// non-negative int when it is stored.
void TOptionsDlg::SetHighlightColors(quint32 background, quint32 text)
{
    background_ = background & 0xFFFFFF;
    text_ = text & 0xFFFFFF;
    UpdateSample();
}

// Works on a copy of the label's palette, so the change takes effect only with setPalette. Has to
// be called after each change of background_ or text_.
void TOptionsDlg::UpdateSample()
{
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::Window, ColorFromNumber(background_));
    palette.setColor(QPalette::WindowText, ColorFromNumber(text_));
    sample_->setPalette(palette);
}

void TOptionsDlg::ChooseColor(bool background)
{
    const QColor current = ColorFromNumber(background ? background_ : text_);
    const QColor chosen = QColorDialog::getColor(current, this, background ? QStringLiteral("Background")
                                                                           : QStringLiteral("Text"));
    // A cancelled colour dialog returns an invalid colour; the previous number and the sample then
    // stay as they are.
    if (!chosen.isValid()) return;
    if (background) {
        background_ = NumberFromColor(chosen);
    } else {
        text_ = NumberFromColor(chosen);
    }
    UpdateSample();
}

void TOptionsDlg::Store()
{
    // Every registered box is written, changed or not, so a setting added with AddCheck needs no
    // line of its own here.
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it)
        options_.SetBool(it.key().toStdString(), it.value()->isChecked());
    // The choice is kept even while the box is off, so ticking it again
    // brings the same identifier back.
    for (int i = 0; i < 3; ++i)
        if (identifiers_[i]->isChecked()) options_.SetInt("FNValue", i + 1);
    int fontSize = 8;
    int rowHeight = 14;
    // The row height is derived from the font choice and stored with it, so the two settings stay
    // matched: choice 1 writes FontSize 10 and GridHeight 16.
    FontForChoice(fontChoice_->currentIndex(), fontSize, rowHeight);
    options_.SetInt("FontSize", fontSize);
    options_.SetInt("GridHeight", rowHeight);
    options_.SetInt("HLCol", static_cast<int>(background_));
    options_.SetInt("HLTCol", static_cast<int>(text_));
}

void TOptionsDlg::accept()
{
    // The order matters: if Store throws, the base call is skipped and the dialog is not closed as
    // accepted with settings half written.
    Guarded(this, [this] {
        Store();
        QDialog::accept();
    });
}

} // namespace kinloom
