#pragma once
// The option panels of a condition row: one small panel (22 pixels high) per
// panel kind, showing WHLOptionValues and reporting every change the user
// makes. The option texts and the ranges are highlight/HLOptionValues'; the
// individual arrows' limits are the editor model's.
//
// Ownership: a panel belongs to its row; the context belongs to the editor
// and outlives its rows.
#include <functional>
#include <string>

#include <QWidget>

#include "highlight/HLOptionValues.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace kinloom {

class WABSCollection;
class WDateButtons;
class WSelectionButton;

// What rows and panels see of their editor: the collection the individual
// panels name individuals from, and the Quick Find dialog that picks one
// (preset -> the chosen individual, 0 when cancelled). Both may be absent.
struct WHLEditorContext {
    const WABSCollection* Collection = nullptr;
    std::function<int(int preset)> PickIndividual;
};

class WHLABSOption : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    // The panel class of the panel kind, or none for kPanelNone.
    static WHLABSOption* Create(int panelKind, const std::string& optionLayout, const WHLEditorContext* context,
                                QWidget* parent);

    WHLABSOption(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);

    int PanelKind() const { return panelKind_; }
    const std::string& OptionLayout() const { return optionLayout_; }
    // Shows the values without reporting a change.
    virtual void SetValues(const WHLOptionValues& values) = 0;
    virtual WHLOptionValues Values() const = 0;
    // HLString: the option text of the values shown.
    QString HLString() const;

signals:
    // The user changed a control.
    void OptionChanged();
    // The individual panels' arrows: the editor decides whether to step.
    void NextRequested();
    void PreviousRequested();

protected:
    const WHLEditorContext* context_;

private:
    int panelKind_;
    std::string optionLayout_;
};

// Kind 1: "Male", "Female", "Unknown". Kinds 9 to 12: "A Date" and the
// ordinance's status words. A drop-down list the width of the panel.
class WHLOptList : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptList(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    QComboBox* List() const { return list_; }

private:
    QComboBox* list_;
};

class WHLOptSex : public WHLOptList {
public:
    WHLOptSex(std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
};

class WHLOptLDSDate : public WHLOptList {
public:
    WHLOptLDSDate(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
};

// Kinds 2 and 7: an individual (and for kind 2 a number of generations).
class WHLOptInd : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptInd(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    QToolButton* IndividualButton() const { return individual_; }
    QToolButton* NextButton() const { return next_; }
    QToolButton* PreviousButton() const { return previous_; }
    QSpinBox* Generations() const { return generations_; }
    QLabel* NameLabel() const { return name_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowIndividual();
    void Pick();

    bool withGenerations_;
    int individual = 0;
    QToolButton* individual_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* previous_ = nullptr;
    QSpinBox* generations_ = nullptr;
    QLabel* gensLabel_ = nullptr;
    QLabel* name_ = nullptr;
};

// Kind 7: the find button, two arrows and the individual's name.
class WHLOptIndNoGen : public WHLOptInd {
public:
    WHLOptIndNoGen(std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
};

// Kinds 3 and 6: a match mode (or text/code) and a text.
class WHLOptString : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptString(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    WSelectionButton* Mode() const { return mode_; }
    QLineEdit* Edit() const { return edit_; }

private:
    WSelectionButton* mode_;
    QLineEdit* edit_;
};

// Kind 4: "=", "BEF", "ABT", "AFT" and a date.
class WHLOptDate : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptDate(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    QToolButton* CalendarButton() const { return calendar_; }
    WSelectionButton* Qualifier() const { return qualifier_; }
    WDateButtons* Date() const { return date_; }

private:
    void OpenDialog();

    QToolButton* calendar_;
    WSelectionButton* qualifier_;
    WDateButtons* date_;
};

// Kind 5: an operator and a number.
class WHLOptInt : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptInt(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    WSelectionButton* Operator() const { return operator_; }
    QSpinBox* Number() const { return number_; }

private:
    WSelectionButton* operator_;
    QSpinBox* number_;
};

// Kind 8: "Age Limit" and a number of years.
class WHLOptAgeLimit : public WHLABSOption {
    Q_OBJECT
public:
    WHLOptAgeLimit(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent);
    void SetValues(const WHLOptionValues& values) override;
    WHLOptionValues Values() const override;
    QSpinBox* Years() const { return years_; }

private:
    QSpinBox* years_;
};

} // namespace kinloom
