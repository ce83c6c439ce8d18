/*
 * Offers three rules, each with its own number box, and hands the chosen one back as a
 * SuccessChoice. The constructor builds the widgets and fills them through setRule, which a caller
 * can use again to show another rule. Toggling a rule leaves only its own number box enabled. The
 * three accepting buttons go through closeFor, which stores what is to follow and accepts;
 * choice() then reads the rule straight from the widgets.
 */
#include "ui/success_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace {

QSpinBox* numberBox(const char* name, int minimum, int maximum) {
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  return box;
}

}  // namespace

SuccessDialog::SuccessDialog(int32_t best, int32_t count, QWidget* parent) : QDialog(parent), best_(best) {
  setWindowTitle(qtText("Úspešní riešitelia"));
  setObjectName(QStringLiteral("successDialog"));
  auto* group = new QGroupBox(qtText("Úspešný riešiteľ má:"));
  // Widgets added to this grid become children of group. Sharing that parent is what makes the
  // three radio buttons exclude one another, and it gives an owner to the boxes numberBox makes
  // without one.
  auto* grid = new QGridLayout(group);
  atLeastPoints_ = new QRadioButton(qtText("Aspoň P bodov za rok"));
  percentOfBest_ = new QRadioButton(qtText("Aspoň X % bodov najlepšieho"));
  firstPlaces_ = new QRadioButton(qtText("Prvých N miest"));
  points_ = numberBox("P", -1000000, 1000000);
  percent_ = numberBox("X", 0, 100);
  places_ = numberBox("N", 1, 1000000);
  grid->addWidget(atLeastPoints_, 0, 0);
  grid->addWidget(points_, 0, 1);
  grid->addWidget(percentOfBest_, 1, 0);
  grid->addWidget(percent_, 1, 1);
  grid->addWidget(firstPlaces_, 2, 0);
  grid->addWidget(places_, 2, 1);
  meaning_ = new QLabel;
  meaning_->setObjectName(QStringLiteral("meaning"));
  meaning_->setTextFormat(Qt::PlainText);
  meaning_->setText(qtText("Najlepší za rok: %1 bodov; ľudí v poradí: %2").arg(best).arg(count));
  auto* buttons = new QDialogButtonBox;
  // An ActionRole button makes the button box emit neither accepted nor rejected, so this one and
  // the next need their own clicked connections.
  QPushButton* confirmations = buttons->addButton(qtText("Potvrdenia..."), QDialogButtonBox::ActionRole);
  QPushButton* lists = buttons->addButton(qtText("Zoznam pre školy..."), QDialogButtonBox::ActionRole);
  QPushButton* ok = buttons->addButton(qtText("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(qtText("Zrušiť"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(confirmations, &QPushButton::clicked, this, [this] { closeFor(SuccessChoice::Then::Confirmations); });
  connect(lists, &QPushButton::clicked, this, [this] { closeFor(SuccessChoice::Then::SchoolLists); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { closeFor(SuccessChoice::Then::Nothing); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(meaning_);
  layout->addWidget(buttons);
  for (QRadioButton* button : {atLeastPoints_, percentOfBest_, firstPlaces_})
    connect(button, &QRadioButton::toggled, this, &SuccessDialog::enableNumbers);
  setRule({});
}

// The boxes of the two other rules get starting numbers, so that switching rules offers something
// usable: half the best total (75 gives 37, by integer division), 50 percent or 10 places. A value
// outside a box's range is clamped, so choice() may then return another number.
void SuccessDialog::setRule(const SuccessRule& rule) {
  points_->setValue(rule.kind == SuccessRule::Kind::AtLeastPoints ? rule.value : best_ / 2);
  percent_->setValue(rule.kind == SuccessRule::Kind::PercentOfBest ? rule.value : 50);
  places_->setValue(rule.kind == SuccessRule::Kind::FirstPlaces ? rule.value : 10);
  switch (rule.kind) {
    case SuccessRule::Kind::AtLeastPoints: atLeastPoints_->setChecked(true); break;
    case SuccessRule::Kind::PercentOfBest: percentOfBest_->setChecked(true); break;
    case SuccessRule::Kind::FirstPlaces: firstPlaces_->setChecked(true); break;
  }
  enableNumbers();
}

// With neither of the first two checked, the percentage is the rule left. Numbers in the disabled
// boxes are ignored.
SuccessRule SuccessDialog::rule() const {
  if (atLeastPoints_->isChecked()) return {SuccessRule::Kind::AtLeastPoints, points_->value()};
  if (firstPlaces_->isChecked()) return {SuccessRule::Kind::FirstPlaces, places_->value()};
  return {SuccessRule::Kind::PercentOfBest, percent_->value()};
}

SuccessChoice SuccessDialog::choice() const { return {rule(), then_}; }

void SuccessDialog::enableNumbers() {
  points_->setEnabled(atLeastPoints_->isChecked());
  percent_->setEnabled(percentOfBest_->isChecked());
  places_->setEnabled(firstPlaces_->isChecked());
}

// The value is stored first because accept() emits its signals at once, and a slot that reads
// choice() must find it.
void SuccessDialog::closeFor(SuccessChoice::Then then) {
  then_ = then;
  accept();
}
