// "Uzavrieť výsledky série": the failed checks listed, "Uzavrieť" only with
// a reason while one failed, the reason as typed.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "records/cp1250.h"
#include "ui/close_series_dialog.h"

class CloseSeriesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCheckPassed() {
    CloseSeriesDialog dialog(2, {}, nullptr);
    // Shown first because a child of a hidden dialog is never visible, and the two checks below
    // would then pass whatever the dialog did.
    dialog.show();
    QVERIFY(!dialog.problemList()->isVisible());
    QVERIFY(!dialog.reasonBox()->isVisible());
    QVERIFY(dialog.closeButton()->isEnabled());
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.reason(), std::string());
  }

  void failedChecksNeedAReason() {
    // The problems go in as windows-1250 bytes and are compared as Unicode below, so the accented
    // name also tests the conversion.
    CloseSeriesDialog dialog(1, {win1250("Bez ročníka 9 alebo 1 až 4: Šťastný Ján (riadok 2)"), "Semester"}, nullptr);
    dialog.show();
    QCOMPARE(dialog.problemList()->count(), 2);
    QCOMPARE(dialog.problemList()->item(0)->text(),
             QString::fromUtf8("Bez ročníka 9 alebo 1 až 4: Šťastný Ján (riadok 2)"));
    QVERIFY(!dialog.closeButton()->isEnabled());
    // Three typed spaces are text but not a reason, so the button has to stay disabled.
    QTest::keyClicks(dialog.reasonBox(), QStringLiteral("   "));
    QVERIFY(!dialog.closeButton()->isEnabled());
    // setText replaces those spaces; the blanks around the new text are dropped from reason(),
    // while the one between the words stays.
    dialog.reasonBox()->setText(QString::fromUtf8(" doplníme zajtra "));
    QVERIFY(dialog.closeButton()->isEnabled());
    QCOMPARE(dialog.reason(), win1250("doplníme zajtra"));
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

QTEST_MAIN(CloseSeriesDialogTest)
#include "close_series_dialog_test.moc"
