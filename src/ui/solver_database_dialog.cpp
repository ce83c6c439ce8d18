// The solver database dialog.
#include "ui/solver_database_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QValidator>

#include "app/session.h"
#include "ui/qt_text.h"

namespace {

constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 76;
constexpr int kFieldLeft = 102;
constexpr QSize kFieldSize{250, 21};
constexpr QSize kDialogSize{380, 417};
// The note of a similar solver stands to the right of the names.
constexpr int kNoteWidth = 200;

// A text typed or pasted into a field goes into one line of the semester
// file as it is: a ";" or a line break there would shift every later field
// of the line. Such characters are dropped as they come in, and so are
// those that Windows-1250 cannot hold, which would otherwise turn into "?".
class FieldFilter : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    QString kept;
    kept.reserve(input.size());
    int keptPos = 0;
    for (qsizetype i = 0; i < input.size();) {
      qsizetype length = 1;
      char32_t ch = input.at(i).unicode();
      if (input.at(i).isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
        ch = QChar::surrogateToUcs4(input.at(i), input.at(i + 1));
        length = 2;
      }
      if (fieldTakes(ch)) {
        kept.append(input.mid(i, length));
        if (i < pos) keptPos += static_cast<int>(length);
      }
      i += length;
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
  }
};

QLabel* addLabel(QWidget* parent, const char* caption, int top) {
  auto* label = new QLabel(qtText(caption), parent);
  label->setGeometry(kLabelLeft, top, kLabelWidth, 13);
  return label;
}

}  // namespace

SolverDatabaseDialog::SolverDatabaseDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("solverDatabaseDialog"));
  setWindowTitle(qtText("Databáza riešiteľov:"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);
  setFixedSize(kDialogSize);
  move(222, 109);
  buildControls();
  enableFields();
}

QLineEdit* SolverDatabaseDialog::addEdit(const char* name, const char* caption, int top) {
  QLabel* label = addLabel(this, caption, top + 2);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(qtText(name));
  edit->setAccessibleName(label->text());
  edit->setGeometry(QRect({kFieldLeft, top}, kFieldSize));
  edit->setValidator(new FieldFilter(edit));
  edit->installEventFilter(this);
  label->setBuddy(edit);
  return edit;
}

void SolverDatabaseDialog::buildControls() {
  edits_[0] = addEdit("firstNameEdit", "Meno:", 8);
  edits_[1] = addEdit("surnameEdit", "Priezvisko:", 38);

  QLabel* schoolLabel = addLabel(this, "Škola:", 70);
  schoolCombo_ = new QComboBox(this);
  schoolCombo_->setObjectName(QStringLiteral("schoolCombo"));
  schoolCombo_->setAccessibleName(schoolLabel->text());
  schoolCombo_->setEditable(true);
  // The text is only compared with the schools' labels; Enter must not add
  // it to the list.
  schoolCombo_->setInsertPolicy(QComboBox::NoInsert);
  schoolCombo_->setMaxVisibleItems(20);
  // The drop-down list shows each school's code beside its whole label; the
  // field itself holds the label, which is what is compared.
  auto* schoolView = new QTableView(schoolCombo_);
  schoolView->setObjectName(QStringLiteral("schoolList"));
  schoolView->horizontalHeader()->hide();
  schoolView->verticalHeader()->hide();
  schoolView->setShowGrid(false);
  schoolView->setSelectionBehavior(QAbstractItemView::SelectRows);
  schoolView->setWordWrap(false);
  schoolCombo_->setModel(new QStandardItemModel(0, 2, schoolCombo_));
  schoolCombo_->setView(schoolView);
  schoolCombo_->setModelColumn(1);
  schoolCombo_->installEventFilter(this);
  schoolCombo_->setGeometry(QRect({kFieldLeft, 68}, kFieldSize));
  schoolLabel->setBuddy(schoolCombo_);

  addLabel(this, "Ročník:", 100);
  gradeGroup_ = new QGroupBox(this);
  gradeGroup_->setObjectName(QStringLiteral("gradeGroup"));
  gradeGroup_->setAccessibleName(qtText("Ročník:"));
  gradeGroup_->setGeometry(104, 90, 177, 33);
  auto* layout = new QGridLayout(gradeGroup_);
  layout->setContentsMargins(6, 0, 4, 1);
  layout->setSpacing(0);
  grades_ = new QButtonGroup(gradeGroup_);
  constexpr const char* kGradeItems[] = {"9", "1", "2", "3", "4 "};
  for (int i = 0; i < 5; ++i) {
    auto* button = new QRadioButton(qtText(kGradeItems[i]), gradeGroup_);
    button->setAccessibleName(button->text());
    grades_->addButton(button, i);
    button->installEventFilter(this);
    layout->addWidget(button, 0, i);
  }

  constexpr const char* kEditNames[] = {"nicknameEdit", "addressEdit",     "mailAddressEdit", "emailEdit",
                                        "webEdit",      "birthNumberEdit", "idCardEdit",      "phoneEdit"};
  constexpr const char* kEditCaptions[] = {
      "Prezývka:", "Adresa:", "Kor. adresa:", "E-mail:", "Www:", "Rodné číslo:", "ID karta:", "Telefón:"};
  constexpr int kEditTops[] = {127, 157, 187, 217, 247, 276, 306, 336};
  for (size_t i = 0; i < 8; ++i) edits_[i + 2] = addEdit(kEditNames[i], kEditCaptions[i], kEditTops[i]);

  auto button = [this](const char* name, const char* caption, int left) {
    auto* b = new QPushButton(qtText(caption), this);
    b->setObjectName(qtText(name));
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    b->setGeometry(left, 368, 75, 25);
    return b;
  };
  previousButton_ = button("previousButton", "<<< &p", 48);
  okButton_ = button("okButton", "OK", 136);
  nextButton_ = button("nextButton", "&n >>>", 224);
  okButton_->setDefault(true);
  editCheck_ = new QCheckBox(qtText("&Uprav"), this);
  editCheck_->setObjectName(QStringLiteral("editCheck"));
  editCheck_->setAccessibleName(qtText("Uprav"));
  editCheck_->setGeometry(312, 373, 97, 17);
  readOnlyNote_ = new QLabel(qtText("Len na čítanie: úpravy zapnete políčkom „Uprav“ (Alt+U)."), this);
  readOnlyNote_->setObjectName(QStringLiteral("readOnlyNote"));
  readOnlyNote_->setAccessibleName(readOnlyNote_->text());
  readOnlyNote_->setGeometry(kLabelLeft, 397, kDialogSize.width() - 2 * kLabelLeft, 15);
  editablePalette_ = edits_[0]->palette();

  QList<QWidget*> order{edits_[0], edits_[1], schoolCombo_};
  for (QAbstractButton* grade : grades_->buttons()) order << grade;
  for (size_t i = 2; i < edits_.size(); ++i) order << edits_[i];
  order << previousButton_ << nextButton_ << okButton_ << editCheck_;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // The notes to the right of the fields, shown only when they say something.
  auto note = [this](const char* name, int top, int height) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(kDialogSize.width() - 16, top, kNoteWidth - 8, height);
    label->hide();
    return label;
  };
  similarNote_ = note("similarNote", 10, 49);
  otherPart_ = note("otherPart", 64, 34);

  connect(editCheck_, &QCheckBox::toggled, this, [this] { enableFields(); });
  for (QLineEdit* name : {edits_[0], edits_[1]})
    connect(name, &QLineEdit::textEdited, this, [this] { showSimilarNote(); });
  connect(previousButton_, &QPushButton::clicked, this, [this] { showPrevious(); });
  connect(nextButton_, &QPushButton::clicked, this, [this] { showNext(); });
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);  // "OK" only closes
}

int32_t SolverDatabaseDialog::solverCount() const {
  const Semester* semester = session_.semester.get();
  return semester ? static_cast<int32_t>(semester->solvers.size()) : 0;
}

// With no solver to show (no semester, or one without solvers) the fields
// stay empty and locked, whatever "Uprav" says: there is nothing to write
// them into.
// Before "Uprav" the fields are read-only but not greyed, so that they
// stay readable; their background is the dialog's, as read-only fields
// look on the desktop, not the white of a field that takes typing.
void SolverDatabaseDialog::enableFields() {
  const bool shown = session_.solverAt(browseIndex_) != nullptr;
  const bool editable = editCheck_->isChecked() && shown;
  QPalette readOnly = editablePalette_;
  readOnly.setColor(QPalette::Base, editablePalette_.color(QPalette::Window));
  const QPalette& look = editable || !shown ? editablePalette_ : readOnly;
  for (QLineEdit* edit : edits_) {
    edit->setEnabled(shown);
    edit->setReadOnly(!editable);
    edit->setPalette(look);
  }
  schoolCombo_->setEnabled(shown);
  schoolCombo_->lineEdit()->setReadOnly(!editable);
  schoolCombo_->setPalette(look);
  gradeGroup_->setEnabled(shown);
  readOnlyNote_->setVisible(shown && !editable);
  QFont plain = readOnlyNote_->font();
  plain.setBold(false);
  readOnlyNote_->setFont(plain);
}

// A key that would type into a read-only field: a beep, and the note that
// says how to edit stands out, so that the key does not vanish unseen.
void SolverDatabaseDialog::refuseTyping() {
  QApplication::beep();
  QFont bold = readOnlyNote_->font();
  bold.setBold(true);
  readOnlyNote_->setFont(bold);
}

// The school list and the grades have no read-only state of their own:
// while the fields cannot be edited, whatever would choose in them is
// swallowed; moving on with Tab, Enter and Escape still works.
bool SolverDatabaseDialog::eventFilter(QObject* watched, QEvent* event) {
  if (editCheck_->isChecked()) return QDialog::eventFilter(watched, event);
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::KeyPress && edit->isReadOnly()) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool types = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (types || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) refuseTyping();
    }
    return QDialog::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    case QEvent::KeyPress: {
      const auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                          key == Qt::Key_Enter || key == Qt::Key_Escape || press->modifiers().testFlag(Qt::AltModifier);
      if (!passes) refuseTyping();
      return !passes;
    }
    default: return QDialog::eventFilter(watched, event);
  }
}

void SolverDatabaseDialog::showSimilarNote() {
  const std::string note = session_.semester ? similarSolverNote(*session_.semester, browseIndex_,
                                                                 fromQt(edits_[0]->text()), fromQt(edits_[1]->text()))
                                             : std::string();
  similarNote_->setText(toQt(note));
  similarNote_->setAccessibleName(similarNote_->text());
  similarNote_->setVisible(!note.empty());
  fitWidth();
}

void SolverDatabaseDialog::fitWidth() {
  const bool wide = !similarNote_->isHidden() || !otherPart_->isHidden();
  setFixedSize(wide ? kDialogSize + QSize(kNoteWidth - 24, 0) : kDialogSize);
}

void SolverDatabaseDialog::showSolver() {
  const Solver* solver = session_.solverAt(browseIndex_);
  const SolverEntry entry = solver ? entryOf(session_.schools, *solver) : SolverEntry{};
  for (size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->setText(toQt(entry.texts[i]));
    shown_[i] = edits_[i]->text();  // as the field holds it, which may differ
  }
  // The note speaks of names as typed, not of those a solver already had.
  similarNote_->hide();
  const std::string other = year_ ? otherPartLine(session_, *year_, browseIndex_) : std::string();
  otherPart_->setText(toQt(other));
  otherPart_->setAccessibleName(otherPart_->text());
  otherPart_->setVisible(!other.empty());
  fitWidth();
  // A school index that names no school shows an empty school field, which
  // equals no school's label, so writing back keeps the index.
  schoolCombo_->setCurrentIndex(solver && schoolAt(session_.schools, solver->schoolIndex) ? solver->schoolIndex : -1);
  schoolCombo_->setEditText(toQt(entry.school));
  schoolCombo_->lineEdit()->setCursorPosition(0);  // a long label shows its start
  if (QAbstractButton* grade = grades_->button(entry.gradeItem)) {
    grade->setChecked(true);
  } else {
    grades_->setExclusive(false);
    for (QAbstractButton* item : grades_->buttons()) item->setChecked(false);
    grades_->setExclusive(true);
  }
  enableFields();
}

void SolverDatabaseDialog::writeBackShown() {
  const Solver* solver = session_.solverAt(browseIndex_);
  if (!solver) return;
  SolverEntry entry = entryOf(session_.schools, *solver);
  for (size_t i = 0; i < edits_.size(); ++i)
    if (edits_[i]->text() != shown_[i]) entry.texts[i] = fromQt(edits_[i]->text());
  entry.school = fromQt(schoolCombo_->currentText());
  entry.gradeItem = grades_->checkedId();
  writeBack(session_, browseIndex_, entry);
}

void SolverDatabaseDialog::startBrowsing() {
  enableFields();
  auto* schools = static_cast<QStandardItemModel*>(schoolCombo_->model());
  schools->removeRows(0, schools->rowCount());
  for (const School& school : session_.schools)
    schools->appendRow({new QStandardItem(toQt(school.code())), new QStandardItem(toQt(school.longLabel()))});
  // The drop-down list is as wide as its widest line, not the field.
  auto* view = static_cast<QTableView*>(schoolCombo_->view());
  view->resizeColumnsToContents();
  view->setMinimumWidth(std::max(schoolCombo_->width(), view->columnWidth(0) + view->columnWidth(1) +
                                                            view->verticalScrollBar()->sizeHint().width() + 4));
  browseIndex_ = browseStart(startIndex_, solverCount());
  year_ = schoolYearIfAny(session_);
  showSolver();
}

void SolverDatabaseDialog::finishBrowsing() {
  year_.reset();
  writeBackShown();
  session_.redisplay();
}

void SolverDatabaseDialog::showPrevious() {
  writeBackShown();
  browseIndex_ = browseBack(browseIndex_, solverCount());
  showSolver();
}

void SolverDatabaseDialog::showNext() {
  writeBackShown();
  browseIndex_ = browseOn(browseIndex_, solverCount());
  showSolver();
}

// A restore from the minimized state shows the window again without being
// a new showing.
void SolverDatabaseDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) startBrowsing();
}

// Only a showing dialog has values to write back: the fields of a hidden
// one may belong to a semester closed since.
void SolverDatabaseDialog::done(int result) {
  if (isVisible()) finishBrowsing();
  QDialog::done(result);
}
