// The dialog of possible duplicates.
#include "ui/duplicates_dialog.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/qt_text.h"

namespace {

// The fields in the order of Solver::Text, then the school and the grade,
// with the captions of the solver database dialog.
const char* const kFieldCaptions[kMergeFields] = {
    "Meno:", "Priezvisko:",  "Prezývka:", "Adresa:",  "Kor. adresa:", "E-mail:",
    "Www:",  "Rodné číslo:", "ID karta:", "Telefón:", "Škola:",       "Ročník:",
};

QString NameOf(const Solver& solver) { return toQt(solver.displayName(false)).trimmed(); }

// Fields below Solver::kTexts are cast straight to the enum, kMergeGrade is the grade, and what
// remains is taken as the school. A school index that finds no school is shown as the bare number,
// so two different unknown schools still look different.
QString FieldText(const Solver& solver, const SchoolList& schools, size_t field) {
  if (field < Solver::kTexts) return toQt(solver.text(static_cast<Solver::Text>(field)));
  if (field == kMergeGrade) return QString::number(solver.grade);
  const School* school = schoolAt(schools, solver.schoolIndex);
  return school ? toQt(school->code()) : QString::number(solver.schoolIndex);
}

QString CellText(int series, int problem) { return qtText("%1. séria, úloha %2").arg(series).arg(problem); }

// Cells where the two sides disagree stand out in the points table.
void MarkConflict(QTableWidgetItem* item) {
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
  item->setBackground(QColor(255, 214, 153));
}

}  // namespace

// One row a group, its text made when the list draws the row: thousands of
// one name make one row, and the rows of a long list cost nothing until
// they are scrolled to.
class DuplicateGroupsModel : public QAbstractListModel {
 public:
  // Both are kept by reference: the model reads the dialog's own list, which may therefore change
  // only inside reset().
  DuplicateGroupsModel(const Session& session, const std::vector<DuplicateOffer>& offers, QObject* parent)
      : QAbstractListModel(parent), session_(session), offers_(offers) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(offers_.size());
  }
  // The solvers are looked up at each call and used without a null test, so the offers must be
  // found again whenever solvers are removed. A group of 5 shows its offered pair, then "a ďalší
  // (spolu 5)", and the reasons of the whole group; a group of 2 shows the pair's reasons.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= offers_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const DuplicateOffer& offer = offers_[static_cast<size_t>(index.row())];
    QString text =
        NameOf(*session_.solverAt(offer.pair.first)) + qtText(" — ") + NameOf(*session_.solverAt(offer.pair.second));
    const size_t members = offer.group.members.size();
    if (members > 2) text += qtText(" a ďalší (spolu %1)").arg(members);
    return text + qtText("   (") + toQt(reasonsText(members > 2 ? offer.group.reasons : offer.pair.reasons)) +
           QLatin1Char(')');
  }
  // The groups were found again.
  void reset(const std::function<void()>& change) {
    // The list is replaced between the two calls, so views drop their old indexes and ask for the
    // row count again.
    beginResetModel();
    change();
    endResetModel();
  }

 private:
  const Session& session_;
  const std::vector<DuplicateOffer>& offers_;
};

DuplicatesDialog::DuplicatesDialog(Session& session, Commands& commands, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(session), commands_(commands), dialogs_(dialogs) {
  setObjectName(QStringLiteral("duplicatesDialog"));
  setWindowTitle(qtText("Možné duplikáty"));
  build();
  resize(760, 700);
  // Comes last because it fills the widgets that build() makes.
  refresh(0);
}

void DuplicatesDialog::build() {
  auto* layout = new QVBoxLayout(this);
  auto* pairsLabel = new QLabel(qtText("&Dvojice riešiteľov, ktorí sú možno jeden človek:"), this);
  groupsModel_ = new DuplicateGroupsModel(session_, offers_, this);
  pairList_ = new QListView(this);
  pairList_->setObjectName(QStringLiteral("pairList"));
  // Lets the view measure one row for all; otherwise it would ask for the text of each to lay out
  // the list.
  pairList_->setUniformItemSizes(true);
  pairList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pairList_->setModel(groupsModel_);
  pairList_->setAccessibleName(qtText("Dvojice"));
  pairList_->setMaximumHeight(130);
  pairsLabel->setBuddy(pairList_);
  reasons_ = new QLabel(this);
  reasons_->setObjectName(QStringLiteral("reasonsLabel"));
  reasons_->setTextFormat(Qt::PlainText);

  auto* choicesLabel = new QLabel(qtText("Čo platí po &zlúčení (prvý zostane, druhý sa vymaže):"), this);
  choices_ = new QTableWidget(0, 3, this);
  choices_->setObjectName(QStringLiteral("choiceTable"));
  choices_->setAccessibleName(qtText("Čo platí po zlúčení"));
  choices_->setHorizontalHeaderLabels({qtText("Pole"), qtText("Prvý"), qtText("Druhý")});
  choices_->verticalHeader()->hide();
  choices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  choices_->setSelectionMode(QAbstractItemView::NoSelection);
  choices_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  choices_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  choicesLabel->setBuddy(choices_);

  auto* pointsLabel = new QLabel(qtText("&Body:"), this);
  // Three rows a series, and two columns after the problems: the series' sum and the running
  // total.
  points_ = new QTableWidget(3 * kSeries, kProblems + 2, this);
  points_->setObjectName(QStringLiteral("pointsTable"));
  points_->setAccessibleName(qtText("Body"));
  QStringList columns;
  for (int problem = 1; problem <= kProblems; ++problem) columns << QString::number(problem);
  columns << qtText("Súčet") << qtText("Priebežne");
  points_->setHorizontalHeaderLabels(columns);
  QStringList rows;
  for (int series = 1; series <= kSeries; ++series)
    rows << qtText("%1. séria: prvý").arg(series) << qtText("%1. séria: druhý").arg(series)
         << qtText("%1. séria: po zlúčení").arg(series);
  points_->setVerticalHeaderLabels(rows);
  points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  points_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (int column = kProblems; column < kProblems + 2; ++column)
    points_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // All nine rows at once, as compact as the text allows; the choices above
  // take the height that is left.
  const int rowHeight = fontMetrics().height() + 6;
  points_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  points_->verticalHeader()->setDefaultSectionSize(rowHeight);
  points_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows, header and both frame edges together; with the scroll bar off, a lower table would cut
  // off its last rows.
  points_->setFixedHeight(rowHeight * points_->rowCount() + points_->horizontalHeader()->sizeHint().height() +
                          2 * points_->frameWidth());
  pointsLabel->setBuddy(points_);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(qtText(caption), this);
    b->setObjectName(qtText(name));
    // The mnemonic sign is taken out: "Zlúči&ť" is announced as "Zlúčiť".
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    buttons->addWidget(b);
    return b;
  };
  mergeButton_ = button("mergeButton", "Zlúči&ť");
  notSameButton_ = button("notSameButton", "&Nie je to ten istý");
  buttons->addStretch();
  closeButton_ = button("closeButton", "Zavrieť");

  layout->addWidget(pairsLabel);
  layout->addWidget(pairList_);
  layout->addWidget(reasons_);
  layout->addWidget(choicesLabel);
  layout->addWidget(choices_, 1);
  layout->addWidget(pointsLabel);
  layout->addWidget(points_);
  layout->addLayout(buttons);

  // Must follow setModel(), which gives the view a new selection model; a connection made to an
  // earlier one would not see the rows change.
  connect(pairList_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showPair(); });
  connect(mergeButton_, &QPushButton::clicked, this, [this] { merge(); });
  connect(notSameButton_, &QPushButton::clicked, this, [this] { setAside(); });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

int DuplicatesDialog::currentRow() const { return pairList_->currentIndex().row(); }

// The pair shown, or null when no row is current (row -1). It points into offers_, so it is good
// only until refresh() replaces that list.
const DuplicatePair* DuplicatesDialog::shownPair() const {
  const int row = currentRow();
  return row >= 0 && static_cast<size_t>(row) < offers_.size() ? &offers_[static_cast<size_t>(row)].pair : nullptr;
}

// Asks for the groups again and shows the pair at the given row, or at the last row when the list
// has become shorter.
void DuplicatesDialog::refresh(int row) {
  {
    // Choosing the row would otherwise run showPair() through currentChanged as well; blocked, it
    // runs just once, below, and also when the row number stays the same.
    const QSignalBlocker blocker(pairList_->selectionModel());
    groupsModel_->reset([&] { offers_ = commands_.duplicateGroups(); });
    // After the last of 4 groups goes, row 3 becomes min(3, 2) = 2. An empty list gives -1, whose
    // index is invalid, so nothing is current.
    const int shown = offers_.empty() ? -1 : std::min(row, static_cast<int>(offers_.size()) - 1);
    pairList_->setCurrentIndex(groupsModel_->index(shown, 0));
  }
  showPair();
}

// Starts a new merge plan for the current pair, then redraws what depends on it. The plan must
// come first, since the three calls at the end read it. Sides picked for a pair are not kept:
// leaving its row and coming back starts again from planMerge().
void DuplicatesDialog::showPair() {
  const DuplicatePair* pair = shownPair();
  if (pair) {
    plan_ = planMerge(*session_.solverAt(pair->first), *session_.solverAt(pair->second));
    reasons_->setText(qtText("Spárované pre: ") + toQt(reasonsText(pair->reasons)));
  } else {
    plan_ = MergePlan();
    reasons_->setText(qtText("Žiadne možné duplikáty."));
  }
  fillChoices();
  fillPoints();
  enableButtons();
}

// Adds a row with a caption and a radio button for each side. A click passes the side to choose,
// which writes it into plan_, and then the points and buttons are brought up to date.
void DuplicatesDialog::addChoice(const QString& caption, const QString& first, const QString& second,
                                 std::optional<MergeSide> chosen, const std::function<void(MergeSide)>& choose) {
  const int row = choices_->rowCount();
  choices_->insertRow(row);
  choices_->setItem(row, 0, new QTableWidgetItem(caption));
  QRadioButton* sides[2] = {new QRadioButton(first), new QRadioButton(second)};
  // Limits the exclusive choice to this row: the table gives all its cell widgets one parent, so
  // without groups a click in one row would uncheck another. Owned by the first button, the group
  // goes when the row does.
  auto* group = new QButtonGroup(sides[0]);
  for (int side = 0; side < 2; ++side) {
    sides[side]->setAccessibleName(caption + QLatin1Char(' ') + sides[side]->text());
    // Relies on MergeSide numbering the first side 0 and the second 1. With nothing chosen, both
    // buttons stay off.
    sides[side]->setChecked(chosen && static_cast<int>(*chosen) == side);
    // Equal values leave nothing to choose.
    sides[side]->setEnabled(first != second);
    group->addButton(sides[side], side);
    choices_->setCellWidget(row, side + 1, sides[side]);
  }
  // idClicked comes from the user's clicks, not from setChecked(), so filling the table changes no
  // plan. The choices are not refilled here, as that would delete the very button being clicked.
  connect(group, &QButtonGroup::idClicked, this, [this, choose](int side) {
    choose(static_cast<MergeSide>(side));
    fillPoints();
    enableButtons();
  });
}

void DuplicatesDialog::fillChoices() {
  // Removes the old rows together with their buttons, whose handlers belong to the pair shown
  // before.
  choices_->setRowCount(0);
  const DuplicatePair* pair = shownPair();
  if (!pair) return;
  const Solver& first = *session_.solverAt(pair->first);
  const Solver& second = *session_.solverAt(pair->second);
  // The conflicts first: nothing is merged until each is chosen.
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem)
      if (isPointsConflict(first, second, series, problem))
        addChoice(CellText(series, problem), toQt(first.pointsText(series, problem)),
                  toQt(second.pointsText(series, problem)), plan_.cell(series, problem),
                  [this, series, problem](MergeSide side) { plan_.cell(series, problem) = side; });
  // Every field gets a row, even where both sides agree; the callbacks keep the field's index and
  // write into whatever plan_ is current.
  for (size_t field = 0; field < kMergeFields; ++field)
    addChoice(qtText(kFieldCaptions[field]), FieldText(first, session_.schools, field),
              FieldText(second, session_.schools, field), plan_.fields[field],
              [this, field](MergeSide side) { plan_.fields[field] = side; });
}

// Each series: the first's row, the second's, and what the merge makes of
// them; a problem not yet chosen shows "?" there, and so do the sums it
// would change.
void DuplicatesDialog::fillPoints() {
  points_->clearContents();
  const DuplicatePair* pair = shownPair();
  if (!pair) return;
  const Solver& first = *session_.solverAt(pair->first);
  const Solver& second = *session_.solverAt(pair->second);
  // Made from the plan as it stands, so cells still open hold no decision yet; their text is
  // covered by "?" below.
  const Solver merged = mergedSolver(first, second, plan_);
  // Set once a series has an open conflict, and never cleared: running totals carry it into all
  // later series.
  bool earlierOpen = false;
  for (int series = 1; series <= kSeries; ++series) {
    // The series' first row: 0, 3, 6.
    const int top = 3 * (series - 1);
    bool seriesOpen = false;
    for (int column = 1; column <= kProblems + 2; ++column) {
      // Past the problems, the first column maps to kSeriesScoreColumn and the second to the one
      // after it, as pointsText() expects.
      const int cell = column <= kProblems ? column : column - kProblems - 1 + kSeriesScoreColumn;
      const bool conflict = column <= kProblems && isPointsConflict(first, second, series, column);
      const bool chosen = !conflict || plan_.cell(series, column).has_value();
      if (!chosen) seriesOpen = true;
      // With one open conflict in series 2, "?" stands in that problem, in the sum of series 2 and
      // in the running totals of series 2 and 3. Series 1 and the sum of series 3 stay known. This
      // needs the problems to be visited before the sums, so that seriesOpen is final by then.
      const bool unknown = column <= kProblems          ? !chosen
                           : cell == kSeriesScoreColumn ? seriesOpen
                                                        : seriesOpen || earlierOpen;
      const Solver* sides[] = {&first, &second, &merged};
      for (int side = 0; side < 3; ++side) {
        QString text = toQt(sides[side]->pointsText(series, cell));
        // Only the merged row can be unknown; the two solvers' own rows show their real points and
        // sums.
        if (side == 2 && unknown) text = QStringLiteral("?");
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        // The mark stays after a side is chosen, in all three rows, so a decided conflict can
        // still be found.
        if (conflict) MarkConflict(item);
        points_->setItem(top + side, column - 1, item);
      }
    }
    earlierOpen = earlierOpen || seriesOpen;
  }
}

void DuplicatesDialog::enableButtons() {
  const bool shown = shownPair() != nullptr;
  // Merging waits until the plan is complete, whereas setting a pair aside needs no choices.
  mergeButton_->setEnabled(shown && plan_.complete());
  notSameButton_->setEnabled(shown);
}

void DuplicatesDialog::merge() {
  const DuplicatePair* pair = shownPair();
  if (!pair) return;
  // Read before refresh(), whose model reset clears the current row. The pair must likewise be
  // used before then, as it lies in the list being replaced.
  const int row = currentRow();
  guarded(dialogs_, [&] { commands_.mergeDuplicates(*pair, plan_); });
  refresh(row);
}

// Records that the shown pair is not one person and drops the plan unused; the groups are then
// asked for again rather than the row simply removed.
void DuplicatesDialog::setAside() {
  const DuplicatePair* pair = shownPair();
  if (!pair) return;
  const int row = currentRow();
  commands_.markNotDuplicates(*pair);
  refresh(row);
}
