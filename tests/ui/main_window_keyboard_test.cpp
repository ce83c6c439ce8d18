// The main window from the keyboard alone: the list has the keys from the
// start, every top menu opens with its own letter, and every menu item is
// reached with the letter, the arrows and Enter.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/session.h"
#include "ui/categories_dialog.h"
#include "ui/close_series_dialog.h"
#include "ui/points_entry_dialog.h"
#include "ui_support.h"

namespace {

// The letter after "&" in a caption, upper case, or none.
QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toUpper() : QChar();
}

// The windows a menu item opens are closed as soon as they come up, so that
// the walk goes on from the main window.
class WindowCloser : public QObject {
 public:
  explicit WindowCloser(QWidget* main) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [main] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == main || !window->isVisible() || window->windowType() == Qt::Popup) continue;
        if (auto* dialog = qobject_cast<QDialog*>(window))
          dialog->reject();
        else
          window->close();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace

class MainWindowKeyboardTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    startFolder();
    folder_->copyDemo();
    QVERIFY(openWindow());
    QCOMPARE(List().count(), 40);
  }
  void cleanup() { closeAll(); }

  // Enter and the arrows act in the list at once, without a click or Tab.
  void atStartTheListHasTheKeysOnItsFirstLine() {
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List().view()));
    QCOMPARE(List().currentRow(), 0);
    QVERIFY(List()->selectionModel()->isRowSelected(0, {}));
    window_->key(Qt::Key_Down);
    QCOMPARE(List().currentRow(), 1);
    window_->key(Qt::Key_Return);
    auto* points = window_->form->findChild<PointsEntryDialog*>();
    QVERIFY(points->isVisible());
    QCOMPARE(session().currentIndex, 1);
  }

  // Each top menu has a letter of its own, none taken by the choices of
  // series and order; "Úpravy" opens with Alt+U too.
  void everyTopMenuHasItsOwnLetter() {
    QMap<QChar, QString> taken;
    for (QRadioButton* button : window_->form->findChildren<QRadioButton*>())
      if (const QChar letter = Mnemonic(button->text()); !letter.isNull()) taken.insert(letter, button->text());
    const QList<QAction*> menus = window_->form->menuBar()->actions();
    QCOMPARE(menus.size(), 8);
    for (QAction* menu : menus) {
      const QChar letter = Mnemonic(menu->text());
      QVERIFY2(!letter.isNull(), qPrintable(menu->text()));
      QVERIFY2(!taken.contains(letter), qPrintable(menu->text() + " / " + taken.value(letter)));
      taken.insert(letter, menu->text());
    }
    QCOMPARE(Mnemonic(menus[0]->text()), QLatin1Char('S'));
    QCOMPARE(Mnemonic(menus[1]->text()), QChar(0xDA));  // Ú
    QCOMPARE(Mnemonic(menus[2]->text()), QLatin1Char('R'));
    QTest::keyClick(window_->form->windowHandle(), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("editMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  }

  // Alt with the menu's letter, Down to the item, Enter: every item's
  // command runs. The questions are answered with Cancel or No, the file
  // dialogs cancelled, and the windows the items open closed at once.
  void everyMenuItemIsReachedByKeyboardAlone() {
    QStringList expected;
    QStringList reached;
    QList<QPair<QChar, int>> walk;  // the menu's letter, the item's place
    for (QAction* top : window_->form->menuBar()->actions()) {
      int place = 0;
      for (QAction* item : top->menu()->actions()) {
        // Undo and redo are off with nothing to undo or redo.
        if (item->isSeparator() || !item->isEnabled()) continue;
        expected << item->objectName();
        walk.append({Mnemonic(top->text()), place++});
        connect(item, &QAction::triggered, this, [&reached, item] { reached << item->objectName(); });
      }
    }
    const WindowCloser closer(window_->form.get());
    QWindow* window = window_->form->windowHandle();
    for (const auto& [letter, place] : walk) {
      session().setChanged(true);  // so that closing and quitting ask, and are cancelled
      AnsweringDialogs& dialogs = window_->dialogs;
      dialogs.nextOpenAnswers = {QString()};
      dialogs.nextSaveAnswers = {QString()};
      dialogs.nextUnsavedAnswers = {UnsavedAnswer::Cancel};
      dialogs.nextYesNoAnswers = {false};
      dialogs.nextReplaceAnswers = {false};
      dialogs.nextDiplomaChoices = {std::nullopt};
      dialogs.nextOpenFilesAnswers = {QStringList()};
      dialogs.nextSemesterIdentities = {std::nullopt};
      dialogs.nextYearParts = {std::nullopt};
      dialogs.nextCategoriesActions = {[](CategoriesDialog& dialog) { dialog.reject(); }};
      dialogs.nextClosingActions = {[](CloseSeriesDialog& dialog) { dialog.reject(); }};
      dialogs.nextRegistrationTables = {QString()};
      QTest::keyClick(window, Qt::Key(letter.unicode()), Qt::AltModifier);
      QTRY_VERIFY2(QApplication::activePopupWidget(),
                   qPrintable(QStringLiteral("Alt+%1 after %2").arg(letter).arg(reached.join(' '))));
      for (int i = 0; i < place; ++i) QTest::keyClick(window, Qt::Key_Down);
      QTest::keyClick(window, Qt::Key_Return);
      QTRY_VERIFY2(QApplication::activeWindow() == window_->form.get(), qPrintable(reached.join(' ')));
      QVERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(reached, expected);
    QVERIFY(session().semester);
    QVERIFY(window_->form->isVisible());
  }
};

QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
