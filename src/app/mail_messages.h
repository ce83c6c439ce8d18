#pragma once
// The e-mails to solvers made from the open semester: whom they go to,
// their subject and text from a template with the letters' macros, and the
// attachments; one message per recipient, made whole before anything is
// sent. The templates live beside the semester (email_*.txt).

#include <cstdint>
#include <filesystem>
#include <functional>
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
