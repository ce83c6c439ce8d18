// The solver database dialog.
#include "ui/form2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QValidator>

#include "state/state.h"
#include "ui/qtext.h"

namespace {

constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 76;
constexpr int kFieldLeft = 102;
constexpr QSize kFieldSize{250, 21};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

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
      if (FieldTakes(ch)) {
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

QLabel* AddLabel(QWidget* parent, const char* caption, int top) {
  auto* label = new QLabel(Text(caption), parent);
  label->setGeometry(kLabelLeft, top, kLabelWidth, 13);
  return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(Text("Databáza riešiteľov:"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(true);
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);
  setFixedSize(380, 397);
  move(222, 109);
  BuildControls();
  EnableFields();
}

QLineEdit* TForm2::AddEdit(const char* name, const char* caption, int top) {
  QLabel* label = AddLabel(this, caption, top + 2);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(Text(name));
  edit->setAccessibleName(label->text());
  edit->setGeometry(QRect({kFieldLeft, top}, kFieldSize));
  edit->setValidator(new FieldFilter(edit));
  label->setBuddy(edit);
  return edit;
}

void TForm2::BuildControls() {
  edits_[0] = AddEdit("Edit1", "Meno:", 8);
  edits_[1] = AddEdit("Edit2", "Priezvisko:", 38);

  QLabel* schoolLabel = AddLabel(this, "Škola:", 70);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setAccessibleName(schoolLabel->text());
  ComboBox1->setEditable(true);
  // The text is only compared with the schools' labels; Enter must not add
  // it to the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setMaxVisibleItems(20);
  ComboBox1->setGeometry(QRect({kFieldLeft, 68}, kFieldSize));
  schoolLabel->setBuddy(ComboBox1);

  AddLabel(this, "Ročník:", 100);
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setAccessibleName(Text("Ročník:"));
  RadioGroup1->setGeometry(104, 90, 177, 33);
  auto* layout = new QGridLayout(RadioGroup1);
  layout->setContentsMargins(6, 0, 4, 1);
  layout->setSpacing(0);
  grades_ = new QButtonGroup(RadioGroup1);
  const char* items[] = {"9", "1", "2", "3", "4 "};
  for (int i = 0; i < 5; ++i) {
    auto* button = new QRadioButton(Text(items[i]), RadioGroup1);
    button->setAccessibleName(button->text());
    grades_->addButton(button, i);
    layout->addWidget(button, 0, i);
  }

  const char* names[] = {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
  const char* captions[] = {"Prezývka:", "Adresa:", "Kor. adresa:", "E-mail:", "Www:", "Rodné číslo:", "ID karta:", "Telefón:"};
  const int tops[] = {127, 157, 187, 217, 247, 276, 306, 336};
  for (size_t i = 0; i < 8; ++i) edits_[i + 2] = AddEdit(names[i], captions[i], tops[i]);

  auto button = [this](const char* name, const char* caption, int left) {
    auto* b = new QPushButton(Text(caption), this);
    b->setObjectName(Text(name));
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    b->setGeometry(left, 368, 75, 25);
    return b;
  };
  Button1 = button("Button1", "<<< &p", 48);
  Button3 = button("Button3", "OK", 136);
  Button2 = button("Button2", "&n >>>", 224);
  Button3->setDefault(true);
  CheckBox1 = new QCheckBox(Text("Uprav"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setAccessibleName(CheckBox1->text());
  CheckBox1->setGeometry(312, 373, 97, 17);

  QList<QWidget*> order{edits_[0], edits_[1], ComboBox1};
  for (QAbstractButton* grade : grades_->buttons()) order << grade;
  for (size_t i = 2; i < edits_.size(); ++i) order << edits_[i];
  order << Button1 << Button2 << Button3 << CheckBox1;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);  // "OK" only closes
}

int32_t TForm2::SolverCount() const {
  const Semester* semester = App().CurSemester.get();
  return semester ? static_cast<int32_t>(semester->Solvers.size()) : 0;
}

// With no solver to show (no semester, or one without solvers) the fields
// stay empty and locked, whatever "Uprav" says: there is nothing to write
// them into.
void TForm2::EnableFields() {
  const bool enabled = CheckBox1->isChecked() && SolverAt(BrowseIndex) != nullptr;
  for (QLineEdit* edit : edits_) edit->setEnabled(enabled);
  ComboBox1->setEnabled(enabled);
  RadioGroup1->setEnabled(enabled);
}

void TForm2::CheckBox1Click() { EnableFields(); }

void TForm2::ShowPos() {
  const Riesitel* solver = SolverAt(BrowseIndex);
  const SolverEntry entry = solver ? EntryOf(*solver) : SolverEntry{};
  for (size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->setText(ToQt(entry.texts[i]));
    shown_[i] = edits_[i]->text();  // as the field holds it, which may differ
  }
  // A school index that names no school shows an empty school field, which
  // equals no school's label, so writing back keeps the index.
  ComboBox1->setCurrentIndex(solver && SchoolAt(solver->SchoolIndex) ? solver->SchoolIndex : -1);
  ComboBox1->setEditText(ToQt(entry.school));
  if (QAbstractButton* grade = grades_->button(entry.gradeItem)) {
    grade->setChecked(true);
  } else {
    grades_->setExclusive(false);
    for (QAbstractButton* item : grades_->buttons()) item->setChecked(false);
    grades_->setExclusive(true);
  }
  EnableFields();
}

void TForm2::Updt() {
  Riesitel* solver = SolverAt(BrowseIndex);
  if (!solver) return;
  SolverEntry entry = EntryOf(*solver);
  for (size_t i = 0; i < edits_.size(); ++i)
    if (edits_[i]->text() != shown_[i]) entry.texts[i] = FromQt(edits_[i]->text());
  entry.school = FromQt(ComboBox1->currentText());
  entry.gradeItem = grades_->checkedId();
  WriteBack(*solver, entry);
}

void TForm2::FormShow() {
  CheckBox1Click();
  ComboBox1->clear();
  for (const Skola& school : App().Schools) ComboBox1->addItem(ToQt(school.LongLabel()));
  BrowseIndex = BrowseStart(App().DialogIndex, SolverCount());
  ShowPos();
}

void TForm2::FormClose() {
  Updt();
  RedisplayOpenSemester();
}

void TForm2::Button1Click() {
  Updt();
  BrowseIndex = BrowseBack(BrowseIndex, SolverCount());
  ShowPos();
}

void TForm2::Button2Click() {
  Updt();
  BrowseIndex = BrowseOn(BrowseIndex, SolverCount());
  ShowPos();
}

// A restore from the minimized state shows the window again without being
// a new showing.
void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Only a showing dialog has values to write back: the fields of a hidden
// one may belong to a semester closed since.
void TForm2::done(int result) {
  if (isVisible()) FormClose();
  QDialog::done(result);
}
