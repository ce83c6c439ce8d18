// "Vlastnosti semestra": what it shows, what OK and Zrušiť give, and the
// menu item "Semester → Vlastnosti..." writing the file beside the semester.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "files/file_read.h"
#include "files/semester_properties.h"
#include "records/cp1250.h"
#include "ui/semester_properties_dialog.h"
#include "ui_support.h"

namespace {

template <typename Widget>
Widget* captioned(QWidget& dialog, const char* caption) {
  for (Widget* widget : dialog.findChildren<Widget*>())
    if (widget->accessibleName() == QString::fromUtf8(caption)) return widget;
  return nullptr;
}

QPushButton* button(QWidget& dialog, const char* caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(caption)) return button;
  return nullptr;
}

// Text typed letter by letter as a keyboard sends it; QTest's key clicks
// know no letter outside ASCII.
void type(QWidget* widget, const QString& text) {
  for (const QChar letter : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(widget, &press);
  }
}

}  // namespace

class SemesterPropertiesDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void cleanup() { closeAll(); }

  // What is typed comes back as the records' bytes, blanks around trimmed;
  // "Časť:" offers nothing, "zimná" and "letná".
  void showsAndGivesTheIdentity() {
    SemesterPropertiesDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Vlastnosti semestra"));
    auto* title = captioned<QLineEdit>(dialog, "Názov");
    auto* year = captioned<QLineEdit>(dialog, "Školský rok");
    auto* part = captioned<QComboBox>(dialog, "Časť");
    QVERIFY(title && year && part);
    QCOMPARE(part->count(), 3);
    QCOMPARE(part->itemText(1), QString::fromUtf8("zimná"));
    QCOMPARE(part->itemText(2), QString::fromUtf8("letná"));

    dialog.setIdentity({win1250("Letná časť 2025/26"), "2025/26", SemesterPart::Summer});
    QCOMPARE(title->text(), QString::fromUtf8("Letná časť 2025/26"));
    QCOMPARE(part->currentText(), QString::fromUtf8("letná"));

    dialog.show();
    title->clear();
    type(title, QString::fromUtf8("  Zimná časť Ťažká  "));
    part->setCurrentIndex(1);
    QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SemesterIdentity identity = dialog.identity();
    QCOMPARE(cp1250ToUtf8(identity.title), std::string("Zimná časť Ťažká"));
    QCOMPARE(identity.schoolYear, std::string("2025/26"));
    QVERIFY(identity.part == SemesterPart::Winter);
  }

  void cancel() {
    SemesterPropertiesDialog dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, "Zrušiť"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  // The menu item, through the real dialog worked as a user would.
  void menuItemWritesTheFileBesideTheSemester() {
    QVERIFY(openOn("GAB;Gymnázium;;Dlhá 1;Ábelová;98765",
                   "Ema;Abel;0;1;;;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28"));
    window_->dialogs.unexpectedDialogHook = nullptr;  // the real dialog shows
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<SemesterPropertiesDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      type(captioned<QLineEdit>(*dialog, "Názov"), QString::fromUtf8("Zimná časť 2025/26"));
      QTest::keyClicks(captioned<QLineEdit>(*dialog, "Školský rok"), QStringLiteral("2025/26"));
      captioned<QComboBox>(*dialog, "Časť")->setCurrentIndex(1);
      button(*dialog, "OK")->click();
    });
    QVERIFY(window_->triggerAction("editSemesterProperties"));
    QCOMPARE(QString::fromStdString(readWholeFile(propertiesFileOf(std::filesystem::path("data") / "zoln.csv"))),
             QString::fromUtf8("nazov=Zimná časť 2025/26\nskolsky-rok=2025/26\ncast=zimná\n"));
    QCOMPARE(QString::fromStdString(cp1250ToUtf8(session().title())), QString::fromUtf8("Zimná časť 2025/26"));
  }
};

QTEST_MAIN(SemesterPropertiesDialogTest)
#include "semester_properties_dialog_test.moc"
