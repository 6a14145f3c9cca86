#include "report/report_document.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr double kFontPoints = 9;
constexpr int kPdfDpi = 300;

}  // namespace

std::unique_ptr<QTextDocument> ReportDocument(const SetupReport& report, const ParamTable& params,
                                              const QLocale& locale) {
    auto document = std::make_unique<QTextDocument>();
    // Liberation Sans comes with the program for the window's fonts; its widths are Arial's.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(kFontPoints);
    document->setDefaultFont(font);
    if (!report.trend.isNull()) {
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("velto:trend")),
                              report.trend);
    }
    document->setHtml(ReportHtml(report, params, locale));
    return document;
}

void PrintReport(QTextDocument& document, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    // print() keeps 2 cm around the text by itself (a printer's own margins lie within them),
    // lays the text out on the device's pages, moves a table row that does not fit to the next
    // page whole, and numbers the pages.
    device.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    document.print(&device);
}

bool SaveReportPdf(const QString& path, const SetupReport& report, const ParamTable& params,
                   const QLocale& locale) {
    const std::unique_ptr<QTextDocument> document = ReportDocument(report, params, locale);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setTitle(QStringLiteral("Setup report ") + report.serial);
        writer.setCreator(report.program);
        PrintReport(*document, writer);
    }
    return file.commit();
}
