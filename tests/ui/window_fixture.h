#pragma once

#include "sim/demo_controller.h"
#include "support/scoped_locale.h"
#include "support/script_port.h"
#include "ui/controller_picture.h"
#include "ui/main_window.h"
#include "ui/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

// The real main window on the offscreen platform, with a serial port driven by the test.
class Window : public ::testing::Test {
protected:
    Window() {
        serial_.names = {{"1", "ttyS0 (1)"}, {"3", "ttyUSB0 - FT232R (3)"}, {"4", "ttyUSB1 (4)"}};
        window_ = std::make_unique<frmConfigurator>(serial_);
        window_->SetKeyErrorReporter([this](const QString& title, const QString& text) {
            keyErrors_.append(title + " | " + text);
        });
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    ~Window() override {
        if (window_ && window_->MessageDialog() != nullptr) {
            window_->MessageDialog()->close();
        }
    }

    const FieldWidgets& W() const { return window_->Fields(); }
    QLineEdit* Box(int i) const { return W().Parameter[i]; }

    // Opens the built-in demo controller and waits until every parameter has been read.
    bool ConnectDemo() {
        window_->Action("mnuDemo")->trigger();
        return QTest::qWaitFor([this] { return AllRead(); }, 20000);
    }
    bool AllRead() const { return EveryRowRead(Rows()); }
    const ParamTable& Rows() const { return window_->Model().Rows(); }
    // Focuses box index and types text over what it shows.
    void TypeInto(int index, const char* text) {
        QLineEdit* box = Box(index);
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    Qx57Model& Model() const { return window_->Demo().Model(); }
    bool Editable(int i) const { return Box(i)->isEnabled() && !Box(i)->isReadOnly(); }

    ScopedLocale locale_{ScopedLocale::English()};
    ScriptPort serial_;
    std::unique_ptr<frmConfigurator> window_;
    QStringList keyErrors_;
};

// Pixels of a distance in twips, and a tolerance of one pixel for rounding.
inline int Px(double twips) {
    return TwipsToPixelsX(twips);
}
