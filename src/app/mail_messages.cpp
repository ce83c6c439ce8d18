// The e-mails to solvers from the semester and the templates.

#include "app/mail_messages.h"

#include <algorithm>

#include "app/letter_commands.h"
#include "app/session.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "reports/letters.h"

namespace {

// The name stays in CP1250, as the solver's fields are. The space goes in only when both parts
// exist, so a solver with just a surname gets no leading blank.
std::string fullName(const Solver& solver) {
  std::string name(solver.firstName());
  if (!name.empty() && !solver.surname().empty()) name += ' ';
  name += solver.surname();
  return name;
}

std::string ninePoints(const Solver& solver, int series) {
  std::string text;
  for (int problem = 1; problem <= kProblems; ++problem) {
    if (problem > 1) text += ' ';
    text += solver.pointsText(series, problem);
  }
  return text;
}

// A place of 0 or less is never among the first places, however large choice.places is. ShownList
// leaves the switch and takes everybody in the view.
bool chosen(const MailChoice& choice, const Solver& solver) {
  switch (choice.whom) {
    case MailChoice::Whom::FirstPlaces: return solver.place >= 1 && solver.place <= choice.places;
    case MailChoice::Whom::CampMarked: return solver.campMark;
    case MailChoice::Whom::ShownList: break;
  }
  return true;
}

}  // namespace

// The names go into the template file names and are the key under which the send log stores and
// finds batches. Changing one would cut existing templates and unfinished batches off from their
// kind.
std::string_view mailKindName(MailKind kind) {
  switch (kind) {
    case MailKind::Invitation: return "pozvanka";
    case MailKind::Diploma: return "diplom";
    case MailKind::Free: return "sprava";
    case MailKind::Results: break;
  }
  return "vysledky";
}

std::string mailTemplateFileName(MailKind kind) { return "email_" + std::string(mailKindName(kind)) + ".txt"; }

// The literals here are UTF-8 and are converted once on return, because planMail expands templates
// in CP1250. Free keeps the subject and text set before the switch.
MailTemplate defaultMailTemplate(MailKind kind) {
  const char* subject = "\\semester";
  const char* text = "Ahoj \\krstne,\n\n\n\nOrganizátori seminára\n";
  switch (kind) {
    case MailKind::Results:
      subject = "Výsledky \\seria. série: \\semester";
      text =
          "Ahoj \\krstne,\n\n"
          "za úlohy \\seria. série máš tieto body (1 až 9): \\bodyulohy\n"
          "Súčet série: \\sucetserie\n"
          "Priebežný súčet: \\body\n"
          "Miesto v poradí: \\miesto\n\n"
          "\\odkaz\n\n"
          "Organizátori seminára\n";
      break;
    case MailKind::Invitation:
      subject = "Pozvánka na sústredenie: \\semester";
      text = "Ahoj \\krstne,\n\nv prílohe ti posielame pozvánku na sústredenie.\n\nOrganizátori seminára\n";
      break;
    case MailKind::Diploma:
      subject = "Diplom: \\semester";
      text = "Ahoj \\krstne,\n\nblahoželáme k \\miesto miestu. V prílohe je tvoj diplom.\n\nOrganizátori seminára\n";
      break;
    case MailKind::Free: break;
  }
  return {win1250(subject), win1250(text)};
}

// A kind whose template was never saved in this folder falls back to the built-in text, so a
// missing file is no error.
MailTemplate loadMailTemplate(const std::filesystem::path& semesterFolder, MailKind kind) {
  const std::filesystem::path file = semesterFolder / mailTemplateFileName(kind);
  if (!fileExists(file)) return defaultMailTemplate(kind);
  return parseMailTemplate(readWholeFile(file));
}

void saveMailTemplate(const std::filesystem::path& semesterFolder, MailKind kind, const MailTemplate& mailTemplate) {
  writeWholeFile(semesterFolder / mailTemplateFileName(kind), mailTemplateFile(mailTemplate));
}

// The names must match the keys planMail fills in; a new macro needs an entry in both places.
// Unlike the templates, these descriptions are not converted to CP1250.
const std::vector<MacroHelp>& mailMacros() {
  static const std::vector<MacroHelp> kMacros = {
      {"meno", "meno a priezvisko riešiteľa"},
      {"krstne", "krstné meno"},
      {"skola", "škola: názov, ulica, mesto"},
      {"rocnik", "ročník"},
      {"miesto", "miesto v poradí: 1. alebo, ak je delené, 2.–3."},
      {"body", "priebežný súčet po sérii"},
      {"seria", "séria, 1 až 3"},
      {"semester", "názov semestra"},
      {"bodyulohy", "body za úlohy 1 až 9 série, - za neodovzdanú"},
      {"sucetserie", "súčet série"},
      {"odkaz", "riadok s odkazom, ktorý zadáte v okne"},
  };
  return kMacros;
}

// Nothing is sent or logged here. Each solver the choice takes ends up either in plan.mails or,
// with a reason, in plan.leftOut, both in the order of the view.
MailPlan planMail(const Session& session, const MailChoice& choice, const MailSettings& settings, int64_t unixTime,
                  const AttachmentMaker& makeAttachment) {
  MailPlan plan;
  if (!session.semester) return plan;
  const Semester& semester = *session.semester;
  const int series = session.view.series;
  // Worked out over the whole view before anybody is skipped, so places[i] belongs to view[i]
  // whatever the choice leaves out.
  const std::vector<std::string> places = placeTexts(semester.view, win1250("–"));
  const std::string title = pathText(session.file.name.stem());
  // One map serves all mails. The three values set here hold for the whole run; the others must be
  // assigned on every pass, or a solver would get the previous one's value.
  MacroValues values;
  values["seria"] = std::to_string(series);
  values["semester"] = title;
  values["odkaz"] = choice.link;
  for (size_t i = 0; i < semester.view.size(); ++i) {
    const Solver& solver = *semester.view[i];
    if (!chosen(choice, solver)) continue;
    // UTF-8 for the recipient and the left-out list; the macro values below stay in CP1250.
    const std::string name = cp1250ToUtf8(fullName(solver));
    const std::string address(solver.email());
    if (address.empty()) {
      plan.leftOut.push_back(name + " (bez e-mailu)");
      continue;
    }
    if (!isValidMailAddress(address)) {
      plan.leftOut.push_back(name + " (neplatná adresa " + cp1250ToUtf8(address) + ")");
      continue;
    }
    values["meno"] = fullName(solver);
    values["krstne"] = solver.firstName();
    const School* school = schoolAt(session.schools, solver.schoolIndex);
    // Without a school the macro becomes empty text rather than keeping the last solver's school.
    values["skola"] = school ? school->longLabel() : std::string();
    values["rocnik"] = std::to_string(solver.grade);
    values["miesto"] = places[i];
    values["body"] = std::to_string(solver.runningTotal(series));
    values["bodyulohy"] = ninePoints(solver, series);
    values["sucetserie"] = std::to_string(solver.seriesScore(series));
    MailMessage message;
    message.from = {cp1250ToUtf8(settings.senderName), settings.senderAddress};
    message.to = {name, address};
    // Expanded first and converted as a whole afterwards: a value already in UTF-8 would be
    // encoded twice. The link in choice is therefore taken as CP1250 too.
    message.subject = cp1250ToUtf8(expandMacros(choice.mailTemplate.subject, values));
    message.text = cp1250ToUtf8(expandMacros(choice.mailTemplate.text, values));
    // The maker gets the position in the view, not in plan.mails: when view[0] is skipped, the
    // first mail asks for letter 1. With an empty maker the mails go without attachments.
    if ((choice.kind == MailKind::Invitation || choice.kind == MailKind::Diploma) && makeAttachment)
      message.attachments.push_back(makeAttachment(i));
    plan.mails.push_back(outgoingMail(name, std::move(message), {unixTime, newMessageId(settings.senderAddress)}));
  }
  return plan;
}

// Only the latest batch of this kind and series counts; an older unfinished one behind a finished
// one is not offered.
std::optional<LoggedBatch> unfinishedBatch(const SendLog& log, MailKind kind, int series) {
  std::optional<LoggedBatch> last = log.lastBatch(mailKindName(kind), series);
  if (last && !last->unfinished()) last.reset();
  return last;
}

// The numbers in the run are indexes into plan.mails, so the run is valid only with the plan it
// was made from. A fresh run takes every mail and leaves batchId empty for beginRun.
MailRun planRun(const MailPlan& plan, const std::optional<LoggedBatch>& continued, bool includeUncertain) {
  MailRun run;
  if (!continued) {
    for (size_t i = 0; i < plan.mails.size(); ++i) run.chosen.push_back(i);
    return run;
  }
  run.batchId = continued->id;
  const ResumePlan resume = planResume(*continued, plan.mails);
  run.chosen = resume.toSend;
  run.uncertain = resume.uncertain;
  run.accepted = resume.accepted;
  // Mails included here also stay listed in run.uncertain.
  if (includeUncertain) {
    run.chosen.insert(run.chosen.end(), resume.uncertain.begin(), resume.uncertain.end());
    // Back to the plan's order: to send {0, 4} and uncertain {2} join as {0, 4, 2} and become {0,
    // 2, 4}.
    std::sort(run.chosen.begin(), run.chosen.end());
  }
  return run;
}

// A continued run keeps its batch's id and ignores planned; only a fresh one opens a batch in the
// log.
void beginRun(SendLog& log, MailRun& run, MailKind kind, int series, size_t planned) {
  if (run.batchId.empty()) run.batchId = log.beginBatch(mailKindName(kind), series, planned);
}

MailAttachment letterAttachment(const Session& session, MailKind kind, size_t viewIndex,
                                const std::filesystem::path& programFolder, const std::filesystem::path& workFolder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const std::filesystem::path semesterFolder =
      session.file.name.parent_path().empty() ? std::filesystem::path(".") : session.file.name.parent_path();
  // Any kind but Diploma yields an invitation; planMail asks only for these two.
  const bool diploma = kind == MailKind::Diploma;
  const std::string templateText =
      letterTemplate(diploma ? "diplom.tex" : "pozvanka.tex", semesterFolder, programFolder);
  const LetterTexts texts{pathText(session.file.name.stem())};
  const ReportContext report = session.reportContext();
  // The name is the same for every solver, so each call writes over the last letter in workFolder.
  const std::filesystem::path tex = workFolder / (diploma ? "diplom.tex" : "pozvanka.tex");
  writeReportFile(tex, [&](TextWriter& out) {
    if (diploma) writeDiplomaOf(report, viewIndex, texts, templateText, out);
    else writeInvitationOf(report, viewIndex, texts, templateText, out);
  });
  const PdfResult pdf = compileTexReport(tex, findTexMacros(programFolder), workFolder);
  // The PDF's bytes are copied into the attachment, so the next letter may replace the file.
  return {diploma ? "diplom.pdf" : "pozvanka.pdf", "application/pdf", readWholeFile(pdf.pdf)};
}
