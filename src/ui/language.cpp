/*
 * Keeps the program's language in one place and makes marked texts follow it. The SetTranslated
 * functions store each object's context and English source as dynamic properties and apply the
 * translation at once. SetLanguage removes the three translators, installs the German catalogues
 * when German is chosen, sets the C library's message locale and refills the numbered messages. Qt
 * then sends LanguageChange to the windows, which one application-wide filter catches to rebuild
 * every marked text from its stored source. The menu's choice is kept in the settings as a
 * two-letter code.
 */
#include "ui/language.h"

#include "ui/messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTabBar>
#include <QTranslator>

#include <array>
#include <clocale>
#include <tuple>

namespace {

// Holds "de" or "en", as RememberLanguage writes it.
const QString kLanguageKey = QStringLiteral("window/language");
// Retranslate reads these properties back; one that was never set is an invalid QVariant, which is
// how objects without a marked text are skipped.
constexpr char kContextProperty[] = "veltoContext";
// main_window.cpp reads this property by its literal name when it gives the check boxes their tool
// tips, so both must change together.
constexpr char kTextProperty[] = "veltoText";
constexpr char kToolTipProperty[] = "veltoToolTip";
constexpr char kTitleProperty[] = "veltoTitle";
constexpr char kTabsProperty[] = "veltoTabs";
constexpr char kAutoSizeProperty[] = "veltoAutoSize";

// Stays English until SetLanguage runs, whatever the settings hold.
Language current = Language::English;

// The program's one settings file, shared with the link monitor and the dialogs.
QSettings Settings() {
    // Each call opens a fresh QSettings on the file named after the application name; a value set
    // through the temporary is written when it is destroyed.
    return QSettings(QCoreApplication::applicationName());
}

// Sets every marked text of a window again when the language changes. Qt tells each window
// by itself; the translators are the program's own.
class LanguageFollower final : public QObject {
public:
    using QObject::QObject;

    // The translators live as long as the follower, so the addresses handed to installTranslator
    // stay valid while installed.
    QTranslator program;
    QTranslator qtBase;
    QTranslator qtSerialPort;  // the system's words when a port fails

protected:
    // Qt sends LanguageChange to every widget, so acting only on windows walks each window's tree
    // once. Returning false lets the event go on, so overrides such as the main window's
    // changeEvent still see it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            RetranslateTexts(watched);
        }
        return false;
    }
};

// The system's own words in a message (a port that fails, a file that cannot be written) in the
// window's language rather than the desktop's, where the system has them in that language.
void SetSystemMessagesLanguage(Language language) {
    // English takes the plain C messages, not the desktop's language.
    if (language == Language::English) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
        return;
    }
    // The first German locale the system has installed wins.
    for (const char* name : {"de_DE.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8"}) {
        if (std::setlocale(LC_MESSAGES, name) != nullptr) {
            return;
        }
    }
    // Without any German locale the environment's own locale is used.
    std::setlocale(LC_MESSAGES, "");
}

LanguageFollower& Follower() {
    // Made on first call as a child of qApp, so the application must exist by then; the filter is
    // installed only once.
    static auto* follower = [] {
        auto* f = new LanguageFollower(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    return *follower;
}

// Empty when the object was never marked.
QString Context(const QObject* target) {
    return target->property(kContextProperty).toString();
}

QString TranslatedProperty(const QObject* target, const char* property) {
    // The context is turned back into bytes because translate takes a const char*; the temporary
    // lives to the end of the call.
    return Translated(Context(target).toUtf8().constData(), target->property(property).toString());
}

// Objects of any other type keep their text unchanged.
void ApplyText(QObject* target, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(target)) {
        menu->setTitle(text);
    }
}

// A QAction or QMenu has only its text rebuilt; tool tips, titles, tab texts and sizes apply to
// widgets alone.
void Retranslate(QObject* target) {
    if (target->property(kTextProperty).isValid()) {
        ApplyText(target, TranslatedProperty(target, kTextProperty));
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr) {
        return;
    }
    if (widget->property(kToolTipProperty).isValid()) {
        widget->setToolTip(TranslatedProperty(widget, kToolTipProperty));
    }
    if (widget->property(kTitleProperty).isValid()) {
        widget->setWindowTitle(TranslatedProperty(widget, kTitleProperty));
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        const QStringList sources = tabs->property(kTabsProperty).toStringList();
        const QByteArray context = Context(tabs).toUtf8();
        // Bounded by both lengths: with three stored sources and two tabs only tabs 0 and 1 are
        // set, and a padded empty source comes back empty from Translated.
        for (int i = 0; i < sources.size() && i < tabs->count(); ++i) {
            tabs->setTabText(i, Translated(context.constData(), sources[i]));
        }
    }
    // Runs after the new texts, so the size follows the new wording.
    if (widget->property(kAutoSizeProperty).toBool()) {
        widget->resize(widget->sizeHint());
    }
}

}  // namespace

QString LanguageCode(Language language) {
    // Any value other than German gives "en".
    return language == Language::German ? QStringLiteral("de") : QStringLiteral("en");
}

// Only the exact lowercase codes match; anything else, empty included, gives nullopt.
std::optional<Language> LanguageFromCode(const QString& code) {
    if (code == QLatin1String("de")) {
        return Language::German;
    }
    if (code == QLatin1String("en")) {
        return Language::English;
    }
    return std::nullopt;
}

void SetLanguage(Language language) {
    LanguageFollower& follower = Follower();
    // All three are removed even if never installed, so English ends with none and German never
    // stacks a second copy.
    QCoreApplication::removeTranslator(&follower.program);
    QCoreApplication::removeTranslator(&follower.qtBase);
    QCoreApplication::removeTranslator(&follower.qtSerialPort);
    // The main window's changeEvent compares CurrentLanguage with the language it was laid out in,
    // so the new value must be stored before the change events are handled.
    current = language;
    SetSystemMessagesLanguage(language);
    if (language == Language::German) {
        // Qt's own catalogues come from Qt's installation; the program's comes from the resource
        // folder.
        const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const std::array<std::tuple<QTranslator*, QString, QString>, 3> catalogues{{
            {&follower.qtBase, QStringLiteral("qtbase_de"), qtTranslations},
            {&follower.qtSerialPort, QStringLiteral("qtserialport_de"), qtTranslations},
            {&follower.program, QStringLiteral("velto_de"), QStringLiteral(":/i18n")},
        }};
        for (const auto& [translator, name, folder] : catalogues) {
            // A catalogue that fails to load is skipped and its texts stay English; the others
            // still install.
            if (translator->load(name, folder)) {
                QCoreApplication::installTranslator(translator);
            }
        }
    }
    // The numbered messages are looked up when shown; they are filled again in the new words.
    InitMessages();
}

Language CurrentLanguage() {
    return current;
}

Language RememberedLanguage() {
    // A missing or unknown value gives English.
    return LanguageFromCode(Settings().value(kLanguageKey).toString()).value_or(Language::English);
}

void RememberLanguage(Language language) {
    Settings().setValue(kLanguageKey, LanguageCode(language));
}

void AddLanguageMenu(QMenu& menu) {
    // The group is parented to the menu and makes the two entries exclusive.
    auto* group = new QActionGroup(&menu);
    // Each language keeps its own name, whatever the window's language is.
    for (const auto& [language, name] : {std::pair{Language::English, QStringLiteral("English")},
                                         std::pair{Language::German, QStringLiteral("Deutsch")}}) {
        QAction* action = menu.addAction(name);
        // The object name ends in the language code, which the aboutToShow check matches.
        action->setObjectName(QStringLiteral("mnuLanguage_") + LanguageCode(language));
        action->setCheckable(true);
        group->addAction(action);
        // The choice is stored first, then applied.
        QObject::connect(action, &QAction::triggered, &menu, [language] {
            RememberLanguage(language);
            SetLanguage(language);
        });
    }
    // The ticks are set anew each time the menu opens, so a language set at start-up shows too;
    // "mnuLanguage_de" ends with "de".
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu] {
        for (QAction* action : menu.actions()) {
            action->setChecked(action->objectName().endsWith(LanguageCode(CurrentLanguage())));
        }
    });
}

// The source is stored before anything is shown, so a later change rebuilds from the English text
// rather than from what is displayed.
void SetTranslatedText(QObject* target, const char* context, const QString& source) {
    target->setProperty(kContextProperty, QString::fromLatin1(context));
    target->setProperty(kTextProperty, source);
    ApplyText(target, Translated(context, source));
}

void SetTranslatedToolTip(QWidget* target, const char* context, const QString& source) {
    target->setProperty(kContextProperty, QString::fromLatin1(context));
    target->setProperty(kToolTipProperty, source);
    target->setToolTip(Translated(context, source));
}

void SetTranslatedTitle(QWidget* window, const char* context, const QString& source) {
    window->setProperty(kContextProperty, QString::fromLatin1(context));
    window->setProperty(kTitleProperty, source);
    window->setWindowTitle(Translated(context, source));
}

void SetTranslatedTabText(QTabBar* tabs, int index, const char* context, const QString& source) {
    tabs->setProperty(kContextProperty, QString::fromLatin1(context));
    // Missing slots are padded with empty strings: index 2 on an empty list gives ["", "",
    // source].
    QStringList sources = tabs->property(kTabsProperty).toStringList();
    while (sources.size() <= index) {
        sources.append(QString());
    }
    sources[index] = source;
    tabs->setProperty(kTabsProperty, sources);
    tabs->setTabText(index, Translated(context, source));
}

// The property makes every later Retranslate resize the widget again.
void SetAutoSized(QWidget* label) {
    label->setProperty(kAutoSizeProperty, true);
    label->resize(label->sizeHint());
}

QString Translated(const char* context, const QString& source) {
    // An empty text is returned as it is, with no lookup.
    if (source.isEmpty()) {
        return source;
    }
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

void RetranslateTexts(QObject* root) {
    Retranslate(root);
    // findChildren searches recursively, so each descendant is rebuilt once, after the root.
    for (QObject* child : root->findChildren<QObject*>()) {
        Retranslate(child);
    }
}
