#pragma once
// Printing and saving a report. PDF is drawn by the page engine onto a PDF
// writer (vector drawing with real, searchable text); JPEG, BMP and SVG are
// drawn one page per file ("tree.jpg" for a one-page report, "tree-1.jpg",
// "tree-2.jpg", ... for more); HTML and RTF are documents written from the
// band stream.
#include <functional>

#include <QString>
#include <QStringList>

#include "reportlogic/PrintDialogModel.h"
#include "reportlogic/ReportBand.h"

class QPrinter;

namespace kinloom {

struct WExportResult {
    bool Ok = false;
    QString Error;        // the user's message when not Ok
    QStringList Files;    // what was written, first page first
    int Pages = 0;        // pages drawn (0 for the document formats)
};

// progress: called after each page; returning false stops the export.
WExportResult ExportReport(WReportSource& source, WExportFormat format, const QString& path,
                           const std::function<bool(int page)>& progress = {});

// Draws the report on a printer (a real one, or a preview's). The page layout
// the user chose in the printer dialog is kept when keepLayout is set.
bool PrintReport(WReportSource& source, QPrinter& printer, bool keepLayout, QString& error);

}  // namespace kinloom
