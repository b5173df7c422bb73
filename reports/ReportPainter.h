#pragma once
// TReportPainter, the band-report page engine: it takes a report's band
// stream through the pager, draws each page (the first page's header with the
// title over a double rule, the bands, the footer with a rule, "Printed by
// Kinloom", the page number, the date and the file) on a page target, and
// forgets the page before the next one is made, so memory does not grow with
// the page count.
//
// A page target hands out a painter per page whose coordinates are report
// units (1/96 inch) with the origin at the top-left margin corner; the
// targets here are a printer or PDF writer (one device, many pages) and
// per-page files (images, SVG drawings).
#include <functional>

#include <QString>
#include <QStringList>

#include "reportlogic/ReportBand.h"
#include "reportlogic/ReportPager.h"

class QPainter;
class QPagedPaintDevice;

namespace kinloom {

class WPageTarget {
public:
    virtual ~WPageTarget() = default;
    // Starts page number (1-based): a painter in report units, or null when
    // the page cannot be made (Error() says why).
    virtual QPainter* BeginPage(int number) = 0;
    // Finishes the page begun last; false when it could not be written.
    virtual bool EndPage() = 0;
    // Called once after the last page; false when the output failed.
    virtual bool Finish() { return true; }
    QString Error() const { return error_; }

protected:
    QString error_;
};

// A printer or a PDF writer: US Letter, portrait, half-inch margins are set
// on the device; another page size chosen in the printer dialog gets the
// report scaled to fit its printable area.
class WPagedDeviceTarget : public WPageTarget {
public:
    explicit WPagedDeviceTarget(QPagedPaintDevice& device, bool setLetterLayout = true);
    ~WPagedDeviceTarget() override;
    QPainter* BeginPage(int number) override;
    bool EndPage() override { return true; }
    bool Finish() override;

private:
    QPagedPaintDevice& device_;
    QPainter* painter_ = nullptr;
};

class TReportPainter {
public:
    static constexpr double HeaderHeight = 44;   // title and double rule, first page only
    static constexpr double FooterHeight = 38;   // rule and two lines, every page
    static constexpr double BodyBottom = kReportHeight - FooterHeight;

    explicit TReportPainter(WReportSource& source);

    // Lays out and draws the whole report from its first band. False when a
    // page could not be made or written (target.Error()). progress, when set,
    // is called after each page and may return false to stop.
    bool Run(WPageTarget& target, const std::function<bool(int page)>& progress = {});
    int PageCount() const { return pageCount_; }

    // Draws one laid-out page with its frame.
    void DrawPage(QPainter& painter, const WReportPage& page) const;

private:
    WReportSource& source_;
    QString title_;
    QString fileText_;
    int pageCount_ = 0;
};

}  // namespace kinloom
