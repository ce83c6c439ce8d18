#pragma once
// Start-up and the life of a semester: open, save, save as, close and the
// end of the program. Widget-free: the window calls these from its handlers
// and puts its file dialogs and message box behind Dialogs. Failures are
// thrown as SeminarError and leave the state where they stopped; the
// window's one error handler shows them.

#include <filesystem>
#include <string>

class Dialogs;

// The window's creation, after the list has its height: reads the school
// database and, when it exists, the default semester. Returns false when
// the school database is missing: the message has been shown and the
// program ends without doing anything else.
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
// nothing; then, after mayDropChanges, closes the open semester and reads
// the file. A name of no existing file leaves no semester open. A file with
// more bytes after its end-of-file mark than line ends opens up to the
// mark, with a message saying how many bytes were not read.
void openSemester(Dialogs& dialogs);

// "Nový": an empty semester under a name chosen in the save dialog, after
// mayDropChanges. Nothing is written until it is saved.
void newSemester(Dialogs& dialogs);

// "Ulož": writes the open semester to fileName. When the file on disk is no
// longer the one this program read or last saved, the user is asked first
// whether to replace it. True when it was written.
bool saveSemester(Dialogs& dialogs);

// "Uložiť ako...": writes the open semester to a name the user chooses,
// which then becomes fileName; chosen the file open now, the same question
// as "Ulož" comes first.
void saveSemesterAs(Dialogs& dialogs);

// The end of the program, after mayDropChanges and after the window has
// destroyed its points entry dialog: releases the semester and the
// schools. Nothing is saved.
void shutDown();

// Throws a SeminarError when writing a report to path would replace the
// open semester's file, the default semester or the school database.
void refuseDataFile(const std::filesystem::path& path);

// A path as Windows-1250 text for the status bar.
std::string pathText(const std::filesystem::path& path);
