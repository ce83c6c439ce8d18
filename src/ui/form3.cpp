#include "ui/form3.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form3"));
  setModal(false);
}

void TForm3::ShowBeside() {
  show();
  raise();
  activateWindow();
}
