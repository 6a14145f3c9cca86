/*
 * Loads the German catalogue from the :/i18n resources, installs it for the object's lifetime and
 * removes it when destroyed.
 */
#include "report/report_language.h"

#include <QCoreApplication>

GermanTexts::GermanTexts() {
    installed_ = translator_.load(QStringLiteral("velto_de"), QStringLiteral(":/i18n")) &&
                 QCoreApplication::installTranslator(&translator_);
}

GermanTexts::~GermanTexts() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}
