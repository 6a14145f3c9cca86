// The looks of a value box stay readable and apart under a light and a dark theme.

#include "ui/field_styles.h"
#include "window_fixture.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

QPalette Light() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark Fusion palette as themes and users set it: the main roles dark, the rest (Midlight,
// Shadow) left as Fusion has them.
QPalette DarkOverLight() {
    QPalette p = Light();
    const QColor window(53, 53, 53);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

// Every role derived from one dark button colour, as QPalette does it.
QPalette DarkThroughout() {
    return QPalette(QColor(53, 53, 53), QColor(35, 35, 35));
}

constexpr BoxLook kLooks[] = {BoxLook::Editable, BoxLook::ReadOnly, BoxLook::Waiting,
                              BoxLook::WaitingLocked, BoxLook::Fixed};

TEST(FieldStyles, ContrastRatioMatchesWcagsReferenceValues) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::red, Qt::white), 4.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST(FieldStyles, EveryLookIsReadableAndTheLooksStayApartUnderEveryPalette) {
    const std::pair<const char*, QPalette> palettes[] = {
        {"light", Light()}, {"dark over light", DarkOverLight()}, {"dark", DarkThroughout()}};
    for (const auto& [name, palette] : palettes) {
        for (const BoxLook look : kLooks) {
            const BoxColours c = ColoursOf(look, palette);
            EXPECT_GE(ContrastRatio(c.text, c.background), 4.5)
                << name << ", look " << static_cast<int>(look) << ": "
                << c.text.name().toStdString() << " on " << c.background.name().toStdString();
        }
        const BoxColours editable = ColoursOf(BoxLook::Editable, palette);
        const BoxColours readOnly = ColoursOf(BoxLook::ReadOnly, palette);
        EXPECT_GE(ContrastRatio(editable.background, readOnly.background), 1.15) << name;
        // A change that waits is red, in an editable and in a locked box alike.
        for (const BoxLook waiting : {BoxLook::Waiting, BoxLook::WaitingLocked}) {
            const QColor red = ColoursOf(waiting, palette).text;
            EXPECT_EQ(red.hslHue(), 0) << name;
            EXPECT_GT(red.hslSaturation(), 128) << name;
        }
    }
}

TEST(FieldStyles, AReadableColourIsKeptAsItIs) {
    EXPECT_EQ(ColoursOf(BoxLook::Editable, Light()).text, QColor(Qt::black));
    EXPECT_EQ(ColoursOf(BoxLook::Fixed, Light()).text, QColor(Qt::black));
}

// The whole window under a dark palette: every value box, read-only or editable, as it paints.
class DarkPalette {
public:
    DarkPalette() : saved_(QApplication::palette()) { QApplication::setPalette(DarkOverLight()); }
    ~DarkPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

class DarkWindow : private DarkPalette, public Window {};

TEST_F(DarkWindow, EveryValueBoxIsReadableConnectedAndNot) {
    const auto check = [this](const char* when) {
        for (int i = 0; i < kParamCount; ++i) {
            const QLineEdit* box = Box(i);
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            const QPalette::ColorGroup group =
                box->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QColor text = box->palette().color(group, QPalette::Text);
            const QColor base = box->palette().color(group, QPalette::Base);
            EXPECT_GE(ContrastRatio(text, base), 4.5)
                << when << ", box " << i << ": " << text.name().toStdString() << " on "
                << base.name().toStdString();
        }
    };
    check("no controller");
    ASSERT_TRUE(ConnectDemo());
    for (int page = 0; page < window_->TabStrip()->count(); ++page) {
        window_->TabStrip()->setCurrentIndex(page);
        check("connected");
    }
}

}  // namespace
