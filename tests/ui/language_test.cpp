// The window in German: chosen in the Language menu, at once and remembered, and every text of the
// main window and the dialogs with room enough in German.

#include "ui/language.h"
#include "support/own_settings.h"
#include "ui/link_monitor_entry.h"
#include "ui/link_monitor_window.h"
#include "ui/network_port_dialog.h"
#include "ui/setup_report_dialog.h"
#include "ui/traffic_table_model.h"
#include "ui/traffic_view.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>

namespace {

class LanguageWindow : public Window {
protected:
    ~LanguageWindow() override { SetLanguage(Language::English); }

    void Choose(const char* action) {
        window_->findChild<QAction*>(action)->trigger();
        // Qt tells the windows of the change by a posted event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    QStringList Tabs() const {
        QStringList tabs;
        for (int i = 0; i < window_->TabStrip()->count(); ++i) {
            tabs << window_->TabStrip()->tabText(i);
        }
        return tabs;
    }
    QStringList MenuTitles() const {
        QStringList titles;
        for (QAction* menu : window_->menuBar()->actions()) {
            titles << menu->text();
        }
        return titles;
    }

    OwnSettings settings_;
};

// Every visible label, button and frame caption below root whose text needs more room than the
// widget has, named with its text; empty when there is none.
std::string Clipped(QWidget* root) {
    QStringList clipped;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) {
            continue;
        }
        QString text;
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->wordWrap()) {
            text = label->text();
            needed = label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            needed = button->sizeHint();
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            text = frame->title();
            needed = QSize(frame->fontMetrics().horizontalAdvance(text), 0);
        }
        if (text.isEmpty()) {
            continue;
        }
        // Cut off by its own size, or by the frame or page it stands in.
        const bool tooSmall = needed.width() > w->width() || needed.height() > w->height();
        // Controls the design places wholly beyond the window's edge are never seen.
        const QRect room = w->parentWidget() != nullptr ? w->parentWidget()->rect() : QRect();
        const bool outside = w->parentWidget() != root && room.intersects(w->geometry()) &&
                             !room.contains(w->geometry());
        if (tooSmall || outside) {
            clipped << QStringLiteral("%1 (%2x%3 needs %4x%5)")
                           .arg(text)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(needed.width())
                           .arg(needed.height());
        }
    }
    return clipped.join(QStringLiteral("; ")).toStdString();
}

// Where a control shows something inside the window: a label's text (not the blank around it), a
// check box's box and caption, a field's box; empty for a blank label and for a control the
// design places beyond the window's edge, which is never seen.
QRect Shown(const QWidget& window, const QWidget& w) {
    QRect rect(w.mapTo(&window, QPoint(0, 0)), w.size());
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        int textWidth = 0;
        for (const QString& line : label->text().split('\n')) {
            textWidth = std::max(textWidth, label->fontMetrics().horizontalAdvance(line.trimmed()));
        }
        if (textWidth == 0) {
            return {};
        }
        if (label->alignment() & Qt::AlignRight) {
            rect.setLeft(rect.right() + 1 - textWidth);
        } else {
            rect.setWidth(std::min(rect.width(), textWidth));
        }
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
        rect.setWidth(std::min(rect.width(), box->sizeHint().width()));
    } else if (qobject_cast<const QLineEdit*>(&w) == nullptr) {
        return {};
    }
    return rect.intersected(window.rect());
}

// The visible address labels of the service view that overlap another label, a check box or a
// field of the window, each named with what it overlaps; empty when none does.
std::string AddressesOverlapping(const frmConfigurator& window) {
    QStringList overlaps;
    for (const QLabel* address : window.Fields().HWA) {
        if (address == nullptr || !address->isVisible()) {
            continue;
        }
        const QRect at = Shown(window, *address);
        for (const QWidget* other : window.findChildren<QWidget*>()) {
            if (other == address || !other->isVisible() || !at.intersects(Shown(window, *other))) {
                continue;
            }
            const auto* button = qobject_cast<const QAbstractButton*>(other);
            const auto* label = qobject_cast<const QLabel*>(other);
            overlaps << address->text() + QStringLiteral(" over ") +
                            (button != nullptr  ? button->text()
                             : label != nullptr ? label->text()
                                                : other->objectName());
        }
    }
    return overlaps.join(QStringLiteral("; ")).toStdString();
}

TEST_F(LanguageWindow, SwitchesAtOnceAndBackAndIsRemembered) {
    const QStringList englishTabs = Tabs();
    const QStringList englishMenus = MenuTitles();
    EXPECT_EQ(englishTabs, QStringList({"Capacitiv", "Arc sense", "Motor control", "Options"}));

    Choose("mnuLanguage_de");
    EXPECT_EQ(Tabs(), QStringList({"Kapazitiv", "Lichtbogen", "Motorregelung", "Optionen"}));
    EXPECT_EQ(MenuTitles(), QStringList({"&Datei", "&Kommunikation", "&Sprache", "?"}));
    EXPECT_EQ(window_->Label1()->text(), "kein QX57-Gerät verbunden");
    EXPECT_EQ(window_->Frame("FrameSensor")->title(), "Sensoreinstellungen");
    EXPECT_EQ(W().ParameterLabel[2]->text(), "Sollabstand");
    EXPECT_EQ(W().cbOption[0]->text(), "Tacho-Modus");
    EXPECT_EQ(window_->Action("mnuSave")->text(), "Parameter speichern");
    EXPECT_EQ(window_->Action("mnuDemo")->text(), "Demo-Steuerung");
    EXPECT_EQ(Box(18)->toolTip(), "Zündhöhe = dieser Faktor * normale Höhe");
    EXPECT_EQ(RememberedLanguage(), Language::German);

    // Connected, the status line and the captions the firmware sets follow the language too.
    ASSERT_TRUE(ConnectDemo());
    EXPECT_TRUE(window_->Label1()->text().startsWith("Gerät verbunden:"));
    EXPECT_EQ(W().ParameterLabel[13]->text(), "Kreisverst. kap.");

    Choose("mnuLanguage_en");
    EXPECT_EQ(Tabs(), englishTabs);
    EXPECT_EQ(MenuTitles(), englishMenus);
    EXPECT_EQ(W().ParameterLabel[2]->text(), "set distance");
    EXPECT_TRUE(window_->Label1()->text().startsWith("device connected:"));
    EXPECT_EQ(RememberedLanguage(), Language::English);
}

TEST_F(LanguageWindow, MessagesAndQtsOwnDialogsSpeakGerman) {
    Choose("mnuLanguage_de");
    window_->Action("mnuAbout")->trigger();
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_TRUE(window_->MessageDialog()->lblNachricht()->text().contains("Deutschland"));
    // Qt's own words, such as the buttons of its dialogs, come from Qt's German catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
}

TEST_F(LanguageWindow, NoTextOfTheMainWindowIsCutOffInEnglish) {
    for (int page = 0; page < window_->TabStrip()->count(); ++page) {
        window_->TabStrip()->setCurrentIndex(page);
        EXPECT_EQ(Clipped(window_.get()), "") << "page " << page;
    }
    ASSERT_TRUE(ConnectDemo());
    EXPECT_EQ(Clipped(window_.get()), "") << "connected";
}

TEST_F(LanguageWindow, NoTextOfTheWindowOrTheDialogsIsCutOffInGerman) {
    const ScopedLocale user(ScopedLocale::German());
    Choose("mnuLanguage_de");
    for (int page = 0; page < window_->TabStrip()->count(); ++page) {
        window_->TabStrip()->setCurrentIndex(page);
        EXPECT_EQ(Clipped(window_.get()), "") << "page " << page;
    }
    ASSERT_TRUE(ConnectDemo());
    EXPECT_EQ(Clipped(window_.get()), "") << "connected";

    LinkMonitorWindow& monitor = window_->MonitorEntry().Window();
    monitor.show();
    auto* pages = monitor.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(Clipped(&monitor), "") << "link monitor page " << page;
    }
    // What the traffic means is told in German too, row names included.
    monitor.Parts()->setCurrentWidget(monitor.Traffic());
    const TrafficTableModel& traffic = *monitor.Traffic()->Model();
    const auto meanings = [&traffic] {
        QStringList all;
        for (int row = 0; row < traffic.rowCount(); ++row) {
            all.append(traffic.index(row, TrafficTableModel::Meaning).data().toString());
        }
        return all;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return meanings().contains("Adresse angenommen"); }, 5000));
    EXPECT_FALSE(meanings().filter("Adresse von Zeile 2 (Sollabstand)").isEmpty())
        << meanings().join(QLatin1Char('\n')).toStdString();
    monitor.close();

    NetworkPortDialog network(window_.get());
    network.show();
    EXPECT_EQ(Clipped(&network), "");
    EXPECT_EQ(network.windowTitle(), "Netzwerk-Port");

    emit window_->FileMenu()->aboutToShow();
    window_->Action("mnuSetupReport")->trigger();
    QPointer<SetupReportDialog> report = window_->findChild<SetupReportDialog*>();
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ(report->windowTitle(), "Einrichtungsbericht");
    EXPECT_EQ(Clipped(report), "");
    report->close();
}

// The device addresses the service view shows stand clear of the check boxes, fields and
// captions on every page, in either language.
TEST_F(LanguageWindow, TheServiceViewsAddressesOverlapNothing) {
    ASSERT_TRUE(ConnectDemo());
    QTest::mouseClick(window_->PicAR(), Qt::RightButton);
    ASSERT_TRUE(window_->Model().ServiceView());
    for (const char* language : {"mnuLanguage_en", "mnuLanguage_de"}) {
        Choose(language);
        for (int page = 0; page < window_->TabStrip()->count(); ++page) {
            window_->TabStrip()->setCurrentIndex(page);
            EXPECT_EQ(AddressesOverlapping(*window_), "") << language << " page " << page;
        }
    }
    window_->TabStrip()->setCurrentIndex(3);
    EXPECT_TRUE(W().HWA[kRowOptions]->isVisible());
    EXPECT_EQ(W().HWA[kRowOptions]->text(), "50");
}

// Every field, check box and button a user can reach in the window, named as a screen reader
// names it; those without a name are listed.
std::string Unnamed(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) != nullptr ||
                             qobject_cast<QAbstractButton*>(w) != nullptr ||
                             qobject_cast<QComboBox*>(w) != nullptr;
        if (!control || !w->isVisibleTo(&window)) {
            continue;
        }
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
        if (access == nullptr || access->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        }
    }
    return unnamed.join(QStringLiteral(", ")).toStdString();
}

// A screen reader finds a name for every control of the window, on every page, connected or
// not, in either language; a field is named by its caption.
TEST_F(LanguageWindow, EveryControlHasAnAccessibleName) {
    for (const bool connected : {false, true}) {
        if (connected) {
            ASSERT_TRUE(ConnectDemo());
        }
        for (const char* language : {"mnuLanguage_en", "mnuLanguage_de"}) {
            Choose(language);
            for (int page = 0; page < window_->TabStrip()->count(); ++page) {
                window_->TabStrip()->setCurrentIndex(page);
                EXPECT_EQ(Unnamed(*window_), "") << language << " page " << page;
            }
        }
    }
    for (int row = 0; row < kParamCount; ++row) {
        if (Box(row) != nullptr && Box(row)->isVisibleTo(window_.get()) &&
            W().ParameterLabel[row] != nullptr) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(Box(row))->text(QAccessible::Name),
                      W().ParameterLabel[row]->text())
                << row;
        }
    }
}

// Tab goes through the fields and boxes of a page as they are read: down each frame, the frames
// of the left column before those of the right.
TEST_F(LanguageWindow, TabFollowsTheLayoutOfEachPage) {
    ASSERT_TRUE(ConnectDemo());
    for (int page = 0; page < window_->TabStrip()->count(); ++page) {
        window_->TabStrip()->setCurrentIndex(page);
        // The controls of the page a user can reach, and where each stands.
        std::vector<QWidget*> reachable;
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr;
            if (control && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                qobject_cast<QGroupBox*>(w->parentWidget()) != nullptr) {
                reachable.push_back(w);
            }
        }
        ASSERT_FALSE(reachable.empty()) << page;
        const auto place = [](const QWidget* w) {
            const QWidget* frame = w->parentWidget();
            return std::tuple(frame->x(), frame->y(), w->y());
        };
        std::vector<QWidget*> expected = reachable;
        std::sort(expected.begin(), expected.end(),
                  [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
        expected.front()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return expected.front()->hasFocus(); }));
        std::vector<QWidget*> visited{expected.front()};
        for (std::size_t n = 1; n < expected.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        const auto names = [](const std::vector<QWidget*>& widgets) {
            QStringList list;
            for (const QWidget* w : widgets) {
                const auto* box = qobject_cast<const QCheckBox*>(w);
                list << (box != nullptr
                             ? box->text()
                             : QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w))
                                   ->text(QAccessible::Name));
            }
            return list.join(QStringLiteral(" > ")).toStdString();
        };
        EXPECT_EQ(names(visited), names(expected)) << "page " << page;
    }
}

TEST_F(LanguageWindow, AScreenReaderNamesEachBoxByItsCaptionInEitherLanguage) {
    const auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(Box(2)), "set distance");
    EXPECT_EQ(name(W().cbOption[0]), "Tachy Mode");
    Choose("mnuLanguage_de");
    EXPECT_EQ(name(Box(2)), "Sollabstand");
    EXPECT_EQ(name(W().cbOption[0]), "Tacho-Modus");
}

}  // namespace
