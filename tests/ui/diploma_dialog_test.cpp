// The "Diplomy" dialog: its choices, the numbers that go with them, and
// what OK and Zrušiť give.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ui/diploma_dialog.h"

namespace {

QRadioButton* radio(DiplomaDialog& dialog, const char* caption) {
  // Searches at any depth and compares the whole caption, so a reworded choice gives null, not a
  // near match.
  for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

QPushButton* button(DiplomaDialog& dialog, const char* caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

}  // namespace

class DiplomaDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The first ten places, by the full paper, unless the user says otherwise.
  void defaults() {
    DiplomaDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Diplomy"));
    for (const char* caption : {"Prvých N miest", "Aspoň P bodov", "Vybraní na sústredenie"})
      QVERIFY2(radio(dialog, caption), caption);
    QVERIFY(radio(dialog, "Prvých N miest")->isChecked());
    auto* places = dialog.findChild<QSpinBox*>(QStringLiteral("N"));
    auto* points = dialog.findChild<QSpinBox*>(QStringLiteral("P"));
    // Checked before use, as findChild gives null when no spin box has that object name; a failed
    // QVERIFY leaves the test function at once.
    QVERIFY(places && points);
    QCOMPARE(places->value(), 10);
    QVERIFY(places->isEnabled());
    QVERIFY(!points->isEnabled());
    const DiplomaChoice choice = dialog.choice();
    QVERIFY(choice.whom == DiplomaChoice::Whom::FirstPlaces);
    QCOMPARE(choice.places, 10);
    QVERIFY(!choice.textsOnly);
    QVERIFY(button(dialog, "OK") && button(dialog, "Zrušiť"));
  }

  // Each choice lets its own number be typed and no other; OK gives what
  // the dialog shows.
  void choicesAndTheirNumbers() {
    struct Case {
      const char* caption;
      DiplomaChoice::Whom whom;
      bool placesEnabled;
      bool pointsEnabled;
    };
    const Case cases[] = {
        {"Aspoň P bodov", DiplomaChoice::Whom::AtLeastPoints, false, true},
        {"Vybraní na sústredenie", DiplomaChoice::Whom::CampMarked, false, false},
        {"Prvých N miest", DiplomaChoice::Whom::FirstPlaces, true, false},
    };
    for (const Case& c : cases) {
      // A new dialog for each case, so no number, tick or selection carries over from the case
      // before.
      DiplomaDialog dialog;
      dialog.show();
      QTest::mouseClick(radio(dialog, c.caption), Qt::LeftButton);
      auto* places = dialog.findChild<QSpinBox*>(QStringLiteral("N"));
      auto* points = dialog.findChild<QSpinBox*>(QStringLiteral("P"));
      QCOMPARE(places->isEnabled(), c.placesEnabled);
      QCOMPARE(points->isEnabled(), c.pointsEnabled);
      // For "Vybraní na sústredenie" neither box is enabled and this falls to the points box. The
      // digits typed there are not checked, as the number comparisons below cover the other two
      // cases only.
      QSpinBox* typed = c.placesEnabled ? places : points;
      // Selected so that the typing replaces the old value; otherwise 25 would be added to the
      // digits of the 10 that N starts with.
      typed->selectAll();
      QTest::keyClicks(typed, QStringLiteral("25"));
      // The check box starts unticked, so one click turns textsOnly on, as the last check of the
      // loop expects.
      QTest::mouseClick(dialog.findChild<QCheckBox*>(), Qt::LeftButton);
      QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      const DiplomaChoice choice = dialog.choice();
      QVERIFY2(choice.whom == c.whom, c.caption);
      if (c.whom == DiplomaChoice::Whom::FirstPlaces) QCOMPARE(choice.places, 25);
      if (c.whom == DiplomaChoice::Whom::AtLeastPoints) QCOMPARE(choice.points, 25);
      QVERIFY(choice.textsOnly);
    }
  }

  // The choice set before is what the dialog opens with.
  void showsTheChoiceGiven() {
    DiplomaDialog dialog;
    // The values are whom, places, points and textsOnly, so 3 belongs in N and -4 in P. A spin box
    // clamps to its range, whose default minimum is 0, so P reads -4 only if the dialog allows
    // negative points.
    dialog.setChoice({DiplomaChoice::Whom::AtLeastPoints, 3, -4, true});
    QVERIFY(radio(dialog, "Aspoň P bodov")->isChecked());
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("P"))->value(), -4);
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("N"))->value(), 3);
    QVERIFY(dialog.findChild<QCheckBox*>()->isChecked());
  }

  // The note that results are not final shows only when given.
  void showsTheNoteGiven() {
    DiplomaDialog dialog;
    dialog.show();
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
    // The label exists from the start and is merely hidden. The dialog is already shown here, so
    // its being invisible is the label's own state and not its parent's.
    QVERIFY(note && !note->isVisible());
    dialog.setNote(QString::fromUtf8("Výsledky 2. série nie sú uzavreté"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString::fromUtf8("Výsledky 2. série nie sú uzavreté"));
  }

  void cancel() {
    DiplomaDialog dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, "Zrušiť"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Rejected is also the result before any click, so it is the closed window that proves the
    // button worked.
    QVERIFY(!dialog.isVisible());
  }
};

QTEST_MAIN(DiplomaDialogTest)
#include "diploma_dialog_test.moc"
