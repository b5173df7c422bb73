/*
 * Sends a report to a file or a printer. HTML and RTF are written straight to a stream, while PDF,
 * images, SVG and printing run the page engine against a target that supplies a painter for each
 * page. For images and SVG that target opens a fresh numbered file per page, and a single page is
 * finally renamed to the path asked for. Failures come back as message text beside a false result,
 * not as exceptions.
 */
#include "reports/ReportExport.h"

#include <ctime>
#include <fstream>
#include <memory>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include "app/QtText.h"
#include "reportlogic/HtmlExport.h"
#include "reportlogic/RtfExport.h"
#include "reports/ReportPainter.h"

namespace kinloom {

namespace {

// At 150 dots per inch the 8.5 by 11 inch page becomes an image of 1275 by 1650 pixels.
constexpr int kImageDpi = 150;
constexpr double kPageWidthInches = 8.5;
constexpr double kPageHeightInches = 11.0;
constexpr double kMarginInches = 0.5;

QString CannotWrite(const QString& path)
{
    return QStringLiteral("The file \"%1\" could not be written.").arg(path);
}

// One file per page: an image (JPEG, BMP) or an SVG drawing.
class WPageFileTarget : public WPageTarget {
public:
    WPageFileTarget(WExportFormat format, QString path, QString title)
        : format_(format), path_(std::move(path)), title_(std::move(title)) {}

    // Gives every page the same coordinates, 96 units to the inch with the origin inside the
    // margin, whichever format is drawn. Returns null, with error_ set, when the page cannot be
    // started.
    QPainter* BeginPage(int number) override
    {
        number_ = number;
        // The number is always added, since it is not yet known whether more pages follow; Finish
        // takes it off again for a lone page.
        current_ = FromPath(NumberedPageFile(ToPath(path_), number));
        painter_ = std::make_unique<QPainter>();
        if (format_ == WExportFormat::SVG) {
            svg_ = std::make_unique<QSvgGenerator>();
            const QSize size(qRound(kPageWidthInches * 96), qRound(kPageHeightInches * 96));
            svg_->setFileName(current_);
            svg_->setSize(size);
            svg_->setViewBox(QRect(QPoint(0, 0), size));
            svg_->setResolution(96);
            svg_->setTitle(title_);
            svg_->setDescription(QStringLiteral("Page %1").arg(number));
            if (!painter_->begin(svg_.get())) return Failed();
            painter_->translate(kMarginInches * 96, kMarginInches * 96);
        } else {
            image_ = QImage(qRound(kPageWidthInches * kImageDpi), qRound(kPageHeightInches * kImageDpi), QImage::Format_RGB32);
            if (image_.isNull()) return Failed();
            image_.setDotsPerMeterX(qRound(kImageDpi / 0.0254));
            image_.setDotsPerMeterY(qRound(kImageDpi / 0.0254));
            image_.fill(Qt::white);
            if (!painter_->begin(&image_)) return Failed();
            // The translation comes before the scaling, so it is in image pixels: 75 for the half
            // inch. The scale of 150/96 = 1.5625 then maps the 96 units onto 150 pixels.
            painter_->translate(kMarginInches * kImageDpi, kMarginInches * kImageDpi);
            painter_->scale(kImageDpi / 96.0, kImageDpi / 96.0);
        }
        return painter_.get();
    }

    bool EndPage() override
    {
        // The painter must be ended and released before its device is: the SVG generator is
        // destroyed, and the image saved and dropped, only afterwards.
        const bool ended = painter_->end();
        painter_.reset();
        bool written = ended;
        if (format_ == WExportFormat::SVG) {
            svg_.reset();
            written = ended && QFile::exists(current_);
        } else {
            written = ended && image_.save(current_, format_ == WExportFormat::JPEG ? "JPG" : "BMP", 90);
            image_ = QImage();  // the page is forgotten
        }
        if (!written) {
            error_ = CannotWrite(current_);
            return false;
        }
        files_ << current_;
        return true;
    }

    bool Finish() override
    {
        // A report of one page keeps the name the user chose.
        if (files_.size() == 1) {
            // QFile::rename does not replace an existing file, so an old one of that name is
            // removed first. If the rename fails, the page stays under its numbered name and
            // files_ still says so.
            if (QFile::exists(path_)) QFile::remove(path_);
            if (!QFile::rename(files_.front(), path_)) {
                error_ = CannotWrite(path_);
                return false;
            }
            files_.front() = path_;
        }
        return true;
    }

    const QStringList& Files() const { return files_; }

private:
    QPainter* Failed()
    {
        error_ = CannotWrite(current_);
        painter_.reset();
        return nullptr;
    }

    WExportFormat format_;
    QString path_;
    QString title_;
    QString current_;
    int number_ = 0;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QSvgGenerator> svg_;
    QImage image_;
    QStringList files_;
};

std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ReportFooterDate(local);
}

WExportResult WriteDocument(WReportSource& source, WExportFormat format, const QString& path)
{
    WExportResult result;
    std::ofstream out(ToPath(path), std::ios::binary | std::ios::trunc);
    if (!out) {
        result.Error = CannotWrite(path);
        return result;
    }
    if (format == WExportFormat::HTML) WriteHtmlReport(source, out, NowText());
    else WriteRtfReport(source, out, NowText());
    // Closing flushes the buffered rest, so a full disk may show only here; the stream is tested
    // after it, not before.
    out.close();
    if (!out) {
        result.Error = CannotWrite(path);
        return result;
    }
    result.Ok = true;
    result.Files << path;
    return result;
}

}  // namespace

WExportResult ExportReport(WReportSource& source, WExportFormat format, const QString& path,
                           const std::function<bool(int page)>& progress)
{
    WExportResult result;
    // The progress callback reaches only the page-drawing formats; the two document formats run
    // through without it and leave Pages at 0.
    switch (format) {
    case WExportFormat::HTML:
    case WExportFormat::RTF:
        return WriteDocument(source, format, path);
    case WExportFormat::PDF: {
        QPdfWriter writer(path);
        // Set before the target and engine use the writer, because the page's size in device units
        // follows from the resolution.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Kinloom"));
        writer.setTitle(FromCoreText(source.Title()));
        WPagedDeviceTarget target(writer);
        TReportPainter engine(source);
        result.Ok = engine.Run(target, progress);
        result.Pages = engine.PageCount();
        if (!result.Ok) result.Error = CannotWrite(path);
        else result.Files << path;
        return result;
    }
    case WExportFormat::JPEG:
    case WExportFormat::BMP:
    case WExportFormat::SVG: {
        WPageFileTarget target(format, path, FromCoreText(source.Title()));
        TReportPainter engine(source);
        result.Ok = engine.Run(target, progress);
        result.Pages = engine.PageCount();
        // Filled on failure as well: if page 3 cannot be written, pages 1 and 2 are still listed.
        result.Files = target.Files();
        if (!result.Ok) result.Error = target.Error();
        return result;
    }
    case WExportFormat::None:
        break;
    }
    result.Error = QStringLiteral("Reports can be saved as PDF, HTML, RTF, JPEG, BMP or SVG files.");
    return result;
}

bool PrintReport(WReportSource& source, QPrinter& printer, bool keepLayout, QString& error)
{
    // The target's flag has the opposite sense of keepLayout, hence the negation.
    WPagedDeviceTarget target(printer, !keepLayout);
    TReportPainter engine(source);
    if (engine.Run(target)) return true;
    // The target's own message is preferred; the general one covers a run that failed without
    // leaving any text.
    error = target.Error().isEmpty() ? QStringLiteral("The report could not be printed.") : target.Error();
    return false;
}

}  // namespace kinloom
