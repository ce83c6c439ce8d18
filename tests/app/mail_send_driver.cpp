// The program's mail core against a real SMTP server, for smtp_test.py:
//   mail_send_driver FOLDER send|continue|continue-all|eml OUT
// reads FOLDER/zoln.sko and FOLDER/zoln.csv, ranks the semester by points
// after series 1 and makes "Výsledky série" for every solver with an
// e-mail from FOLDER/email_vysledky.txt (or the default), with the settings
// of FOLDER/posta.ini and the password in SEMINAR_TEST_SMTP_PASSWORD.
// "send" starts a new batch, "continue" goes on with the last unfinished
// one ("Pokračovať"), "continue-all" takes the uncertain ones too; "eml"
// writes the messages into the folder OUT. Prints one line per fact:
// "planned N", "uncertain N", "accepted N", "failure TEXT", "progress K".

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/mail_messages.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "records/cp1250.h"
#include "mail/smtp_transport.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

class NoDisplay final : public DisplaySink {
 public:
  void setPanel(StatusPanel, const std::string&) override {}
  void setProgress(int32_t, int32_t) override {}
  void setLine(int32_t, std::string_view) override {}
  void addLine(std::string_view) override {}
  void deleteLine(int32_t) override {}
  void clearLines() override {}
  void enableSemesterControls() override {}
  void disableSemesterControls() override {}
  void showChanged(bool) override {}
  void showStatus(const std::string&) override {}
  void showViewSettings(const ViewSettings&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const fs::path folder = argv[1];
  const std::string mode = argv[2];
  try {
    NoDisplay display;
    Session session(display);
    session.schools = loadSchoolFile(folder / "zoln.sko");
    session.file.name = folder / "zoln.csv";
    session.semester = loadSemesterFile(session.file.name);
    session.view = {1, true, false};
    session.redisplay();
    const MailSettings settings = readMailSettings(folder / kMailSettingsFile);
    MailChoice choice;
    choice.mailTemplate = loadMailTemplate(folder, MailKind::Results);
    choice.link = "https://seminar.example.org/vysledky";
    MailPlan plan = planMail(session, choice, settings, 1797310800);
    std::cout << "planned " << plan.mails.size() << std::endl;
    if (argc > 4) {
      // The test's attachment, in place of a letter's PDF.
      const std::string bytes = readWholeFile(argv[4]);
      choice.kind = MailKind::Diploma;
      plan = planMail(session, choice, settings, 1797310800, [&](size_t) {
        return MailAttachment{"diplom.pdf", "application/pdf", bytes};
      });
    }
    if (mode == "eml") {
      writeEmlFiles(argc > 3 ? fs::path(argv[3]) : folder, plan.mails);
      return 0;
    }
    SendLog log(sendLogFor(session.file.name));
    std::optional<LoggedBatch> continued;
    if (mode != "send") {
      continued = unfinishedBatch(log, MailKind::Results, 1);
      if (!continued) {
        std::cout << "uncertain 0\naccepted 0" << std::endl;
        return 0;
      }
    }
    MailRun run = planRun(plan, continued, mode == "continue-all");
    std::cout << "uncertain " << run.uncertain.size() << std::endl;
    const char* password = std::getenv("SEMINAR_TEST_SMTP_PASSWORD");
    SmtpTransport transport(settings, password ? password : "");
    beginRun(log, run, MailKind::Results, 1, plan.mails.size());
    BatchControl control;
    control.progress = [](size_t done, size_t, const std::string&) { std::cout << "progress " << done << std::endl; };
    const BatchResult result = sendBatch(log, run.batchId, transport, plan.mails, run.chosen, control);
    std::cout << "accepted " << result.accepted << std::endl;
    for (const SendFailure& failure : result.failures) std::cout << "failure " << failureText(failure) << std::endl;
    return 0;
  } catch (const SeminarError& error) {
    std::cout << "error " << cp1250ToUtf8(error.text()) << std::endl;
    return 1;
  }
}
