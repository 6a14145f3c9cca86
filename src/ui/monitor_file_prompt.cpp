/*
 * Saves link-monitor files through SaveWholeFile, which returns a reason on failure; that reason
 * is then shown in a "link monitor" warning. The text overload collects its output in memory and
 * passes it on as bytes.
 */
#include "ui/monitor_file_prompt.h"

#include "files/whole_file_save.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTextStream>

void ReportSaveFailure(QWidget* parent, const QString& name, const QString& reason) {
    QMessageBox::warning(
        parent, QCoreApplication::translate("LinkMonitor", "link monitor"),
        QCoreApplication::translate("LinkMonitor", "%1 could not be saved: %2").arg(name, reason));
}

void SaveMonitorFile(QWidget* parent, const QString& name, const QByteArray& bytes) {
    if (const std::optional<QString> failure = SaveWholeFile(name, bytes)) {
        ReportSaveFailure(parent, name, *failure);
    }
}

void SaveMonitorFile(QWidget* parent, const QString& name,
                     const std::function<void(QTextStream& out)>& write) {
    QByteArray bytes;
    QTextStream out(&bytes);
    write(out);
    // Text still held in the stream's buffer would otherwise be missing from bytes.
    out.flush();
    SaveMonitorFile(parent, name, bytes);
}
