/*
 * Builds two dialogs: one edits the paths of a school year's winter and summer parts, the other
 * collects an answer for each pair of solvers who may be one person. Neither opens a file or acts
 * on the answers; the caller reads them with parts() and choices(). In the second dialog a line's
 * index is also its table row and its place in choices_, so a button writes the answer there and
 * showChoice then draws it from there.
 */
#include "ui/school_year_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

namespace {

constexpr int kChoiceColumn = 3;

}  // namespace

SchoolYearDialog::SchoolYearDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qtText("Školský rok"));
  setObjectName(QStringLiteral("schoolYearDialog"));
  auto* grid = new QGridLayout;
  auto addRow = [&](int row, const char* caption, const char* name, const char* accessible) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(qtText(accessible));
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 50);
    auto* label = new QLabel(qtText(caption));
    label->setBuddy(box);
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setAccessibleName(qtText(accessible) + QStringLiteral(" ..."));
    // Otherwise Enter typed in a path box could press "..." as the dialog's automatic default
    // button.
    choose->setAutoDefault(false);
    // The box is captured by value, because the click comes long after addRow has returned.
    connect(choose, &QPushButton::clicked, this, [this, box] { emit browse(box); });
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(choose, row, 2);
    return box;
  };
  winter_ = addRow(0, "&Zimná časť:", "winterPart", "Zimná časť");
  summer_ = addRow(1, "&Letná časť:", "summerPart", "Letná časť");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(okCancelButtons(this));
}

void SchoolYearDialog::setParts(const YearParts& parts) {
  winter_->setText(pathToQt(parts.winter));
  summer_->setText(pathToQt(parts.summer));
}

// Spaces around a typed or pasted path are dropped, so " a/b " is read as "a/b".
YearParts SchoolYearDialog::parts() const {
  return {pathFromQt(winter_->text().trimmed()), pathFromQt(summer_->text().trimmed())};
}

YearChoicesDialog::YearChoicesDialog(const std::vector<YearQuestionLine>& lines, QWidget* parent)
    : QDialog(parent), choices_(lines.size()) {
  setWindowTitle(qtText("Školský rok"));
  setObjectName(QStringLiteral("yearChoicesDialog"));
  auto* caption = new QLabel(qtText("&Títo riešitelia môžu byť ten istý človek; kým nezvolíte, sú to dvaja:"));
  table_ = new QTableWidget(static_cast<int>(lines.size()), 4);
  table_->setObjectName(QStringLiteral("yearChoices"));
  table_->setAccessibleName(qtText("Títo riešitelia môžu byť ten istý človek"));
  caption->setBuddy(table_);
  table_->setHorizontalHeaderLabels({qtText("Zimná časť"), qtText("Letná časť"), qtText("Prečo"), qtText("Voľba")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i);
    table_->setItem(row, 0, new QTableWidgetItem(toQt(lines[i].winter)));
    table_->setItem(row, 1, new QTableWidgetItem(toQt(lines[i].summer)));
    table_->setItem(row, 2, new QTableWidgetItem(toQt(lines[i].why)));
    // The empty item must exist before showChoice, which sets the text of the item it finds here.
    table_->setItem(row, kChoiceColumn, new QTableWidgetItem);
    choices_[i] = lines[i].same;
    showChoice(row);
  }
  table_->resizeColumnsToContents();
  if (!lines.empty()) table_->selectRow(0);
  auto* same = new QPushButton(qtText("&Ten istý"));
  auto* other = new QPushButton(qtText("&Iný"));
  for (QPushButton* button : {same, other}) button->setAutoDefault(false);
  connect(same, &QPushButton::clicked, this, [this] { choose(true); });
  connect(other, &QPushButton::clicked, this, [this] { choose(false); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(same);
  buttons->addWidget(other);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  layout->addWidget(okCancelButtons(this));
  resize(table_->horizontalHeader()->length() + 60, 360);
}

std::vector<std::optional<bool>> YearChoicesDialog::choices() const { return choices_; }

// Works on every selected row and does nothing when none is selected. An answer can be switched
// this way, but not taken back to undecided.
void YearChoicesDialog::choose(bool same) {
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    choices_[static_cast<size_t>(index.row())] = same;
    showChoice(index.row());
  }
}

// The first test asks whether there is an answer at all, the second what it is: nothing gives an
// empty cell, true "Ten istý", false "Iný".
void YearChoicesDialog::showChoice(int row) {
  const std::optional<bool>& choice = choices_[static_cast<size_t>(row)];
  table_->item(row, kChoiceColumn)->setText(!choice ? QString() : *choice ? qtText("Ten istý") : qtText("Iný"));
}
