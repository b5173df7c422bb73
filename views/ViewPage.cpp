#include "views/ViewPage.h"

#include <QFontDatabase>

#include <QLabel>
#include <QVBoxLayout>

namespace kinloom {

QFont RawTextFont(int pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

TUnavailablePage::TUnavailablePage(WViewHost& host, const QString& caption, QWidget* parent)
    : TViewPage(host, parent)
{
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QStringLiteral("The %1 tab is not available yet.").arg(caption), this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setEnabled(false);
    layout->addWidget(label_);
}

QString TUnavailablePage::Text() const
{
    return label_->text();
}

} // namespace kinloom
