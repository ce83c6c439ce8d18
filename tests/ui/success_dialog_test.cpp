// "Úspešní riešitelia": the rules with their numbers, the default, and what
// each button gives.

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ui/success_dialog.h"

namespace {

// The whole caption has to match, capitals and diacritics included, and the first hit wins. The
// source text is UTF-8, hence the conversion before comparing.
QRadioButton* radio(QWidget& dialog, const char* caption) {
  for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

// Same lookup for push buttons. The null for a caption that no button has is what lets defaults()
// check that a button exists.
QPushButton* button(QWidget& dialog, const char* caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

}  // namespace

class SuccessDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Half of the best by default; only the chosen rule's number can be typed.
  void defaults() {
    SuccessDialog dialog(120, 40);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Úspešní riešitelia"));
    QVERIFY(radio(dialog, "Aspoň X % bodov najlepšieho")->isChecked());
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("X"))->value(), 50);
    QVERIFY(!dialog.findChild<QSpinBox*>(QStringLiteral("P"))->isEnabled());
    // Ties the dialog's opening state to a default-constructed SuccessRule, so the two defaults
    // have to change together.
    QVERIFY(dialog.choice().rule == SuccessRule{});
    for (const char* caption : {"Potvrdenia...", "Zoznam pre školy...", "OK", "Zrušiť"})
      QVERIFY2(button(dialog, caption), caption);
  }

  // Each case pairs another rule with another accepting button, so three runs cover both sets;
  // "Zrušiť" is tested separately below.
  void eachRuleAndButton() {
    struct Case {
      const char* rule;
      const char* number;
      SuccessRule::Kind kind;
      const char* button;
      SuccessChoice::Then then;
    };
    const Case cases[] = {
        {"Aspoň P bodov za rok", "P", SuccessRule::Kind::AtLeastPoints, "OK", SuccessChoice::Then::Nothing},
        {"Prvých N miest", "N", SuccessRule::Kind::FirstPlaces, "Potvrdenia...", SuccessChoice::Then::Confirmations},
        {"Aspoň X % bodov najlepšieho", "X", SuccessRule::Kind::PercentOfBest, "Zoznam pre školy...",
         SuccessChoice::Then::SchoolLists},
    };
    for (const Case& c : cases) {
      // A new dialog for each case, so that no rule or number carries over from the case before.
      SuccessDialog dialog(120, 40);
      dialog.show();
      QTest::mouseClick(radio(dialog, c.rule), Qt::LeftButton);
      auto* number = dialog.findChild<QSpinBox*>(QString::fromLatin1(c.number));
      QVERIFY(number->isEnabled());
      // 25 differs from the 50 that X starts with, so the percent case also proves that the typed
      // number is read. A spin box clamps what it is given, so 25 must lie within the range of all
      // three boxes.
      number->setValue(25);
      QTest::mouseClick(button(dialog, c.button), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      // The click has closed the dialog but not destroyed it, so the choice can still be read.
      const SuccessChoice choice = dialog.choice();
      QVERIFY2(choice.rule == (SuccessRule{c.kind, 25}), c.rule);
      QVERIFY2(choice.then == c.then, c.button);
    }
  }

  void showsTheRuleKeptAndCancels() {
    SuccessDialog dialog(120, 40);
    dialog.setRule({SuccessRule::Kind::FirstPlaces, 7});
    QVERIFY(radio(dialog, "Prvých N miest")->isChecked());
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("N"))->value(), 7);
    dialog.show();
    QTest::mouseClick(button(dialog, "Zrušiť"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(SuccessDialogTest)
#include "success_dialog_test.moc"
