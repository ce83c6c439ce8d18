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

// "Zavri": forgets the open semester and empties the display. The window
// hides its points entry dialog first.
void closeSemester();

// "Otvor ...": closes the open semester, then reads the file the user names.
// A cancelled dialog or a name of no existing file leaves no semester open.
// A file with more bytes after its end-of-file mark than line ends opens up
// to the mark, with a message saying how many bytes were not read.
void openSemester(Dialogs& dialogs);

// "Ulož": writes the open semester to fileName. When the file on disk is no
// longer the one this program read or last saved, the user is asked first
// whether to replace it.
void saveSemester(Dialogs& dialogs);

// "Uložiť ako...": writes the open semester to a name the user chooses,
// which then becomes fileName; chosen the file open now, the same question
// as "Ulož" comes first.
void saveSemesterAs(Dialogs& dialogs);

// The end of the program, after the window has destroyed its points entry
// dialog: releases the semester and the schools. Nothing is saved.
void shutDown();

// A path as Windows-1250 text for the status bar.
std::string pathText(const std::filesystem::path& path);
