#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kCatalog = QStringLiteral("qtbase");

bool hasTranslation(const QLocale& locale, const QString& folder) {
  QTranslator probe;
  return probe.load(locale, kCatalog, QStringLiteral("_"), folder);
}

}  // namespace

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QLocale qtTranslationLocale(const QLocale& system, const QString& folder) {
  const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
  if (system.language() == QLocale::C || system.language() == QLocale::English) return slovak;
  return hasTranslation(system, folder) ? system : slovak;
}

QTranslator* installQtTranslations(const QLocale& system) {
  const QString folder = qtTranslationsFolder();
  const QLocale language = qtTranslationLocale(system, folder);
  // Numbers, sizes, dates and the names of file types that Qt's widgets
  // show follow the language of their texts, not an English system's.
  QLocale::setDefault(language);
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(language, kCatalog, QStringLiteral("_"), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}
