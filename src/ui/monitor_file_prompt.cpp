#include "ui/monitor_file_prompt.h"

#include <QMessageBox>
#include <QSaveFile>
#include <QTextStream>

void ReportSaveFailure(QWidget* parent, const QString& name, const QString& reason) {
    QMessageBox::warning(parent, QStringLiteral("link monitor"),
                         QStringLiteral("%1 could not be saved: %2").arg(name, reason));
}

void SaveMonitorFile(QWidget* parent, const QString& name, QIODevice::OpenMode mode,
                     const std::function<void(QTextStream& out)>& write) {
    QSaveFile file(name);
    if (!file.open(mode)) {
        ReportSaveFailure(parent, name, file.errorString());
        return;
    }
    QTextStream out(&file);
    write(out);
    out.flush();
    if (!file.commit()) {
        ReportSaveFailure(parent, name, file.errorString());
    }
}
