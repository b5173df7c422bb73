/*
 * Lays out the About dialog from top to bottom: the icon beside the product lines, a two-column
 * grid of links, and an OK button that closes it. The grid is filled from the fixed table that
 * Links hands out, so a new table row appears without a change to the constructor. Activating a
 * link first emits linkOpened and then passes the same target to the desktop.
 */
#include "app/AboutBox.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/InitHelpDialog.h"
#include "app/ToolIcons.h"

namespace kinloom {

namespace {

const TAboutBox::Link kLinks[] = {
    {"Questions/Support", "support@kinloom.example", "mailto:support@kinloom.example"},
    {"Suggestions", "ideas@kinloom.example", "mailto:ideas@kinloom.example"},
    {"Web Site", "https://kinloom.example/", "https://kinloom.example/"},
    {"Announcements Mailing List", "Join Mailing List", "https://kinloom.example/lists/announce"},
    {"Kinloom Mailing List", "Join Mailing List", "https://kinloom.example/lists/users"},
};

} // namespace

const TAboutBox::Link* TAboutBox::Links(int& count)
{
    // The count follows from the table's own size, so the two cannot fall out of step; the rows
    // are static and the caller must not free them.
    count = static_cast<int>(sizeof kLinks / sizeof kLinks[0]);
    return kLinks;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setPixmap(ProgramIcon().pixmap(64, 64));
    logo->setAlignment(Qt::AlignTop);
    top->addWidget(logo);
    auto* lines = new QVBoxLayout;
    auto* product = new QLabel(QStringLiteral("Orvelle Kinloom Pellam"), this);
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    product->setFont(big);
    lines->addWidget(product);
    lines->addWidget(new QLabel(QStringLiteral("Version: 1.23.2289"), this));
    lines->addWidget(new QLabel(QStringLiteral("Built: Tue Aug 21 2007 - 22:41:49"), this));
    lines->addStretch(1);
    top->addLayout(lines, 1);
    layout->addLayout(top);
    layout->addSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int count = 0;
    const Link* links = Links(count);
    for (int i = 0; i < count; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(links[i].Label), this), i, 0);
        auto* link = new TLinkLabel(QString::fromLatin1(links[i].Caption), this);
        const QUrl target(QString::fromLatin1(links[i].Target));
        // The target is captured by value because this local is gone by the time a link is
        // activated.
        connect(link, &TLinkLabel::activated, this, [this, target] {
            emit linkOpened(target);
            QDesktopServices::openUrl(target);
        });
        grid->addWidget(link, i, 1);
    }
    layout->addLayout(grid);
    layout->addSpacing(8);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace kinloom
