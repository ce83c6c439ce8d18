#pragma once
// Qt's own texts (the file dialogs' buttons, labels and the question before
// replacing a file) in the user's language. The program's own texts are
// Slovak, so Slovak is the default: a system without a language (C, POSIX),
// with English, which Qt speaks untranslated and would mix with the Slovak
// captions, or with a language Qt has no translation for gets Slovak; any
// other language Qt has translated is taken as the user's choice.

#include <QLocale>
#include <QString>

class QTranslator;

// The folder of Qt's translation files on this machine.
QString qtTranslationsFolder();

// The language whose translation of Qt's texts fits the system's locale, as
// found in that folder.
QLocale qtTranslationLocale(const QLocale& system, const QString& folder = qtTranslationsFolder());

// Loads and installs that translation into the running application, which
// owns it. Returns it, or nothing when no translation file was found (Qt
// then speaks English).
QTranslator* installQtTranslations(const QLocale& system = QLocale());
