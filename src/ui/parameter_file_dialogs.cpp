#include "ui/parameter_file_dialogs.h"

#include <QCoreApplication>

namespace {

QString FileFilter() {
    return QCoreApplication::translate("ParameterFile", "Parameter files (*.txt)");
}

}  // namespace

QString AskParameterFileToSave(QWidget* parent, const QString& title,
                               QFileDialog::Options options) {
    // A name given without an extension gets ".txt", and the question before replacing a file
    // is asked about that name.
    QFileDialog dialog(parent, title, QString(), FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString AskParameterFileToLoad(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QString(), FileFilter());
}
