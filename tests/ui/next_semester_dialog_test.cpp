// The "Nový semester z aktuálneho" dialog: the school year's check box,
// the graduates' checks, the grades to look at, and what OK and Zrušiť give.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "records/cp1250.h"
#include "ui/next_semester_dialog.h"

namespace {

QPushButton* button(QDialog& dialog, const char* caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

// Two finishing solvers around a grade to look at.
const std::vector<GraduateEntry> kGraduates = {
    {3, true, win1250("Štvrtá Oľga, ZSK: 4. ročník")},
    {5, false, win1250("Nulová Nula: ročník 0 ostáva, skontrolujte ho")},
    {8, true, win1250("Posledný Peter: 4. ročník")},
};

// A click on the box itself: the widget reaches across the dialog, and
// only its box and caption take a click.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

}  // namespace

class NextSemesterDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The same school year unless the user says otherwise; the list shows
  // what a new one would do, each graduate ticked, the grade to look at
  // without a check.
  void opensOnTheSameSchoolYear() {
    NextSemesterDialog dialog(kGraduates);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Nový semester z aktuálneho"));
    auto* year = dialog.findChild<QCheckBox*>();
    QVERIFY(year);
    QCOMPARE(year->text(), QString::fromUtf8("Nový školský rok"));
    QCOMPARE(year->accessibleName(), QString::fromUtf8("Nový školský rok"));
    QVERIFY(!year->isChecked());
    auto* list = dialog.findChild<QListWidget*>();
    QVERIFY(list);
    QVERIFY(!list->isEnabled());
    QVERIFY(!list->accessibleName().isEmpty());
    QCOMPARE(dialog.findChild<QLabel*>()->buddy(), list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QString::fromUtf8("Štvrtá Oľga, ZSK: 4. ročník"));
    QCOMPARE(list->item(1)->text(), QString::fromUtf8("Nulová Nula: ročník 0 ostáva, skontrolujte ho"));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(2)->checkState(), Qt::Checked);
    QVERIFY(!(list->item(1)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(button(dialog, "OK") && button(dialog, "Zrušiť"));
    QCOMPARE(dialog.choice(), (NextSemesterChoice{false, {}}));
  }

  // With a new school year the ticked graduates are left out; Space on a
  // line unticks it, and a grade to look at cannot be ticked at all.
  void aNewSchoolYearLeavesOutTheTickedGraduates() {
    NextSemesterDialog dialog(kGraduates);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickBox(dialog.findChild<QCheckBox*>());
    auto* list = dialog.findChild<QListWidget*>();
    QVERIFY(list->isEnabled());
    QCOMPARE(dialog.choice(), (NextSemesterChoice{true, {3, 8}}));
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(!(list->item(1)->flags() & Qt::ItemIsUserCheckable));
    QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), (NextSemesterChoice{true, {8}}));
  }

  // Unticking the school year again leaves nobody out, whatever the checks.
  void theChecksCountOnlyWithANewSchoolYear() {
    NextSemesterDialog dialog(kGraduates);
    auto* year = dialog.findChild<QCheckBox*>();
    year->setChecked(true);
    year->setChecked(false);
    QVERIFY(!dialog.findChild<QListWidget*>()->isEnabled());
    QCOMPARE(dialog.choice(), (NextSemesterChoice{false, {}}));
  }

  void cancel() {
    NextSemesterDialog dialog({});
    dialog.show();
    QCOMPARE(dialog.findChild<QListWidget*>()->count(), 0);
    QTest::mouseClick(button(dialog, "Zrušiť"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
  }
};

QTEST_MAIN(NextSemesterDialogTest)
#include "next_semester_dialog_test.moc"
