#pragma once

#include <QFileDialog>
#include <QString>

// The file dialogs that name a parameter file; each returns an empty name when cancelled.
QString AskParameterFileToSave(QWidget* parent, const QString& title,
                               QFileDialog::Options options = {});
QString AskParameterFileToLoad(QWidget* parent, const QString& title);
