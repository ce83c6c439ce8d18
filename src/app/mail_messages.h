#pragma once
// The e-mails to solvers made from the open semester: whom they go to,
// their subject and text from a template with the letters' macros, and the
// attachments; one message per recipient, made whole before anything is
// sent. The templates live beside the semester (email_*.txt).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/batch.h"
#include "mail/mail_settings.h"
#include "mail/mail_template.h"

class Session;

enum class MailKind {
  Results,     // "Výsledky série"
  Invitation,  // "Pozvánka na sústredenie", the letter as a PDF
  Diploma,     // "Diplom", the page as a PDF
  Free,        // a message of the organisers' own
};

// The kind's name in the send log and its template's file name.
std::string_view mailKindName(MailKind kind);
std::string mailTemplateFileName(MailKind kind);
// The text the program offers until the organisers keep their own.
MailTemplate defaultMailTemplate(MailKind kind);
// The template beside the semester, or the default.
MailTemplate loadMailTemplate(const std::filesystem::path& semesterFolder, MailKind kind);
void saveMailTemplate(const std::filesystem::path& semesterFolder, MailKind kind, const MailTemplate& mailTemplate);

struct MailChoice {
  enum class Whom {
    ShownList,    // every solver of the list with an e-mail
    FirstPlaces,  // the first N places of the ranking
    CampMarked,   // those marked for the camp
  };
  Whom whom = Whom::ShownList;
  int32_t places = 10;
  MailKind kind = MailKind::Results;
  MailTemplate mailTemplate;  // Windows-1250
  std::string link;           // \odkaz, Windows-1250
};

// The macro names a template may use, each with what it stands for (UTF-8),
// for the dialog and the user guide.
struct MacroHelp {
  std::string_view name;
  std::string_view meaning;
};
const std::vector<MacroHelp>& mailMacros();

struct MailPlan {
  std::vector<OutgoingMail> mails;
  // The chosen solvers left out, with why: "Meno Priezvisko (bez e-mailu)" (UTF-8).
  std::vector<std::string> leftOut;
};

// The messages of the choice from the semester as the list shows it (by
// points: the places are the list's). makeAttachment makes the PDF of one
// solver for an invitation or a diploma (the view's index of the solver).
using AttachmentMaker = std::function<MailAttachment(size_t viewIndex)>;
MailPlan planMail(const Session& session, const MailChoice& choice, const MailSettings& settings,
                  int64_t unixTime, const AttachmentMaker& makeAttachment = {});

// A batch about to be sent: a new one, or the rest of the last batch of the
// same kind and series that was left unfinished ("Pokračovať").
struct MailRun {
  std::string batchId;             // the batch continued; empty: a new one, begun by beginRun
  std::vector<size_t> chosen;      // the messages to send, indexes into the plan's mails
  std::vector<size_t> uncertain;   // started without a result: left to the user
  std::vector<size_t> accepted;    // already accepted in the batch continued
};

// The last batch of the kind and series when it was left unfinished.
std::optional<LoggedBatch> unfinishedBatch(const SendLog& log, MailKind kind, int series);
// Every message, or with continued given only those it did not have
// accepted, the uncertain ones too when the user says so.
MailRun planRun(const MailPlan& plan, const std::optional<LoggedBatch>& continued, bool includeUncertain);
// Writes the start of a new batch into the log; a continued one goes on.
void beginRun(SendLog& log, MailRun& run, MailKind kind, int series, size_t planned);

// The PDF of one solver's letter for an e-mail: the invitation or the
// diploma of the solver at viewIndex, from the template beside the semester
// or with the macros, compiled by pdfTeX in workFolder (which must exist).
MailAttachment letterAttachment(const Session& session, MailKind kind, size_t viewIndex,
                                const std::filesystem::path& programFolder, const std::filesystem::path& workFolder);
