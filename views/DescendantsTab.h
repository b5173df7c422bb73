#pragma once
// The Descendants tab: the active individual and their descendants, one row
// per person and marriage, indented by generation (WDesIterator and
// DescendantNamePieces), with the columns of the "DesList" column set beside
// the names.
#include <memory>

#include "analysis/DesIterator.h"
#include "views/ViewPage.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTableView;

namespace kinloom {

class TDescendantModel;
class WListColumns;

class TDescendantsTab : public TViewPage {
    Q_OBJECT
public:
    // columns: the window's "DesList" set, not owned; it outlives the tab.
    TDescendantsTab(WViewHost& host, WListColumns* columns, QWidget* parent = nullptr);
    ~TDescendantsTab() override;

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void Redisplay() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;
    void SaveSettings() override;

    const WDesIterator* Chart() const { return chart_.get(); }
    QTableView* Table() const { return table_; }
    QSpinBox* GenerationBox() const { return generations_; }
    QSpinBox* IndentBox() const { return indent_; }
    QCheckBox* RepeatBox() const { return repeat_; }
    QCheckBox* GridBox() const { return grid_; }
    QString GenerationCaption() const;
    QString TitleText() const;
    // The name column's text of a row (0-based), pieces joined.
    QString NameText(int row) const;
    // Double-click on a row (0-based).
    void ActivateRow(int row);

    // The "Columns" button: the list-columns dialog over the "DesList" set.
    void ShowColumnsDialog();

private:
    void ApplyColumnWidths();

    std::unique_ptr<WDesIterator> chart_;
    WListColumns* columns_;
    TDescendantModel* model_;
    QTableView* table_;
    QCheckBox* grid_;
    QCheckBox* repeat_;
    QSpinBox* indent_;
    QSpinBox* generations_;
    QLabel* generationCaption_;
    bool widened_ = false;
};

} // namespace kinloom
