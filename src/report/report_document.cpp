#include "report/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <vector>

namespace {

constexpr double kFontPoints = 9;
constexpr int kPdfDpi = 300;
constexpr double kMarginMm = 20;
constexpr double kNumberGapPoints = 5;
constexpr double kPointsPerInch = 72;

// Lays the document out on device's pages, A4 with 2 cm around the text, in the device's own
// pixels; a table row that does not fit moves to the next page whole. Returns the size of the
// text on a page.
QSizeF LayOutPages(QTextDocument& document, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    return page;
}

int PageOf(const QTextDocument& document, const QTextBlock& block, qreal pageHeight) {
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    return static_cast<int>(box.top() / pageHeight);
}

bool InTable(const QTextBlock& block) {
    return QTextCursor(block).currentTable() != nullptr;
}

// A table's header row is repeated on each page; what it heads is its first row below.
bool InHeaderRow(const QTextBlock& block) {
    const QTextCursor cursor(block);
    const QTextTable* table = cursor.currentTable();
    return table != nullptr && table->cellAt(cursor).row() < table->format().headerRowCount();
}

bool Empty(const QTextBlock& block) {
    return block.text().trimmed().isEmpty();
}

// The lines a heading must not be parted from: the first that follows it, and where that is a
// note right above a table, the table's first row as well.
std::vector<QTextBlock> HeadedBlocks(const QTextBlock& heading) {
    std::vector<QTextBlock> headed;
    QTextBlock block = heading.next();
    while (block.isValid() && (Empty(block) || InHeaderRow(block))) {
        block = block.next();
    }
    if (!block.isValid() || block.blockFormat().headingLevel() > 0) {
        return headed;
    }
    headed.push_back(block);
    if (!InTable(block) && block.next().isValid() && InTable(block.next())) {
        QTextBlock row = block.next();
        while (row.isValid() && (Empty(row) || InHeaderRow(row))) {
            row = row.next();
        }
        if (row.isValid()) {
            headed.push_back(row);
        }
    }
    return headed;
}

// A heading is never left alone at the foot of a page: where what it heads starts on the next
// page, the heading starts that page too. Each move only pushes what follows further down, so
// one pass from the top settles every heading.
void KeepHeadingsWithWhatTheyHead(QTextDocument& document, qreal pageHeight) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) {
            continue;
        }
        const int page = PageOf(document, block, pageHeight);
        // A heading at the top of its page already gains nothing from a new page.
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        if (box.top() - page * pageHeight < box.height()) {
            continue;
        }
        for (const QTextBlock& headed : HeadedBlocks(block)) {
            if (PageOf(document, headed, pageHeight) != page) {
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(format);
                break;
            }
        }
    }
}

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
    const QSizeF page = LayOutPages(document, device);
    KeepHeadingsWithWhatTheyHead(document, page.height());

    QPainter painter(&device);
    const QFont numberFont(document.defaultFont(), &device);
    const QPageRanges ranges = device.pageRanges();
    bool first = true;
    for (int number = 1; number <= document.pageCount(); ++number) {
        if (!ranges.isEmpty() && !ranges.contains(number)) {
            continue;
        }
        if (!first && !device.newPage()) {
            return;
        }
        first = false;
        const QRectF view(0, (number - 1) * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black on white, whatever the desktop's palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // The page's number in the margin below the text, at its right edge.
        painter.setFont(numberFont);
        const QString text = QString::number(number);
        const QFontMetricsF metrics(numberFont, &device);
        painter.drawText(QPointF(page.width() - metrics.horizontalAdvance(text),
                                 page.height() + metrics.ascent() +
                                     kNumberGapPoints * device.logicalDpiY() / kPointsPerInch),
                         text);
    }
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
        writer.setTitle(
            QCoreApplication::translate("SetupReport", "Setup report %1").arg(report.serial));
        writer.setCreator(report.program);
        PrintReport(*document, writer);
    }
    return file.commit();
}
