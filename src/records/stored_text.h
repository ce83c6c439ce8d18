#pragma once
// The one rule for a text that goes into a record: the semester file's
// writer puts it between ";" on one line, and the reader must read the same
// bytes back. Every way a text reaches a solver (the database dialog, the
// search box, a merge, the journal's replay, whatever comes later) checks it
// here, and the writer checks it once more before it writes a record, so
// that no save can leave a file the next start refuses.

#include <cstddef>
#include <string>
#include <string_view>

#include "records/records.h"

// What keeps a text from its file.
enum class TextFault {
  None,
  Separator,  // ";" would end the field
  LineEnd,    // CR ends the record (typed texts: LF too)
  EndMark,    // 1A ends the reader's text, and with it the file
  Control,    // any other control byte: never typed (only for typed texts)
};

// The writer's rule for a text of a record: no ";", CR or 1A. (An LF reads
// back even first on a line: the reader takes only one LF after a CR.) A
// text read from a file always passes, whatever other bytes it holds, so
// that a file written elsewhere is saved as it was read.
TextFault storedTextFault(std::string_view text);
// The rule for a text the user types: what the database dialog's fields
// take, in bytes: no ";" and no control byte at all.
TextFault typedTextFault(std::string_view text);
// The text with every byte the typed rule refuses dropped, as the database
// dialog's fields drop a character they do not take.
std::string keptAsTyped(std::string_view text);

// Why a text cannot be stored, as a message ends it: "znak „;“ oddeľuje
// polia súboru semestra".
std::string textFaultReason(TextFault fault);
// The caption of a solver's text, as the database dialog names it:
// "Priezvisko".
std::string solverTextCaption(Solver::Text field);

// The first of the texts the writer's rule refuses, kTexts when none is.
Solver::Text firstUnstorableText(const Solver::Texts& texts, TextFault* fault = nullptr);
// Throws a SeminarError naming the field and why, when one of the texts
// breaks the writer's rule. The text itself is not quoted: it may be a
// birth number or a phone.
void requireStorableTexts(const Solver::Texts& texts);
