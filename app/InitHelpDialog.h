#pragma once
// TInitHelpDialog, the "Quick Help" dialog of one topic: its title, its
// description, links into the user manual (which open the help window and
// leave the dialog open), and the box that stops all further topics.
// TLinkLabel is the blue underlined link shared with the About box.
#include <functional>
#include <vector>

#include <QDialog>
#include <QLabel>

#include "app/QuickHelp.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace kinloom {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    // The mouse button was released over the link.
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetPressed(bool pressed);
};

class TInitHelpDialog : public QDialog {
    Q_OBJECT
public:
    using LinkHandler = std::function<void(int topic)>;

    TInitHelpDialog(const WQuickHelpTopic& topic, LinkHandler onLink, QWidget* parent = nullptr);

    bool StopDisplaying() const;
    const std::vector<TLinkLabel*>& Links() const { return links_; }
    QString Description() const;
    QString Notice() const;

private:
    std::vector<TLinkLabel*> links_;
    QPlainTextEdit* description_;
    QCheckBox* stop_;
    QLabel* notice_;
};

} // namespace kinloom
