#pragma once
// Start-up and the life of a semester: open, save, save as, close and the
// end of the program. Widget-free: the window calls these from its handlers
// and puts its file dialogs and message box behind Dialogs. Failures are
// thrown as SeminarError (of files: FileError, naming the file); opening
// and saving change the state only once the file work has succeeded, so a
// failure leaves the open semester, its file and the panels as they were.
// The window's one error handler shows them.

#include <filesystem>
#include <string>

#include "files/file_errors.h"  // pathText

class Dialogs;

// The window's creation, after the list has its height: reads the school
// database and, when it exists, the default semester. Returns false when
// the school database is missing, or is a folder, a FIFO, a device or the
// like: the message has been shown and the program ends without doing
// anything else. A default semester that is no plain file is refused with
// an error naming what it is, and the program goes on without a semester.
bool startUp(Dialogs& dialogs);

// Before anything that drops the open semester: with unsaved changes asks
// "Uložiť zmeny v NAME?" and saves on Save. True when the semester may go;
// false on Cancel. A failed save throws, and the semester stays.
bool mayDropChanges(Dialogs& dialogs);

// "Zavri": after mayDropChanges, forgets the open semester and empties the
// display. False when the user kept it. The window hides its points entry
// dialog first.
bool closeSemester(Dialogs& dialogs);

// "Otvor ...": asks for the file first, and a cancelled dialog changes
// nothing; then reads the file whole, and only then, after mayDropChanges,
// closes the open semester and shows the new one. A file that is missing,
// no plain file or bad throws its error and leaves the open semester, its
// changes and the panels as they were. A file with more bytes after its
// end-of-file mark than line ends opens up to the mark, with a message
// saying how many bytes were not read.
void openSemester(Dialogs& dialogs);

// "Nový": an empty semester under a name chosen in the save dialog, after
// mayDropChanges. Nothing is written until it is saved.
void newSemester(Dialogs& dialogs);

// "Ulož": writes the open semester to fileName. When the file on disk is no
// longer the one this program read or last saved, the user is asked first
// whether to replace it; when NAME.bak cannot be made, whether to save
// without it. True when it was written.
bool saveSemester(Dialogs& dialogs);

// "Uložiť ako...": writes the open semester to a name the user chooses,
// which becomes fileName once the write has succeeded: a failure leaves the
// name, the stamp, the changed state and the panels as they were. Chosen
// the file open now, the same question as "Ulož" comes first.
void saveSemesterAs(Dialogs& dialogs);

// The end of the program, after mayDropChanges and after the window has
// destroyed its points entry dialog: releases the semester and the
// schools. Nothing is saved.
void shutDown();

// Throws a SeminarError when writing a report to path would replace the
// open semester's file, the default semester or the school database.
void refuseDataFile(const std::filesystem::path& path);
