#include "ui/parameter_file_dialogs.h"

namespace {

const QString kFileFilter = QStringLiteral("Parameter files (*.txt)");

}  // namespace

QString AskParameterFileToSave(QWidget* parent, const QString& title,
                               QFileDialog::Options options) {
    return QFileDialog::getSaveFileName(parent, title, QString(), kFileFilter, nullptr, options);
}

QString AskParameterFileToLoad(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QString(), kFileFilter);
}
