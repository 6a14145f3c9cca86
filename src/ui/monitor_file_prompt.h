#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QTextStream;
class QWidget;

// Where the link monitor asks for a file to save to: title and filter in, the chosen name out,
// empty when cancelled. Tests answer it without a dialog.
using MonitorFilePrompt = std::function<QString(const QString& title, const QString& filter)>;

// Tells that a file of the link monitor could not be written, and why.
void ReportSaveFailure(QWidget* parent, const QString& name, const QString& reason);

// Writes a file of the link monitor whole or not at all, and tells when that failed.
void SaveMonitorFile(QWidget* parent, const QString& name, const QByteArray& bytes);
// The same for a text file, written to out.
void SaveMonitorFile(QWidget* parent, const QString& name,
                     const std::function<void(QTextStream& out)>& write);
