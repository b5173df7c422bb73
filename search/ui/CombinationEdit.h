#pragma once
// A one-line editor for a combination of highlighting conditions, written as
// on the command line ("no-birth-date;A;-sex:M", "2;A;-17:M"), with the
// reader's complaint shown under it while the text cannot be read. The File
// Search page uses it as its condition editor.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kinloom {

class TCombinationEdit : public QWidget {
    Q_OBJECT
public:
    explicit TCombinationEdit(QWidget* parent = nullptr);

    // The text as typed, trimmed; empty for no condition.
    QString CombinationText() const;
    void SetCombinationText(const QString& text);
    // Empty, or a combination the reader accepts.
    bool IsUsable() const { return usable_; }
    QLineEdit* Edit() const { return edit_; }
    QString ErrorText() const;

signals:
    void changed();

private:
    void Check();

    QLineEdit* edit_;
    QLabel* error_;
    bool usable_ = true;
};

} // namespace kinloom
