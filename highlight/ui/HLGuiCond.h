#pragma once
// One condition row of a condition editor (WHLGuiCond: the "+"/"-" button,
// the list of offered conditions and the option panel under it) and the
// connector row between two of them (WHLGuiBool: "And"/"Or"). Both draw the
// editor's WConditionEditorModel and hand every click to it.
//
// Ownership: rows belong to their editor, which also owns the model and the
// context they refer to.
#include <QFrame>
#include <QWidget>

#include "highlight/ui/HLOptions.h"

class QComboBox;
class QToolButton;

namespace kinloom {

class WConditionEditorModel;

class WHLGuiCond : public QWidget {
    Q_OBJECT
public:
    WHLGuiCond(WConditionEditorModel& model, int row, const WHLEditorContext* context, QWidget* parent);

    // HLCondStr: the row's condition text ("+1", "-17:F", "+44:218").
    QString HLCondStr() const;
    // Shows the model's row: sign, captions, selection and option panel.
    void Refresh();

    QToolButton* SignButton() const { return sign_; }
    QComboBox* List() const { return list_; }
    WHLABSOption* OptionPanel() const { return option_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowSign();
    void ShowCaptions();
    void BuildOptionPanel();
    void SignClicked();
    void ListChosen(int position);
    void OptionChanged();
    void Step(bool next);
    void LayoutRow();

    WConditionEditorModel& model_;
    int row_;
    const WHLEditorContext* context_;
    QToolButton* sign_;
    QComboBox* list_;
    WHLABSOption* option_ = nullptr;
    bool captionsNegated_ = false;
};

class WHLGuiBool : public QWidget {
    Q_OBJECT
public:
    // k: the connector's number, between rows k - 1 and k.
    WHLGuiBool(WConditionEditorModel& model, int k, QWidget* parent);

    bool BoolValue() const;
    void Refresh();
    QToolButton* Button() const { return button_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WConditionEditorModel& model_;
    int k_;
    QToolButton* button_;
    QFrame* left_;
    QFrame* right_;
};

} // namespace kinloom
