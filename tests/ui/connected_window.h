#pragma once

#include "window_fixture.h"

#include <vector>

// The writes the controller received for one address.
inline std::vector<quint16> WordsWrittenTo(const Qx57Model& model, quint16 address) {
    std::vector<quint16> words;
    for (const WordWrite& write : model.Writes()) {
        if (write.address == address) {
            words.push_back(write.word);
        }
    }
    return words;
}

inline constexpr quint16 kGainP = 0x0030;  // row 4, limits 0..1000, holds 100 (1024)

// The window connected to the demo controller, on the "Motor control" page, with the writes
// the controller took so far forgotten: where the tests of what reaches the controller start.
class ConnectedWindow : public Window {
protected:
    void SetUp() override {
        ASSERT_TRUE(ConnectDemo());
        window_->TabStrip()->setCurrentIndex(2);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Model().ClearWrites();
    }
    frmMessagebox* Dialog() const { return window_->MessageDialog(); }
    bool DialogShown() const { return Dialog() != nullptr && Dialog()->isVisible(); }
    void PressOk() {
        ASSERT_TRUE(DialogShown());
        QTest::mouseClick(Dialog()->btnOK(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window_->isEnabled(); }));
    }
    // Lets the cycle go round every row once more.
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(); }, 5000));
    }
};
