#pragma once
// Which window the keys go to, decided by the program at once.
//
// The window system makes a window active some time after the program has
// shown it, and until it has, it addresses every key to the window that was
// active before: also the keys typed, while a long command ran, after the
// key that opens the new window. Those keys belong to the new window, as
// they would have, had the user waited. So a window the program opens is
// made the active window at once, before the next key is handled; a window
// it hides hands the keys back to the window it was opened from; and keys
// addressed to another of the program's windows are passed on to the active
// one. The toolkit's own modality would drop such keys as typed into a
// blocked window, so the modal dialogs go through runModal, which blocks
// the other windows' mouse and passes their keys on instead.

class QDialog;
class QWidget;

// The window, just shown, takes the keys now.
void giveKeys(QWidget* window);

// Shows the dialog modal, with the keys, and returns its result once it is
// closed, as QDialog::exec does.
int runModal(QDialog& dialog);

// The modal dialog on top, the program's own or the toolkit's, or none.
QWidget* activeModalDialog();
