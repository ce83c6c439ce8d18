/*
 * Edits a semester's title, school year and part in a small form. setIdentity fills the widgets
 * and identity() reads them back, so the widgets themselves hold the state. The part travels as an
 * index into kParts, which the combo box's items have to follow.
 */
#include "ui/semester_properties_dialog.h"

#include <algorithm>
#include <iterator>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

namespace {

// The items of "Časť:" in the order of SemesterPart.
constexpr SemesterPart kParts[] = {SemesterPart::Unknown, SemesterPart::Winter, SemesterPart::Summer};

// The box has no parent yet; it gets one when the form's layout is set on the dialog.
QLineEdit* textBox(const char* name, const char* caption) {
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(qtText(caption));
  return box;
}

}  // namespace

SemesterPropertiesDialog::SemesterPropertiesDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qtText("Vlastnosti semestra"));
  setObjectName(QStringLiteral("semesterPropertiesDialog"));
  title_ = textBox("title", "Názov");
  title_->setPlaceholderText(qtText("Zimná časť 2025/26"));
  title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 40);
  schoolYear_ = textBox("schoolYear", "Školský rok");
  schoolYear_->setPlaceholderText(qtText("2025/26"));
  part_ = new QComboBox;
  part_->setObjectName(QStringLiteral("part"));
  part_->setAccessibleName(qtText("Časť"));
  // Same order as kParts: the empty item 0 is Unknown, 1 is Winter and 2 is Summer.
  part_->addItems({QString(), qtText("zimná"), qtText("letná")});
  auto* form = new QFormLayout;
  form->addRow(qtText("&Názov:"), title_);
  form->addRow(qtText("Školský &rok:"), schoolYear_);
  form->addRow(qtText("Čas&ť:"), part_);
  QDialogButtonBox* buttons = okCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void SemesterPropertiesDialog::setIdentity(const SemesterIdentity& identity) {
  title_->setText(toQt(identity.title));
  schoolYear_->setText(toQt(identity.schoolYear));
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (kParts[i] == identity.part) part_->setCurrentIndex(i);
}

// A combo box with nothing selected has index -1, which max turns into 0, so the part is then
// Unknown instead of a read before the array.
SemesterIdentity SemesterPropertiesDialog::identity() const {
  return {fromQt(title_->text().trimmed()), fromQt(schoolYear_->text().trimmed()),
          kParts[std::max(0, part_->currentIndex())]};
}
