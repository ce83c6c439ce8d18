// "Riešiteľ → Možné duplikáty...", opened from the main window and driven
// while it is modal: the pairs with their reasons, the choices, the merge
// and the pairs set aside; and a merge saved with F2, byte for byte.
#include <functional>

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/session.h"
#include "records/cp1250.h"
#include "ui/duplicates_dialog.h"
#include "ui/key_focus.h"
#include "ui_support.h"

namespace {

// Ján Kráľ (grade 2) and Jan KRÁL (grade not set) are one name; their
// points in series 2 problem 2 differ (4 against 6), the rest fill each
// other's "-". Eva and Peter share a nickname.
const char* const kSemesterFile =
    "Ján;Kráľ;0;2;;;;jan@kral.sk;;;;;9;5;-;-;-;-;-;-;-;5;5;3;4;0;-;-;-;-;-;-;4;9;-;-;-;-;-;-;-;-;-;0;9\r\n"
    "Eva;Malá;1;1;evka;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n"
    "Jan;KRÁL;1;0;kralik;;;;;;;0900;-;-;-;-;-;-;-;-;-;0;0;3;6;-;8;-;-;-;-;-;17;17;-;-;-;-;-;-;-;-;2;2;19\r\n"
    "Peter;Ďurko;2;3;evka;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class DuplicatesDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kSemesterFile));
    QCOMPARE(List().count(), 4);
  }
  void cleanup() { closeAll(); }

  // Each pair side by side with why it was paired; the fields default to
  // the filled side, the conflict waits for a choice and holds "Zlúčiť"
  // back, and the merged row shows "?" where it is still open.
  void thePairsShowTheirDataReasonsAndConflicts() {
    InDialog([this] {
      QCOMPARE(PairCount(), 2);
      QCOMPARE(PairText(0), Utf8("Kráľ Ján — KRÁL Jan   (rovnaké meno)"));
      QCOMPARE(PairText(1), Utf8("Malá Eva — Ďurko Peter   (rovnaká prezývka)"));
      QCOMPARE(Pairs()->currentIndex().row(), 0);
      QCOMPARE(Reasons()->text(), Utf8("Spárované pre: rovnaké meno"));
      // The one conflict, then twelve fields.
      QCOMPARE(Choices()->rowCount(), 13);
      const struct {
        int row;
        const char* caption;
        const char* first;
        const char* second;
        int checked;  // -1: neither
      } rows[] = {
          {0, "2. séria, úloha 2", "4", "6", -1}, {1, "Meno:", "Ján", "Jan", 0},
          {2, "Priezvisko:", "Kráľ", "KRÁL", 0},  {3, "Prezývka:", "", "kralik", 1},
          {6, "E-mail:", "jan@kral.sk", "", 0},   {10, "Telefón:", "", "0900", 1},
          {11, "Škola:", "GAB", "ZSK", 0},        {12, "Ročník:", "2", "0", 0},
      };
      for (const auto& r : rows) {
        QCOMPARE(Choices()->item(r.row, 0)->text(), Utf8(r.caption));
        QCOMPARE(Side(r.row, 0)->text(), Utf8(r.first));
        QCOMPARE(Side(r.row, 1)->text(), Utf8(r.second));
        QCOMPARE(Side(r.row, 0)->isChecked(), r.checked == 0);
        QCOMPARE(Side(r.row, 1)->isChecked(), r.checked == 1);
      }
      QCOMPARE(Side(0, 1)->accessibleName(), Utf8("2. séria, úloha 2 6"));
      QVERIFY(!Side(4, 0)->isEnabled());  // both addresses empty: nothing to choose
      QVERIFY(!Button("mergeButton")->isEnabled());
      // Series 2: the first's row, the second's, the merged one.
      QCOMPARE(Points(3, 2), QStringLiteral("4"));
      QCOMPARE(Points(4, 2), QStringLiteral("6"));
      QCOMPARE(Points(5, 2), QStringLiteral("?"));
      QCOMPARE(Points(5, 4), QStringLiteral("8"));
      QCOMPARE(Points(5, 11), QStringLiteral("?"));
      QCOMPARE(Points(2, 10), QStringLiteral("5"));  // series 1 is settled
      Choose(0, 0);
      QVERIFY(Button("mergeButton")->isEnabled());
      QCOMPARE(Points(5, 2), QStringLiteral("4"));
      QCOMPARE(Points(5, 10), QStringLiteral("12"));  // grade 2: 4 + 0 + 8
      QCOMPARE(Points(5, 11), QStringLiteral("17"));
      QCOMPARE(Points(8, 11), QStringLiteral("19"));
    });
    QCOMPARE(session().semester->solvers.size(), size_t(4));  // closed without a merge
    QVERIFY(!session().file.changed);
  }

  // "Zlúčiť" makes one change and shows the next pair; "Nie je to ten
  // istý" sets a pair aside for the rest of the run, even across undo.
  void mergingAndSettingAsideLeaveThePairsThatRemain() {
    InDialog([this] {
      Choose(0, 1);
      QTest::mouseClick(Button("mergeButton"), Qt::LeftButton);
      QCOMPARE(session().semester->solvers.size(), size_t(3));
      QCOMPARE(PairCount(), 1);
      QCOMPARE(Reasons()->text(), Utf8("Spárované pre: rovnaká prezývka"));
      QTest::mouseClick(Button("notSameButton"), Qt::LeftButton);
      QCOMPARE(PairCount(), 0);
      QCOMPARE(Reasons()->text(), Utf8("Žiadne možné duplikáty."));
      QCOMPARE(Choices()->rowCount(), 0);
      QVERIFY(!Button("mergeButton")->isEnabled());
      QVERIFY(!Button("notSameButton")->isEnabled());
    });
    QCOMPARE(List().count(), 3);
    QVERIFY(List().text(0).contains(Utf8("Kráľ Ján")));
    QCOMPARE(window_->action("undo")->text(), Utf8("Späť: zlúčenie – Kráľ Ján + KRÁL Jan"));
    QVERIFY(window_->triggerAction("undo"));
    QCOMPARE(List().count(), 4);
    InDialog([this] {
      QCOMPARE(PairCount(), 1);
      QCOMPARE(PairText(0), Utf8("Kráľ Ján — KRÁL Jan   (rovnaké meno)"));
    });
  }

  // Three of one name are one row, its first pair shown; a merge leaves
  // the two that remain, and a pair set aside gives way to the group's
  // next one.
  void aGroupIsOneRowShowingItsPairsInTurn() {
    closeAll();
    std::string evas;
    for (const char* nickname : {"a", "b", "c"})
      evas += std::string("Eva;Malá;1;1;") + nickname +
              ";;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
    QVERIFY(openOn(kSchools, evas));
    InDialog([this] {
      QCOMPARE(PairCount(), 1);
      QCOMPARE(PairText(0), Utf8("Malá Eva — Malá Eva a ďalší (spolu 3)   (rovnaké meno)"));
      QCOMPARE(Reasons()->text(), Utf8("Spárované pre: rovnaké meno"));
      QTest::mouseClick(Button("notSameButton"), Qt::LeftButton);
      QCOMPARE(PairCount(), 1);  // 1 and 3, then 2 and 3 remain
      QTest::mouseClick(Button("notSameButton"), Qt::LeftButton);
      QCOMPARE(PairCount(), 1);
      QVERIFY(Button("mergeButton")->isEnabled());  // equal points: nothing to choose
      QTest::mouseClick(Button("mergeButton"), Qt::LeftButton);
      QCOMPARE(session().semester->solvers.size(), size_t(2));
      QCOMPARE(PairCount(), 0);  // the two left were set aside
    });
  }

  // The done-when of the merge: one conflicting cell chosen, F2, and the
  // file holds the merged solver where the first stood, computed by the
  // rules by hand: Jan's nickname and phone, Ján's e-mail, school and grade
  // 2; points 6 chosen, "-" given way on both sides; grade 2 drops
  // problem 1: series 5, 6 + 0 + 8 = 14, 2; running 5, 19, 21. The others
  // as they were.
  void aMergeSavedWithF2WritesTheFileByTheRules() {
    InDialog([this] {
      Choose(0, 1);
      QTest::mouseClick(Button("mergeButton"), Qt::LeftButton);
    });
    window_->key(Qt::Key_F2);
    QVERIFY(window_->messages.isEmpty());
    QCOMPARE(QString::fromStdString(SeminarFolder::read("data/zoln.csv")),
             Utf8("Ján;Kráľ;0;2;kralik;;;jan@kral.sk;;;;0900;9;5;-;-;-;-;-;-;-;5;5;3;6;0;8;-;-;-;-;-;14;19;"
                  "-;-;-;-;-;-;-;-;2;2;21\r\n"
                  "Eva;Malá;1;1;evka;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n"
                  "Peter;Ďurko;2;3;evka;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;"
                  "0\r\n"));
    QVERIFY(!session().file.changed);
  }

 private:
  // Runs the script in the dialog once it is showing, then closes it.
  void InDialog(std::function<void()> script) {
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
      dialog_ = qobject_cast<DuplicatesDialog*>(activeModalDialog());
      QVERIFY(dialog_);
      script();
      ran = true;
      if (dialog_->isVisible()) QTest::mouseClick(Button("closeButton"), Qt::LeftButton);
    });
    QVERIFY(window_->triggerAction("openDuplicates"));
    QVERIFY(ran);
    dialog_ = nullptr;
  }

  QListView* Pairs() const { return dialog_->findChild<QListView*>("pairList"); }
  int PairCount() const { return Pairs()->model()->rowCount(); }
  QString PairText(int row) const { return Pairs()->model()->index(row, 0).data().toString(); }
  QLabel* Reasons() const { return dialog_->findChild<QLabel*>("reasonsLabel"); }
  QTableWidget* Choices() const { return dialog_->findChild<QTableWidget*>("choiceTable"); }
  QRadioButton* Side(int row, int side) const {
    return qobject_cast<QRadioButton*>(Choices()->cellWidget(row, side + 1));
  }
  // A click on a side's button, as the user scrolls to it first; a radio
  // button takes clicks on its mark and text, not the whole cell.
  void Choose(int row, int side) const {
    Choices()->scrollToItem(Choices()->item(row, 0));
    QRadioButton* button = Side(row, side);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  QPushButton* Button(const char* name) const { return dialog_->findChild<QPushButton*>(name); }
  // A cell of the points table: row 3 × (series − 1) + 0, 1 or 2 (first,
  // second, merged); column 1..9, 10 the series' score, 11 the running total.
  QString Points(int row, int column) const {
    return dialog_->findChild<QTableWidget*>("pointsTable")->item(row, column - 1)->text();
  }

  DuplicatesDialog* dialog_ = nullptr;
};

QTEST_MAIN(DuplicatesDialogTest)
#include "duplicates_dialog_test.moc"
