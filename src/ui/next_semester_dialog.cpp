/*
 * Fills a list from the given graduates and turns the ticks left in it back into solver indices.
 * Each row carries its solver's index as item data, so reading the result needs neither the row
 * number nor the text. The school year box governs both ends: toggling it enables or disables the
 * list, and the result ignores the ticks while it is off.
 */
#include "ui/next_semester_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

namespace {

// The solver's index in the semester, kept with the line.
constexpr int kSolverRole = Qt::UserRole;

}  // namespace

NextSemesterDialog::NextSemesterDialog(const std::vector<GraduateEntry>& graduates, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Nový semester z aktuálneho"));
  setObjectName(QStringLiteral("nextSemesterDialog"));
  newSchoolYear_ = new QCheckBox(QString::fromUtf8("Nový školský rok"));
  newSchoolYear_->setAccessibleName(QString::fromUtf8("Nový školský rok"));
  caption_ = new QLabel(QString::fromUtf8("&Maturanti (zaškrtnutí sa vynechajú):"));
  graduates_ = new QListWidget;
  graduates_->setObjectName(QStringLiteral("graduates"));
  graduates_->setAccessibleName(QString::fromUtf8("Maturanti (zaškrtnutí sa vynechajú)"));
  caption_->setBuddy(graduates_);
  for (const GraduateEntry& entry : graduates) {
    auto* item = new QListWidgetItem(toQt(entry.text), graduates_);
    item->setData(kSolverRole, entry.solver);
    // A grade to look at has no check: its solver stays either way.
    if (entry.finishing) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    } else {
      // Qt makes new list items checkable by default, so the flag has to be taken away; choice()
      // also tells these rows apart by it.
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
  }
  if (graduates_->count() > 0) graduates_->setCurrentRow(0);
  QDialogButtonBox* buttons = okCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(newSchoolYear_);
  layout->addWidget(caption_);
  layout->addWidget(graduates_);
  layout->addWidget(buttons);
  connect(newSchoolYear_, &QCheckBox::toggled, this, &NextSemesterDialog::enableList);
  // toggled is emitted only on a change, so the first state is set by hand: the box starts
  // unchecked and the list disabled.
  enableList();
}

NextSemesterChoice NextSemesterDialog::choice() const {
  NextSemesterChoice choice;
  choice.newSchoolYear = newSchoolYear_->isChecked();
  // The rows start ticked, so without this return an untouched list would leave solvers out
  // although no new year was chosen.
  if (!choice.newSchoolYear) return choice;
  for (int row = 0; row < graduates_->count(); ++row) {
    const QListWidgetItem* item = graduates_->item(row);
    // With solver 3 ticked, 7 unticked and 9 without a check, leftOut becomes {3}.
    if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
      choice.leftOut.push_back(item->data(kSolverRole).toInt());
  }
  return choice;
}

void NextSemesterDialog::enableList() {
  caption_->setEnabled(newSchoolYear_->isChecked());
  graduates_->setEnabled(newSchoolYear_->isChecked());
}
