/*
 * Lets the user edit the mail settings and password in a form. The constructor builds the widgets,
 * then fills them from the settings file and the password store. After that the widgets hold the
 * only working copy: settings() reads them back into a fresh value, and store() writes that value
 * to the file and hands the password over separately. Closing the dialog saves nothing by itself,
 * so the caller has to call store().
 */
#include "ui/mail_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/password_store.h"
#include "ui/qt_text.h"

namespace {

// Returns the widget in its own type, so creating, naming and assigning it fit in one expression.
template <class Widget>
Widget* named(Widget* widget, const char* objectName, const char* caption) {
  widget->setObjectName(QString::fromLatin1(objectName));
  widget->setAccessibleName(qtText(caption));
  return widget;
}

}  // namespace

// build() has to come first, because show() writes through widget pointers that are null until
// then. The password store is held by reference and must outlive the dialog.
MailSettingsDialog::MailSettingsDialog(std::filesystem::path settingsFile, MailPasswords& passwords, QWidget* parent)
    : QDialog(parent), settingsFile_(std::move(settingsFile)), passwords_(passwords) {
  setObjectName(QStringLiteral("mailSettingsDialog"));
  setWindowTitle(qtText("Nastavenia pošty"));
  build();
  show(readMailSettings(settingsFile_));
}

void MailSettingsDialog::build() {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  server_ = named(new QLineEdit(this), "serverEdit", "Server:");
  port_ = named(new QSpinBox(this), "portBox", "Port:");
  port_->setRange(1, 65535);
  security_ = named(new QComboBox(this), "securityBox", "Zabezpečenie:");
  // The order of the items must match the values of MailSecurity: show() and settings() cast
  // between the index and the enum directly.
  security_->addItems({qtText("STARTTLS"), qtText("TLS"), qtText("žiadne (len server na tomto počítači)")});
  user_ = named(new QLineEdit(this), "userEdit", "Používateľ:");
  password_ = named(new QLineEdit(this), "passwordEdit", "Heslo:");
  password_->setEchoMode(QLineEdit::Password);
  remember_ = named(new QCheckBox(qtText("Zapamätať heslo"), this), "rememberBox", "Zapamätať heslo");
  senderName_ = named(new QLineEdit(this), "senderNameEdit", "Meno odosielateľa:");
  senderAddress_ = named(new QLineEdit(this), "senderAddressEdit", "Adresa odosielateľa:");
  perMinute_ = named(new QSpinBox(this), "perMinuteBox", "Správ za minútu:");
  perMinute_->setRange(0, 10000);
  // The special text replaces the number at the range's minimum, so 0 reads as "bez obmedzenia"
  // and is still stored as 0.
  perMinute_->setSpecialValueText(qtText("bez obmedzenia"));
  caFile_ = named(new QLineEdit(this), "caFileEdit", "Certifikát CA:");
  caFile_->setPlaceholderText(qtText("certifikáty systému"));
  // Each "&" letter is used once in the form, so every Alt key leads to a single field.
  form->addRow(qtText("&Server:"), server_);
  form->addRow(qtText("&Port:"), port_);
  form->addRow(qtText("&Zabezpečenie:"), security_);
  form->addRow(qtText("Po&užívateľ:"), user_);
  form->addRow(qtText("&Heslo:"), password_);
  form->addRow(QString(), remember_);
  form->addRow(qtText("&Meno odosielateľa:"), senderName_);
  form->addRow(qtText("&Adresa odosielateľa:"), senderAddress_);
  form->addRow(qtText("Správ za mi&nútu:"), perMinute_);
  form->addRow(qtText("&Certifikát CA:"), caFile_);
  layout->addLayout(form);
  auto* note = new QLabel(qtText("Heslo sa nikdy neukladá do súboru: so „Zapamätať heslo“ ho drží kľúčenka "
                                 "systému, inak platí do ukončenia programu."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(qtText("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  buttons->addButton(qtText("Zrušiť"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancelButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// The spin boxes clamp what they are given: a port of 70000 in the file would show as 65535, and
// store() would then write 65535. This overload also hides QWidget::show() for calls made through
// this class.
void MailSettingsDialog::show(const MailSettings& settings) {
  server_->setText(toQt(settings.server));
  port_->setValue(settings.port);
  security_->setCurrentIndex(static_cast<int>(settings.security));
  user_->setText(toQt(settings.user));
  senderName_->setText(toQt(settings.senderName));
  senderAddress_->setText(toQt(settings.senderAddress));
  perMinute_->setValue(settings.perMinute);
  caFile_->setText(toQt(settings.caFile));
  // A password is looked up by its settings, so without both a user and a server the field stays
  // empty and the box unticked.
  if (!settings.user.empty() && !settings.server.empty()) {
    remember_->setChecked(passwords_.remembered(settings));
    if (const auto password = passwords_.find(settings)) password_->setText(*password);
  }
}

MailSettings MailSettingsDialog::settings() const {
  MailSettings settings;
  settings.server = fromQt(server_->text().trimmed());
  settings.port = port_->value();
  settings.security = static_cast<MailSecurity>(security_->currentIndex());
  settings.user = fromQt(user_->text().trimmed());
  settings.senderName = fromQt(senderName_->text().trimmed());
  settings.senderAddress = fromQt(senderAddress_->text().trimmed());
  settings.perMinute = perMinute_->value();
  settings.caFile = fromQt(caFile_->text().trimmed());
  return settings;
}

// The file goes first: if writing it throws, the password is not handed over. An empty password
// field skips keep(), whatever the tick says. The password is passed as typed, while the text
// settings are trimmed.
void MailSettingsDialog::store() {
  const MailSettings chosen = settings();
  writeMailSettings(settingsFile_, chosen);
  if (!chosen.user.empty() && !password_->text().isEmpty())
    passwords_.keep(chosen, password_->text(), remember_->isChecked());
}
