#pragma once
// The Pedigree tab: the active individual and four generations of ancestors
// in 31 person boxes joined by bracket lines, the spouse of the marriage shown,
// and a side pane listing the siblings and the children of that marriage. The
// boxes, the lines and the lists come from WPedigreeChart and LayOutPedigree.
#include <array>

#include "viewlogic/PedigreeChart.h"
#include "views/ViewPage.h"

class QLabel;
class QListWidget;
class QSplitter;
class QToolButton;

namespace kinloom {

class TIndInfoPanel;
class TPedigreeArea;

class TPedigreeTab : public TViewPage {
    Q_OBJECT
public:
    explicit TPedigreeTab(WViewHost& host, QWidget* parent = nullptr);

    void Rebuild() override;
    void Redisplay() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;

    const WPedigreeChart& Chart() const { return chart_; }
    TIndInfoPanel* AncestorBox(int k) const;   // 1..31
    TIndInfoPanel* SpouseBox() const { return spouse_; }
    QToolButton* PlusButton(int k) const;      // 16..31
    QToolButton* SpouseButton() const { return spouseButton_; }
    QListWidget* Siblings() const { return siblings_; }
    QListWidget* Children() const { return children_; }
    QString SiblingsCaption() const;
    QString ChildrenCaption() const;
    QWidget* ChartArea() const;
    QWidget* SidePane() const { return pane_; }
    // The pane button: hides or shows the side pane.
    void ToggleSidePane();
    int FontSize() const { return fontSize_; }

private:
    void Fill();
    void FillList(QListWidget& list, const std::vector<int>& people);
    void LayOut();
    friend class TPedigreeArea;

    WPedigreeChart chart_;
    TPedigreeArea* area_;
    std::array<TIndInfoPanel*, WPedigreeChart::kBoxCount + 1> boxes_{};
    std::array<QToolButton*, 16> plus_{};
    TIndInfoPanel* spouse_;
    QToolButton* spouseButton_;
    QLabel* spouseMarker_;
    QToolButton* hidePane_;
    QToolButton* showPane_;
    QSplitter* split_;
    QWidget* pane_;
    QLabel* siblingsCaption_;
    QLabel* childrenCaption_;
    QListWidget* siblings_;
    QListWidget* children_;
    int fontSize_ = 8;
    bool paneSized_ = false;
};

} // namespace kinloom
