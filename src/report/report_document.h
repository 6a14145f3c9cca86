#pragma once

#include "report/setup_report.h"

#include <QLocale>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The report laid out on A4 pages, for a PDF file or a printer. Needs a QGuiApplication, as
// all text layout does.
std::unique_ptr<QTextDocument> ReportDocument(const SetupReport& report, const ParamTable& params,
                                              const QLocale& locale = QLocale());

// Prints the document on device's pages (a printer, or a PDF writer): A4 with 2 cm around the
// text and the page's number below it. A table row is never split over two pages, and a
// heading never stays alone at a page's foot. The document keeps the device's layout
// afterwards: it must not be laid out again once device is gone.
void PrintReport(QTextDocument& document, QPagedPaintDevice& device);

// Writes the report as a PDF file; false when the file cannot be written, and a file that was
// there before stays as it was.
bool SaveReportPdf(const QString& path, const SetupReport& report, const ParamTable& params,
                   const QLocale& locale = QLocale());
