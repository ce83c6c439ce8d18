#pragma once
// The "OK" / "Zrušiť" row of the program's dialogs: OK the default, each
// closing the dialog with its answer.

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* okCancelButtons(QDialog* dialog);
