/*
 * Asks whether a series' results should be closed, in one of two forms chosen by whether any
 * problems were passed in. Without problems, the list and the reason are hidden and the closing
 * button works at once. With problems, they are listed and the button follows the reason box on
 * every change of its text. The dialog itself closes no series: it only gives its answer and the
 * reason.
 */
#include "ui/close_series_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

CloseSeriesDialog::CloseSeriesDialog(int series, const std::vector<std::string>& problems, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(qtText("Uzavrieť výsledky série"));
  // Wide enough for a check naming several solvers on a line or two.
  setMinimumWidth(520);
  const QString seriesText = QString::number(series) + qtText(". série");
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(
      problems.empty()
          ? qtText("Výsledky ") + seriesText +
                qtText(" prešli všetkými kontrolami. Po uzavretí budú konečné; kópia semestra sa uloží vedľa neho.")
          : qtText("Výsledky ") + seriesText +
                qtText(" neprešli týmito kontrolami. Uzavrieť ich možno aj tak, "
                       "s dôvodom, ktorý sa uloží so semestrom."),
      this);
  summary->setWordWrap(true);
  summary->setObjectName(QStringLiteral("summary"));
  layout->addWidget(summary);
  problems_ = new QListWidget(this);
  problems_->setObjectName(QStringLiteral("problems"));
  problems_->setAccessibleName(qtText("Neúspešné kontroly"));
  problems_->setWordWrap(true);
  for (const std::string& problem : problems) problems_->addItem(toQt(problem));
  problems_->setVisible(!problems.empty());
  layout->addWidget(problems_);
  auto* reasonLabel = new QLabel(qtText("&Dôvod uzavretia:"), this);
  reason_ = new QLineEdit(this);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setAccessibleName(qtText("Dôvod uzavretia"));
  reasonLabel->setBuddy(reason_);
  reasonLabel->setVisible(!problems.empty());
  reason_->setVisible(!problems.empty());
  layout->addWidget(reasonLabel);
  layout->addWidget(reason_);
  auto* buttons = new QDialogButtonBox(this);
  close_ = buttons->addButton(qtText("Uzavrieť"), QDialogButtonBox::AcceptRole);
  // Enter presses the default button, but does nothing while that button is disabled.
  close_->setDefault(true);
  buttons->addButton(qtText("Zrušiť"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  const bool needsReason = !problems.empty();
  // The reason is trimmed before the test, so three spaces still leave the button off. The flag is
  // captured by value because the connection outlives this constructor.
  const auto follow = [this, needsReason] { close_->setEnabled(!needsReason || !reason_->text().trimmed().isEmpty()); };
  connect(reason_, &QLineEdit::textChanged, this, follow);
  // No textChanged has come yet; without this call the button would start enabled even with
  // problems listed.
  follow();
  if (needsReason) reason_->setFocus();
}

std::string CloseSeriesDialog::reason() const { return fromQt(reason_->text().trimmed()); }
