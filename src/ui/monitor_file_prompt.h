#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Where the link monitor asks for a file to save to: title and filter in, the chosen name out,
// empty when cancelled. Tests answer it without a dialog.
using MonitorFilePrompt = std::function<QString(const QString& title, const QString& filter)>;

// Tells that a file of the link monitor could not be written, and why.
inline void ReportSaveFailure(QWidget* parent, const QString& name, const QString& reason) {
    QMessageBox::warning(parent, QStringLiteral("link monitor"),
                         QStringLiteral("%1 could not be saved: %2").arg(name, reason));
}
