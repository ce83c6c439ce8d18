/*
 * Shows the rows of a registration table as they would be saved and lets the user correct them. A
 * changed column mapping, or the tick for replacing letters, leads to remake(), which computes the
 * rows afresh and lays the user's earlier choices over them. A changed preview cell goes from
 * ChoiceDelegate to choose(), which writes it both to the row and to choices_ and refills that row
 * alone. choices_ is thus what outlives a remake; its key is the number shown in the first column,
 * not the position in the preview. The cells, ticks and summary are drawn from registrations_.
 */
#include "ui/registrations_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/solver_database.h"
#include "records/cp1250.h"
#include "records/stored_text.h"
#include "ui/qt_text.h"

namespace {

QTableWidgetItem* shownItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Leaving out ItemIsEditable, which a new item has by default, keeps the edit triggers from
  // opening an editor on this cell.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QString actionText(RowAction action) {
  switch (action) {
    case RowAction::Add: return qtText("Pridať");
    case RowAction::Update: return qtText("Aktualizovať");
    case RowAction::Skip: return qtText("Preskočiť");
  }
  // A value with no case above gives an empty text.
  return {};
}

QString gradeText(int32_t grade) { return grade == 0 ? qtText("?") : QString::number(grade); }

// The editors of the preview's choosing cells: a list of the row's choices,
// one a person can also type into to find a school by a part of its name.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  // The dialog is the parent because a view does not take ownership of its delegate.
  explicit ChoiceDelegate(RegistrationsDialog* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* box = new QComboBox(parent);
    box->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    for (const auto& choice : dialog_->choicesFor(index.row(), index.column())) box->addItem(choice.text, choice.value);
    // Only the school list can be typed into. setEditable comes first, as a box that is not
    // editable has no completer to set up below.
    if (index.column() == RegistrationsDialog::kSchool) {
      box->setEditable(true);
      // Without NoInsert, Enter would add the typed text as a new item with no data. setModelData
      // would then find it and read its missing data as 0, the index of the first school.
      box->setInsertPolicy(QComboBox::NoInsert);
      box->completer()->setFilterMode(Qt::MatchContains);
      // Inline completion, the default here, can only finish a text from its beginning; a match in
      // the middle of a name needs the popup.
      box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    }
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // The cell keeps its value under UserRole, so the current choice is found by value and not by
    // its caption. A value that is not offered gives -1, and the box opens with nothing selected.
    const int at = box->findData(index.data(Qt::UserRole));
    box->setCurrentIndex(at);
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // A school typed that is none of the choices changes nothing.
    const int at = box->findText(box->currentText());
    if (at < 0) return;
    // Passes on the choice's value, not its position in the list: grade 9 stands at position 1 but
    // is stored as 9.
    dialog_->choose(index.row(), index.column(), box->itemData(at).toInt());
  }

 private:
  RegistrationsDialog* dialog_;
};

}  // namespace

RegistrationsDialog::RegistrationsDialog(const RegistrationsRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), registrations_(request.preview) {
  setWindowTitle(qtText("Prihlášky"));
  setObjectName("registrationsDialog");
  auto* layout = new QVBoxLayout(this);
  buildMapping(layout);

  auto* previewLabel = new QLabel(qtText("&Riadky tabuľky, ako sa uložia:"));
  preview_ = new QTableWidget(0, kColumns);
  preview_->setObjectName("preview");
  preview_->setAccessibleName(qtText("Riadky tabuľky"));
  preview_->setHorizontalHeaderLabels({qtText("Riadok"), qtText("Akcia"), qtText("Meno"), qtText("Priezvisko"),
                                       qtText("Škola"), qtText("Ročník"), qtText("E-mail"), qtText("Problémy")});
  preview_->verticalHeader()->hide();
  preview_->horizontalHeader()->setStretchLastSection(true);
  preview_->setSelectionBehavior(QAbstractItemView::SelectRows);
  preview_->setSelectionMode(QAbstractItemView::SingleSelection);
  preview_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // The delegate serves all columns, but only the cells made by choosing() in fillRow are editable
  // and reach it.
  preview_->setItemDelegate(new ChoiceDelegate(this));
  previewLabel->setBuddy(preview_);
  layout->addWidget(previewLabel);
  layout->addWidget(preview_, 3);
  connect(preview_, &QTableWidget::currentCellChanged, this, [this] { showDuplicate(); });

  duplicate_ = new QLabel;
  duplicate_->setObjectName("duplicate");
  duplicate_->setWordWrap(true);
  layout->addWidget(duplicate_);
  replaceBox_ = new QWidget;
  replaceBox_->setObjectName("replaceFields");
  // The layout stays with replaceBox_ for good; showDuplicate() changes only the ticks in it.
  new QVBoxLayout(replaceBox_);
  replaceBox_->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(replaceBox_);

  summary_ = new QLabel;
  summary_->setObjectName("summary");
  layout->addWidget(summary_);
  auto* buttons = new QDialogButtonBox;
  add_ = buttons->addButton(qtText("Pridať"), QDialogButtonBox::AcceptRole);
  add_->setObjectName("add");
  QPushButton* cancel = buttons->addButton(qtText("Zrušiť"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Must come after all the widgets are made: remake() fills the preview, the ticks and the
  // summary.
  remake();
  resize(1000, 700);
}

// Makes one line per caption, with a box for the field that column feeds. Runs before the preview
// exists, so nothing in it may lead to remake() yet.
void RegistrationsDialog::buildMapping(QVBoxLayout* layout) {
  auto* label = new QLabel(qtText("&Stĺpce tabuľky:"));
  mapping_ = new QTableWidget(static_cast<int>(registrations_.captions.size()), 2);
  mapping_->setObjectName("mapping");
  mapping_->setAccessibleName(qtText("Stĺpce tabuľky"));
  mapping_->setHorizontalHeaderLabels({qtText("Stĺpec"), qtText("Pole riešiteľa")});
  mapping_->verticalHeader()->hide();
  mapping_->horizontalHeader()->setStretchLastSection(true);
  label->setBuddy(mapping_);
  for (int column = 0; column < mapping_->rowCount(); ++column) {
    // The captions are UTF-8, unlike the solvers' texts, which are Windows-1250 and go through
    // toQt().
    const QString caption = QString::fromUtf8(registrations_.captions[static_cast<size_t>(column)]);
    mapping_->setItem(column, 0, shownItem(caption));
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("field%1").arg(column));
    box->setAccessibleName(caption);
    for (const FormField field : kFormFields) box->addItem(toQt(formFieldCaption(field)), static_cast<int>(field));
    // The mapping may be shorter than the captions. With 8 captions and 6 mapped columns, the last
    // two start as None.
    const FormField field = static_cast<size_t>(column) < registrations_.mapping.size()
                                ? registrations_.mapping[static_cast<size_t>(column)]
                                : FormField::None;
    box->setCurrentIndex(box->findData(static_cast<int>(field)));
    // Connected only after the box is filled and set, because both can change its index and would
    // call remake() before there is a preview.
    connect(box, &QComboBox::currentIndexChanged, this, [this, column, box] {
      // Brings a short mapping to full length first, so that the index on the next line is in
      // range.
      registrations_.mapping.resize(registrations_.captions.size(), FormField::None);
      registrations_.mapping[static_cast<size_t>(column)] = static_cast<FormField>(box->currentData().toInt());
      remake();
    });
    mapping_->setCellWidget(column, 1, box);
  }
  mapping_->resizeColumnsToContents();
  layout->addWidget(label);
  layout->addWidget(mapping_, 1);

  replaceLetters_ = new QCheckBox(qtText("&Písmená, ktoré Windows-1250 nemá, nahradiť podobnými (ñ → n)"));
  replaceLetters_->setObjectName("replaceLetters");
  connect(replaceLetters_, &QCheckBox::toggled, this, [this](bool on) {
    registrations_.replaceLetters = on;
    remake();
  });
  layout->addWidget(replaceLetters_);
}

// The preview from the table with the mapping as it is now, the user's
// choices of each row put back on top.
void RegistrationsDialog::remake() {
  // The mapping and the letters setting are read from the old registrations_, which is replaced
  // only once the new rows are complete.
  registrations_ = [&] {
    Registrations made = previewRegistrations(request_.table, registrations_.mapping, registrations_.replaceLetters,
                                              request_.semester, request_.matcher);
    return made;
  }();
  for (RegistrationRow& row : registrations_.rows) {
    const auto found = choices_.find(row.row);
    if (found == choices_.end()) continue;
    const RowChoice& choice = found->second;
    // With a new mapping a row may no longer match a solver, and Update would have nobody to
    // update; the fresh action then stands. The choice stays in choices_ and applies again if a
    // later mapping brings the match back.
    if (choice.action && (*choice.action != RowAction::Update || row.existing >= 0)) row.action = *choice.action;
    // Tests whether a choice was made, not its value, so a deliberate "?" (school -1, or grade 0
    // below) is put back too.
    if (choice.school) row.solver.schoolIndex = *choice.school;
    if (choice.grade) row.solver.grade = *choice.grade;
    row.replace = choice.replace;
  }
  filling_ = true;
  preview_->setRowCount(static_cast<int>(registrations_.rows.size()));
  for (int row = 0; row < preview_->rowCount(); ++row) fillRow(row);
  filling_ = false;
  preview_->resizeColumnsToContents();
  // Called directly because the current row can stay the same while its contents change, and then
  // no currentCellChanged arrives.
  showDuplicate();
  showSummary();
}

// A row without a known school shows "? " and the school as written in the table, so the user can
// see what to look for.
QString RegistrationsDialog::schoolText(const RegistrationRow& row) const {
  const School* school = schoolAt(request_.schools, row.solver.schoolIndex);
  if (!school) return qtText("? ") + toQt(row.writtenSchool);
  // The dash is converted to Windows-1250 before joining, since toQt() decodes the whole string as
  // that encoding.
  return toQt(std::string(school->code()) + win1250(" – ") + school->longLabel());
}

void RegistrationsDialog::fillRow(int row) {
  const RegistrationRow& entry = registrations_.rows[static_cast<size_t>(row)];
  // Makes an editable cell: the text is for the eye, the value under UserRole is what
  // setEditorData looks up.
  auto choosing = [](const QString& text, int value) {
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, value);
    return item;
  };
  preview_->setItem(row, kRow, shownItem(QString::number(entry.row)));
  preview_->setItem(row, kAction, choosing(actionText(entry.action), static_cast<int>(entry.action)));
  preview_->setItem(row, kFirstName, shownItem(toQt(entry.solver.firstName())));
  preview_->setItem(row, kSurname, shownItem(toQt(entry.solver.surname())));
  preview_->setItem(row, kSchool, choosing(schoolText(entry), entry.solver.schoolIndex));
  preview_->setItem(row, kGrade, choosing(gradeText(entry.solver.grade), entry.solver.grade));
  preview_->setItem(row, kEmail, shownItem(toQt(entry.solver.email())));
  QStringList problems;
  for (const std::string& problem : rowProblems(entry, request_.semester, registrations_)) problems << toQt(problem);
  QString letters = QString::fromUcs4(entry.unheld.data(), static_cast<qsizetype>(entry.unheld.size()));
  // The letters follow the problems as one last entry in brackets: a problem P and the letter ñ
  // read "P; (ñ)".
  if (!letters.isEmpty()) problems << qtText("(%1)").arg(letters);
  auto* problemsItem = shownItem(problems.join(qtText("; ")));
  // Red marks the same rows that showSummary() counts as waiting for a choice; a skipped row keeps
  // the normal colour whatever its problems.
  if (!rowTaken(entry) && entry.action != RowAction::Skip) problemsItem->setForeground(Qt::darkRed);
  preview_->setItem(row, kProblems, problemsItem);
}

// Gives the texts and values offered in one cell. Columns other than action, grade and school get
// an empty list.
std::vector<RegistrationsDialog::Choice> RegistrationsDialog::choicesFor(int row, int column) const {
  const RegistrationRow& entry = registrations_.rows.at(static_cast<size_t>(row));
  std::vector<Choice> choices;
  if (column == kAction) {
    choices.push_back({actionText(RowAction::Add), static_cast<int>(RowAction::Add)});
    // Update is offered only where the row matches a solver of the semester, the same condition
    // remake() applies to a remembered action.
    if (entry.existing >= 0) choices.push_back({actionText(RowAction::Update), static_cast<int>(RowAction::Update)});
    choices.push_back({actionText(RowAction::Skip), static_cast<int>(RowAction::Skip)});
  } else if (column == kGrade) {
    for (const int32_t grade : {0, 9, 1, 2, 3, 4}) choices.push_back({gradeText(grade), grade});
  } else if (column == kSchool) {
    // The candidates first, then every school of the database.
    auto add = [&](int32_t index) {
      const School& school = request_.schools[static_cast<size_t>(index)];
      // An entry with neither code nor name is left out, but the others keep their own index as
      // value, so gaps do not shift them.
      if (school.code().empty() && school.name().empty()) return;
      choices.push_back({toQt(std::string(school.code()) + win1250(" – ") + school.longLabel()), index});
    };
    // The value -1 stands for no known school and lets the user take back a choice.
    choices.push_back({qtText("? ") + toQt(entry.writtenSchool), -1});
    // A candidate appears again in the full list with the same text and value, so it does not
    // matter which of the two is picked.
    for (const SchoolCandidate& candidate : entry.school.candidates) add(candidate.school);
    for (size_t i = 0; i < request_.schools.size(); ++i) add(static_cast<int32_t>(i));
  }
  return choices;
}

// Stores the value twice: in the row for what is shown now, and in choices_ so that the next
// remake() can restore it. The first choice for a row creates its entry there.
void RegistrationsDialog::choose(int row, int column, int value) {
  RegistrationRow& entry = registrations_.rows.at(static_cast<size_t>(row));
  RowChoice& choice = choices_[entry.row];
  if (column == kAction) choice.action = entry.action = static_cast<RowAction>(value);
  if (column == kSchool) choice.school = entry.solver.schoolIndex = value;
  if (column == kGrade) choice.grade = entry.solver.grade = value;
  filling_ = true;
  fillRow(row);
  filling_ = false;
  // The ticks depend on all three columns: the action enables them, and the school and grade
  // decide whether theirs appear. Other rows' ticks are not on screen.
  if (row == preview_->currentRow()) showDuplicate();
  showSummary();
}

// Called from a tick's own signal, so it must not call showDuplicate(), which would delete that
// tick while it is still sending.
void RegistrationsDialog::setReplaced(int row, size_t field, bool replaced) {
  RegistrationRow& entry = registrations_.rows.at(static_cast<size_t>(row));
  choices_[entry.row].replace[field] = entry.replace[field] = replaced;
}

// For a row of a solver already there: whom it duplicates, and a tick for
// each of that solver's filled fields the row would write otherwise.
void RegistrationsDialog::showDuplicate() {
  // Deleting a tick also takes it out of the layout. Only widgets are looked for, so the layout
  // itself remains.
  for (QWidget* old : replaceBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
  const int row = preview_->currentRow();
  // No current cell gives row -1 and so a null entry, as does a row past the end.
  const RegistrationRow* entry =
      row >= 0 && static_cast<size_t>(row) < registrations_.rows.size() ? &registrations_.rows[static_cast<size_t>(row)]
                                                                         : nullptr;
  if (!entry || entry->existing < 0) {
    duplicate_->clear();
    duplicate_->hide();
    replaceBox_->hide();
    return;
  }
  const Solver& existing = request_.semester.solvers[static_cast<size_t>(entry->existing)];
  duplicate_->setText(qtText("Riadok %1 je v semestri už ako %2 (%3). „Aktualizovať“ doplní jeho prázdne polia; "
                             "vyplnené zmení len zaškrtnuté:")
                          .arg(entry->row)
                          .arg(toQt(dialogTitle(existing, request_.schools)))
                          .arg(toQt(reasonsText(entry->reasons))));
  duplicate_->show();
  auto addTick = [&](size_t field, const QString& caption, const QString& before, const QString& after) {
    auto* tick = new QCheckBox(qtText("Zmeniť %1: „%2“ → „%3“").arg(caption, before, after), replaceBox_);
    tick->setObjectName(QStringLiteral("replace%1").arg(field));
    // Set before connecting, so that showing a stored tick is not recorded as a new choice by the
    // user.
    tick->setChecked(entry->replace[field]);
    // Under another action the tick stays visible with its state but cannot be changed; choose()
    // redraws it when the action changes.
    tick->setEnabled(entry->action == RowAction::Update);
    connect(tick, &QCheckBox::toggled, this, [this, row, field](bool on) { setReplaced(row, field, on); });
    replaceBox_->layout()->addWidget(tick);
  };
  // The number of the text is also its place in replace; the school and grade use kMergeSchool and
  // kMergeGrade there.
  for (size_t i = 0; i < Solver::kTexts; ++i) {
    const auto text = static_cast<Solver::Text>(i);
    // No tick where either side is empty or both are equal: there is no filled value to overwrite
    // with a different one.
    if (existing.text(text).empty() || entry->solver.text(text).empty() ||
        existing.text(text) == entry->solver.text(text))
      continue;
    addTick(i, toQt(solverTextCaption(text)), toQt(existing.text(text)), toQt(entry->solver.text(text)));
  }
  if (entry->solver.schoolIndex >= 0 && entry->solver.schoolIndex != existing.schoolIndex)
    addTick(kMergeSchool, qtText("školu"), toQt(schoolLabelOf(request_.schools, existing.schoolIndex)),
            toQt(schoolLabelOf(request_.schools, entry->solver.schoolIndex)));
  // Grade 0 counts as not filled in. An existing 2 against 3 in the row gets a tick, an existing 0
  // against 3 gets none.
  if (entry->solver.grade != 0 && existing.grade != 0 && entry->solver.grade != existing.grade)
    addTick(kMergeGrade, qtText("ročník"), QString::number(existing.grade), QString::number(entry->solver.grade));
  replaceBox_->setVisible(!replaceBox_->findChildren<QCheckBox*>().isEmpty());
}

// Puts each row under exactly one heading, so the four counts add up to the total. Of 10 rows with
// 2 skipped and 1 not taken, the other 7 are split between added and updated.
void RegistrationsDialog::showSummary() {
  size_t added = 0, updated = 0, skipped = 0, held = 0;
  for (const RegistrationRow& row : registrations_.rows) {
    // Skip is tested first, so a skipped row never counts as waiting, even if it has problems.
    if (row.action == RowAction::Skip) {
      ++skipped;
    } else if (!rowTaken(row)) {
      ++held;
    } else {
      ++(row.action == RowAction::Add ? added : updated);
    }
  }
  summary_->setText(qtText("Riadkov: %1. Pridá sa: %2, aktualizuje sa: %3, preskočí sa: %4, čaká na voľbu: %5.")
                        .arg(registrations_.rows.size())
                        .arg(added)
                        .arg(updated)
                        .arg(skipped)
                        .arg(held));
}
