// "Úpravy" through the real window: points confirmed in the points entry
// dialog, Ctrl+Z and Ctrl+Y, with the list and the saved file each time.
#include <filesystem>

#include <QAction>
#include <QTest>

#include "app/session.h"
#include "ui_support.h"

namespace {

QString FileText(const char* name) { return QString::fromStdString(SeminarFolder::read(name)); }

}  // namespace

class MainWindowUndoTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kSemester));
    QCOMPARE(List().count(), 3);
  }
  void cleanup() { closeAll(); }

  // Undone, the list and a save are exactly as before the points; redone,
  // exactly as after them. The items name the change and the title's mark
  // follows the save point.
  void ctrlZAndCtrlYTakeThePointsBackAndAgain() {
    const QStringList before = List().texts();
    const QString fileBefore = FileText("data/zoln.csv");
    QAction* undo = window_->form->findChild<QAction*>(QStringLiteral("undo"));
    QAction* redo = window_->form->findChild<QAction*>(QStringLiteral("redo"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QList<QKeyCombination> keys{Qt::Key_Down, Qt::Key_Return};
    for (int i = 1; i <= 9; ++i) keys << Qt::Key(Qt::Key_0 + i) << (i < 9 ? Qt::Key_Tab : Qt::Key_Return);
    typeAhead(window_->form->windowHandle(), keys);
    QTRY_VERIFY(undo->isEnabled());
    const QStringList after = List().texts();
    QVERIFY(after != before);
    QCOMPARE(undo->text(), QString::fromUtf8("Späť: body – Šťastný Ján, 1. séria"));
    QVERIFY(window_->form->isWindowModified());

    QTest::keyClick(window_->form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(List().texts(), before);
    QVERIFY(!window_->form->isWindowModified());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QString::fromUtf8("Znova: body – Šťastný Ján, 1. séria"));
    window_->key(Qt::Key_F2);
    QCOMPARE(FileText("data/zoln.csv"), fileBefore);

    QTest::keyClick(window_->form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(List().texts(), after);
    QVERIFY(window_->form->isWindowModified());
    window_->key(Qt::Key_F2);
    const QStringList lines = FileText("data/zoln.csv").split(QStringLiteral("\r\n"));
    QCOMPARE(lines[1].split(';').mid(12, 9).join(';'), QStringLiteral("1;2;3;4;5;6;7;8;9"));
    QVERIFY(!window_->form->isWindowModified());

    // Ctrl+Shift+Z redoes too; back before the save the semester differs
    // from the file again.
    QTest::keyClick(window_->form.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window_->form->isWindowModified());
    QTest::keyClick(window_->form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(List().texts(), after);
    QVERIFY(!window_->form->isWindowModified());
  }
};

QTEST_MAIN(MainWindowUndoTest)
#include "main_window_undo_test.moc"
