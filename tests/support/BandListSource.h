#pragma once
// A report made of bands given in advance, for the tests of the pager, the
// exporters and the page engine. Header-only: the desktop tests use it too.
#include <string>
#include <utility>
#include <vector>

#include "reportlogic/ReportBand.h"

namespace kinloom::test {

class BandListSource : public WReportSource {
public:
    BandListSource(std::string title, std::string fileName, std::vector<WReportBand> bands)
        : title_(std::move(title)), fileName_(std::move(fileName)), bands_(std::move(bands)) {}
    std::string Title() const override { return title_; }
    std::string FileName() const override { return fileName_; }
    void Restart() override { next_ = 0; ++restarts_; }
    bool Next(WReportBand& band) override
    {
        if (next_ >= bands_.size()) return false;
        band = bands_[next_++];
        return true;
    }
    int Restarts() const { return restarts_; }

private:
    std::string title_;
    std::string fileName_;
    std::vector<WReportBand> bands_;
    std::size_t next_ = 0;
    int restarts_ = 0;
};

// A band with one cell per text, placed from x = 0 every `step` units.
inline WReportBand TextBand(WReportBandKind kind, std::vector<std::string> texts, double height = 15, double step = 120)
{
    WReportBand band;
    band.Kind = kind;
    band.Height = height;
    double x = 0;
    for (std::string& text : texts) {
        WReportCell cell;
        cell.X = x;
        cell.Width = step - 4;
        cell.Text = std::move(text);
        band.Cells.push_back(std::move(cell));
        x += step;
    }
    return band;
}

// A report that makes its rows as they are asked for: rows bands of one
// line each ("Row 1", "Row 2", ...) under a group header and column heads.
class GeneratedRowsSource : public WReportSource {
public:
    explicit GeneratedRowsSource(int rows, std::string fileName = "big.ged") : rows_(rows), fileName_(std::move(fileName)) {}
    std::string Title() const override { return "Generated"; }
    std::string FileName() const override { return fileName_; }
    void Restart() override { next_ = 0; }
    bool Next(WReportBand& band) override
    {
        if (next_ == 0) band = TextBand(WReportBandKind::GroupHeader, {"Rows"}, 20);
        else if (next_ == 1) band = TextBand(WReportBandKind::ColumnHeads, {"Number", "Name"});
        else if (next_ - 1 <= rows_) {
            band = TextBand(WReportBandKind::Detail, {std::to_string(next_ - 1), "Row " + std::to_string(next_ - 1)});
            band.Grey = (next_ - 1) % 2 == 1;
        } else return false;
        ++next_;
        return true;
    }

private:
    int rows_;
    std::string fileName_;
    int next_ = 0;
};

}  // namespace kinloom::test
