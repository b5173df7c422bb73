#pragma once
// The condition editors: a strip with "Add", "Delete" and "Apply" over a
// scrolling column of condition rows joined by connector rows. WHLGuiColMan
// is the highlighting panel of the side panel, WHLGuiSearchMan the condition
// editor of the file search; they differ only in the kinds they offer. All
// state and rules are WConditionEditorModel's; this class draws it.
//
// Changed() is the model's OnChange (the owner takes the combination over,
// CombinationText()); ApplyStateChanged() its OnApply. An editor needs no
// owner: without a context its individual panels name nobody and Quick Find
// is not offered.
#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "highlight/ConditionEditorModel.h"
#include "highlight/ui/HLOptions.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kinloom {

class WHLGuiBool;
class WHLGuiCond;

class WHLGuiMan : public QWidget {
    Q_OBJECT
public:
    WHLGuiMan(std::vector<int> offeredKinds, QWidget* parent = nullptr);
    ~WHLGuiMan() override;

    // HLStrings: the combination built so far; empty while a row shows
    // "Select a Condition".
    QString HLStrings() const;
    QString CombinationText() const { return HLStrings(); }
    // Replaces the rows with the combination's conditions and options; a text
    // of more than ten conditions is ignored.
    void SetHLStrings(const QString& text);

    void AddRow(bool focus);
    void DeleteLastRow();
    void Apply();
    // The collection the individual panels name and step through (none for
    // no file), and how they open Quick Find.
    void SetContext(const WABSCollection* collection, std::function<int(int preset)> pickIndividual = {});
    void SetBusy(bool busy);
    void SetManualApply(bool manual);
    int GetRowCount() const { return model_.GetRowCount(); }
    bool IsApplyPending() const { return model_.IsApplyPending(); }

    // How messages ("Too many conditions.  Max = 10") reach the user; a
    // message box unless replaced.
    void SetMessageHandler(std::function<void(const QString&)> handler) { message_ = std::move(handler); }

    WConditionEditorModel& Model() { return model_; }
    const WConditionEditorModel& Model() const { return model_; }
    // For tests and the screenshots.
    QToolButton* AddButton() const { return add_; }
    QToolButton* DeleteButton() const { return delete_; }
    QToolButton* ApplyButton() const { return apply_; }
    WHLGuiCond* Row(int row) const;
    WHLGuiBool* Connector(int k) const;

signals:
    void Changed();
    void ApplyStateChanged();

private:
    void Rebuild();
    void UpdateButtons();
    int RowHeight() const;
    int ConnectorHeight() const;

    WConditionEditorModel model_;
    WHLEditorContext context_;
    std::function<void(const QString&)> message_;
    QToolButton* add_;
    QToolButton* delete_;
    QToolButton* apply_;
    QScrollArea* scroll_;
    QWidget* column_ = nullptr;
    std::vector<WHLGuiCond*> rows_;
    std::vector<WHLGuiBool*> connectors_;  // connectors_[k - 1] = connector k
};

// The highlighting panel: 112 kinds.
class WHLGuiColMan : public WHLGuiMan {
    Q_OBJECT
public:
    explicit WHLGuiColMan(QWidget* parent = nullptr);
};

// The file search's condition editor: 89 kinds, none that needs an individual.
class WHLGuiSearchMan : public WHLGuiMan {
    Q_OBJECT
public:
    explicit WHLGuiSearchMan(QWidget* parent = nullptr);
};

} // namespace kinloom
