/*
 * Adjusts Qt's file dialog from outside: a proxy model replaces the texts of the size and date
 * cells, and the columns are fitted by looking up the list inside the dialog by its object name.
 * The column numbers and that name belong to Qt, so both steps depend on its widget dialog.
 */
#include "ui/file_dialog_look.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The columns of Qt's file list.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

class LocalFileTexts : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const int column = index.column();
    if (role == Qt::DisplayRole && (column == kSizeColumn || column == kDateColumn))
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        // The file model understands only its own indexes, so the proxy's index is mapped back
        // first.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (column == kSizeColumn && info.isFile()) return fileSizeText(info.size());
        if (column == kDateColumn && info.lastModified().isValid())
          return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
      }
    // Whatever has no text above keeps Qt's own: other roles and columns, the size of a folder, an
    // invalid date.
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

QString fileSizeText(qint64 bytes) {
  const QLocale locale;
  // Units are powers of 1024 under their traditional names, so 1536 bytes give 1.5 kB with the
  // locale's decimal sign.
  if (bytes >= 1024) return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
  if (locale.language() != QLocale::Slovak) return locale.formattedDataSize(bytes);
  // 1 takes "bajt", 2 to 4 "bajty", and 0 or 5 and more "bajtov".
  const char* noun = bytes == 1 ? "bajt" : bytes >= 2 && bytes <= 4 ? "bajty" : "bajtov";
  return QStringLiteral("%1 %2").arg(bytes).arg(QLatin1String(noun));
}

// The dialog is the proxy's parent and deletes it.
void showLocalFileTexts(QFileDialog& dialog) { dialog.setProxyModel(new LocalFileTexts(&dialog)); }

// Qt's first size of the dialog leaves the date out of sight once the
// columns are as wide as their texts.
void fitFileColumns(QFileDialog& dialog) {
  constexpr QSize kRoomForTheColumns(880, 500);
  // This only enlarges: a dialog of 1000 by 400 becomes 1000 by 500.
  dialog.resize(dialog.size().expandedTo(kRoomForTheColumns));
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
    for (int column = 1; column < list->header()->count(); ++column)
      list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QStringList saveFilters(const QString& suffix) {
  static const struct {
    const char* suffix;
    const char* filter;
  } kKinds[] = {
      {"tex", "TeX (*.tex)"},     {"txt", "Text (*.txt)"}, {"html", "Webová stránka (*.html)"},
      {"csv", "Tabuľka (*.csv)"}, {"pdf", "PDF (*.pdf)"},
  };
  QStringList filters;
  for (const auto& kind : kKinds)
    if (suffix.compare(QLatin1String(kind.suffix), Qt::CaseInsensitive) == 0) filters << QString::fromUtf8(kind.filter);
  filters << QString::fromUtf8("Všetky súbory (*)");
  return filters;
}
