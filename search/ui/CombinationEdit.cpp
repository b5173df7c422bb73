/*
 * Keeps a one-line condition editor and its verdict in step. A change to the line, typed or set
 * through SetCombinationText, passes through textChanged into Check, which stores the verdict and
 * shows or hides the complaint, and then goes out as changed. SetCombinationText needs no check of
 * its own for that reason.
 */
#include "search/ui/CombinationEdit.h"

#include "app/QtText.h"
#include "highlight/HLNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kinloom {

TCombinationEdit::TCombinationEdit(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(tr("Conditions"), this);
    edit_ = new QLineEdit(this);
    edit_->setClearButtonEnabled(true);
    edit_->setPlaceholderText(tr("e.g. no-birth-date;A;-sex:M (empty: list the files)"));
    edit_->setToolTip(tr("Conditions joined by ;A; (and) or ;O; (or); each an optional - (not), a condition "
                         "name or number, and : with its option"));
    caption->setBuddy(edit_);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #b00000;"));
    error_->hide();
    column->addWidget(caption);
    column->addWidget(edit_);
    column->addWidget(error_);
    // Check comes before changed, so a slot that asks IsUsable or ErrorText gets the answer for
    // the new text.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        Check();
        emit changed();
    });
}

QString TCombinationEdit::CombinationText() const
{
    return edit_->text().trimmed();
}

void TCombinationEdit::SetCombinationText(const QString& text)
{
    edit_->setText(text);
}

QString TCombinationEdit::ErrorText() const
{
    return error_->text();
}

// Empty text skips the reader and counts as usable. The numbered form is only a by-product here
// and is dropped. With two near names a and b the complaint ends in "; nearest: a, b".
void TCombinationEdit::Check()
{
    const std::string text = ToCoreText(CombinationText());
    std::string numbered;
    WCombinationError mistake;
    usable_ = text.empty() || ResolveCombination(text, numbered, mistake);
    QString message;
    if (!usable_) {
        message = FromCoreText(mistake.Message);
        if (!mistake.Nearest.empty()) {
            QStringList names;
            for (const std::string& name : mistake.Nearest) names << FromCoreText(name);
            message += tr("; nearest: %1").arg(names.join(QStringLiteral(", ")));
        }
    }
    error_->setText(message);
    error_->setVisible(!usable_);
}

} // namespace kinloom
