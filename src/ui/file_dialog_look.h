#pragma once
// What the program's file dialogs show beyond Qt's own texts: each file's
// size and date in the language of those texts (Qt's file list takes them
// from the system's locale, which is English on a system with none set),
// columns as wide as their texts, and a filter for the kind of file saved.

#include <QStringList>

class QFileDialog;

// Before the dialog is shown: the file list's sizes and dates.
void showLocalFileTexts(QFileDialog& dialog);
// The size, type and date columns fit their texts, and the dialog is wide
// enough to show them beside the names.
void fitFileColumns(QFileDialog& dialog);

// The filters of a save dialog proposing a file with that suffix: its kind
// first ("TeX (*.tex)"), "Všetky súbory (*)" second; only the second for a
// suffix of no kind the program writes.
QStringList saveFilters(const QString& suffix);

// "73 bajtov", "1,5 kB": a file's size as the file list shows it.
QString fileSizeText(qint64 bytes);
