/*
 * Edits the category lines as plain text in a single box, converting them on the way in and out
 * and leaving their syntax unchecked.
 */
#include "ui/categories_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

CategoriesDialog::CategoriesDialog(const std::string& lines, QWidget* parent) : QDialog(parent) {
  setWindowTitle(qtText("Kategórie"));
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(qtText("&Kategórie, jedna na riadok: názov, dvojbodka a ročníky (9, 1 až 4), "
                                  "napríklad \"Mladší: 9, 1\". Bez kategórií je poradie jedno."),
                           this);
  label->setWordWrap(true);
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("categories"));
  editor_->setAccessibleName(qtText("Kategórie"));
  // Tab moves on to the buttons instead of being typed, so the keyboard can leave the box.
  editor_->setTabChangesFocus(true);
  editor_->setPlainText(toQt(lines));
  // Makes the "&" key of the label's caption move the focus to the box.
  label->setBuddy(editor_);
  layout->addWidget(label);
  layout->addWidget(editor_);
  layout->addWidget(okCancelButtons(this));
}

std::string CategoriesDialog::lines() const { return fromQt(editor_->toPlainText()); }
