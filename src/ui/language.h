#pragma once

#include <QString>

#include <optional>

class QAction;
class QMenu;
class QObject;
class QTabBar;
class QWidget;

// The window's language. English is the text as written in the code; German comes from the
// translation built into the program, with Qt's own dialogs in German as well.
enum class Language { English, German };

QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);

// Installs the translations of language for the whole program. Every open window shows it at
// once: the texts set below are set again when the windows hear of the change.
void SetLanguage(Language language);
Language CurrentLanguage();

// The language chosen in the menu, kept from one run to the next.
Language RememberedLanguage();
void RememberLanguage(Language language);

// Adds English and Deutsch to menu; choosing one switches at once and is remembered.
void AddLanguageMenu(QMenu& menu);

// Texts that follow the language: each is kept with its English source and context and is
// translated again on a change of language. source is the English text itself.
void SetTranslatedText(QObject* target, const char* context, const QString& source);
void SetTranslatedToolTip(QWidget* target, const char* context, const QString& source);
void SetTranslatedTitle(QWidget* window, const char* context, const QString& source);
void SetTranslatedTabText(QTabBar* tabs, int index, const char* context, const QString& source);
// A label that takes the size of its text, again after each change of language.
void SetAutoSized(QWidget* label);

// translate() for a text known only at run time, such as a catalogue row's name.
QString Translated(const char* context, const QString& source);

// Sets again every text of root and its children from its source.
void RetranslateTexts(QObject* root);
