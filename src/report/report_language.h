#pragma once

#include <QTranslator>

// The program's German texts, installed for as long as this lives. velto-cli writes its report
// in German this way, while everything else it prints stays English for the scripts that read
// it.
class GermanTexts final {
public:
    GermanTexts();
    ~GermanTexts();
    GermanTexts(const GermanTexts&) = delete;
    GermanTexts& operator=(const GermanTexts&) = delete;

    // Whether the German catalogue was found in the program.
    bool Installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};
