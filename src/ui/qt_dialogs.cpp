/*
 * Puts the program's questions to the user as modal Qt dialogs and turns the answers into plain
 * values, where an empty path, an empty list, nullopt, false or Cancel means the user backed out.
 * The ask methods pick what is proposed and keep what was chosen, while the choose and review
 * methods mostly just build or run the dialog. File questions end in one of two helpers set up
 * alike, one for opening or saving a single semester or report, one for existing tables to read.
 * The folders and names remembered here last as long as the object and feed the next proposal, so
 * they change only after a confirmed choice.
 */
#include "ui/qt_dialogs.h"

#include <functional>
#include <iterator>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/categories_dialog.h"
#include "ui/close_series_dialog.h"
#include "ui/diploma_dialog.h"
#include "ui/file_dialog_look.h"
#include "ui/next_semester_dialog.h"
#include "ui/school_year_dialog.h"
#include "ui/success_dialog.h"
#include "ui/qt_text.h"
#include "ui/registrations_dialog.h"
#include "ui/semester_properties_dialog.h"
#include "ui/sheet_import_dialog.h"

namespace {

// One row per kind of saved file. The strings are UTF-8 literals and have to pass through
// QString::fromUtf8 before they are shown.
struct SaveKind {
  SaveFor purpose;
  const char* title;
  const char* name;  // proposed until the user chose one for this kind
};

// In the order of SaveFor. The names keep to ASCII: they go to TeX, to web
// servers and to other people's computers.
constexpr SaveKind kSaveKinds[] = {
    {SaveFor::Semester, "Uložiť semester ako", "semester.csv"},
    {SaveFor::NewSemester, "Nový semester", "semester.csv"},
    {SaveFor::CampList, "Uložiť zoznam na sústredenie v TeX-u", "sustredenie.tex"},
    {SaveFor::TexRanking, "Uložiť poradie v TeX-u", "poradie.tex"},
    {SaveFor::PdfRanking, "Uložiť poradie ako PDF", "poradie.pdf"},
    {SaveFor::SchoolSheets, "Uložiť informácie pre školy v TeX-u", "skoly.tex"},
    {SaveFor::SolverAddresses, "Uložiť adresy riešiteľov v TeX-u", "adresy-riesitelov.tex"},
    {SaveFor::SchoolAddresses, "Uložiť adresy škôl v TeX-u", "adresy-skol.tex"},
    {SaveFor::Listing, "Uložiť výpis ako text", "vypis.txt"},
    {SaveFor::HtmlRanking, "Uložiť výsledky ako webovú stránku", "vysledky.html"},
    {SaveFor::CsvRanking, "Uložiť tabuľku pre tabuľkový procesor (CSV)", "tabulka.csv"},
    {SaveFor::PointsSheet, "Uložiť hárok pre opravovateľov (CSV)", "harok.csv"},
    {SaveFor::Diplomas, "Uložiť diplomy v TeX-u alebo ako PDF", "diplomy.tex"},
    {SaveFor::Invitations, "Uložiť pozvánky na sústredenie v TeX-u alebo ako PDF", "pozvanky.tex"},
    {SaveFor::YearRanking, "Uložiť poradie za rok (TeX, PDF, webová stránka alebo CSV)", "rok.pdf"},
    {SaveFor::Confirmations, "Uložiť potvrdenia v TeX-u alebo ako PDF", "potvrdenia.tex"},
    {SaveFor::SchoolLists, "Uložiť zoznam pre školy v TeX-u", "skoly-rok.tex"},
    {SaveFor::AnonymizedCopy, "Uložiť anonymizovanú kópiu semestra", "anonymny-semester.csv"},
};
// Stops the build when a value is added before AnonymizedCopy without a row here. It counts on
// AnonymizedCopy being the last value of SaveFor: a new last value has to be named here instead.
// Only the length is checked; the order is left to kindOf.
static_assert(std::size(kSaveKinds) == static_cast<size_t>(SaveFor::AnonymizedCopy) + 1);

// The purpose itself is the index, so a row out of place would give another kind's title and name.
// The assertion catches that in debug builds; in builds with QT_NO_DEBUG it is compiled out.
const SaveKind& kindOf(SaveFor purpose) {
  const SaveKind& kind = kSaveKinds[static_cast<size_t>(purpose)];
  Q_ASSERT(kind.purpose == purpose);
  return kind;
}

// Splits the kinds by how they are remembered: semesters share one full path, while reports share
// a folder but keep a file name for each kind.
bool isSemester(SaveFor purpose) { return purpose == SaveFor::Semester || purpose == SaveFor::NewSemester; }

// Before the user chose a folder: the program's own subfolder for such
// files (data/ for semesters, out/ for reports) when the working directory
// has it.
QString startFolder(const char* subfolder) {
  // Looked up anew at each call, so it follows the working directory. With "out" asked for in
  // /work, the result is /work/out when that exists and /work otherwise.
  const QDir current = QDir::current();
  return current.exists(QLatin1String(subfolder)) ? current.absoluteFilePath(QLatin1String(subfolder))
                                                  : current.absolutePath();
}

// The open dialog takes any typed name: a name of no file simply opens
// nothing. No filter and no default extension: a name is taken as typed.
// The save dialog offers the kind of file proposed and every file; a name
// typed is still taken as typed.
// The save dialog asks before replacing a file. Both are read-only: their
// own delete, rename and new-folder commands could remove a semester with
// no way back; a new name typed in the save dialog still works.
//
// addWidgets may add widgets of its own below the dialog's; what it returns
// is called when the dialog is accepted, while they still exist.
using AddWidgets = std::function<std::function<void()>(QFileDialog&, QGridLayout&)>;
// Gives the absolute path of the chosen file, or an empty string on cancel. The callers test for
// the empty string before they remember anything.
QString askFile(QFileDialog::AcceptMode mode, const QString& title, const QString& proposed,
                const AddWidgets& addWidgets = {}) {
  // The active window becomes the parent, which keeps the dialog in front of whatever asked, be it
  // the main window or another dialog. With no active window it is null and the dialog stands
  // alone.
  QFileDialog dialog(QApplication::activeWindow(), title);
  dialog.setObjectName(QStringLiteral("fileDialog"));
  // Set before the other properties, as Qt asks for. The later steps rely on it: a platform's own
  // dialog would have no grid layout to add widgets to.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ReadOnly);
  showLocalFileTexts(dialog);
  dialog.setAcceptMode(mode);
  // Lets a name of no existing file be accepted, which saving under a new name needs.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's Slovak translation leaves the platform's names of these two buttons
  // in English.
  dialog.setLabelText(QFileDialog::Accept,
                      mode == QFileDialog::AcceptOpen ? QString::fromUtf8("&Otvoriť") : QString::fromUtf8("&Uložiť"));
  dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Zrušiť"));
  // The proposal is split into folder and name. "/work/data/" has an empty name and the folder
  // /work/data, so the dialog opens there with nothing filled in; "/work/out/rok.pdf" opens
  // /work/out with rok.pdf filled in.
  const QFileInfo file(proposed);
  // The filters follow the proposed name's last suffix, "pdf" for rok.pdf, so a report last saved
  // under another suffix gets that one's filters next time.
  if (mode == QFileDialog::AcceptSave) dialog.setNameFilters(saveFilters(file.suffix()));
  dialog.setDirectory(file.absolutePath());
  if (!file.fileName().isEmpty()) dialog.selectFile(file.fileName());
  std::function<void()> accepted;
  // The non-native dialog lays its widgets out on a grid.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && addWidgets)
    accepted = addWidgets(dialog, *grid);
  fitFileColumns(dialog);
  // The second test guards the call of first() below, which must not be made on an empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  if (accepted) accepted();
  return dialog.selectedFiles().first();
}

}  // namespace

std::filesystem::path QtDialogs::askOpenFile() {
  // Until a semester was opened, the folder semesters are kept in, with no
  // name proposed.
  const QString proposed =
      lastOpen_.isEmpty() ? startFolder("data") + QStringLiteral("/") : QFileInfo(lastOpen_).absoluteFilePath();
  const QString chosen = chooseOpenFile(QString::fromUtf8("Otvoriť semester"), proposed);
  // A cancelled dialog keeps the earlier file as the next proposal. saveDialogSetup also falls
  // back on this path as long as no semester has been saved.
  if (!chosen.isEmpty()) lastOpen_ = chosen;
  return pathFromQt(chosen);
}

// The proposal is worked out first, and the choice is remembered under the same purpose, so that
// the next dialog of this kind starts from it.
std::filesystem::path QtDialogs::askSaveFile(SaveFor purpose) {
  const SaveDialogSetup setup = saveDialogSetup(purpose);
  const QString chosen = chooseSaveFile(setup.title, setup.proposed);
  if (!chosen.isEmpty()) remember(purpose, chosen);
  return pathFromQt(chosen);
}

// nullopt means cancelled, which differs from an accepted but empty text. The lines are read after
// the dialog has closed, which works because closing only hides it and the object lives until the
// return.
std::optional<std::string> QtDialogs::askCategories(const std::string& lines) {
  CategoriesDialog dialog(lines, QApplication::activeWindow());
  if (!reviewCategories(dialog)) return std::nullopt;
  return dialog.lines();
}

std::optional<std::string> QtDialogs::askCloseSeries(int32_t series, const std::vector<std::string>& problems) {
  CloseSeriesDialog dialog(series, problems, QApplication::activeWindow());
  if (!reviewClosing(dialog)) return std::nullopt;
  return dialog.reason();
}

bool QtDialogs::reviewCategories(CategoriesDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

bool QtDialogs::reviewClosing(CloseSeriesDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

std::optional<DiplomaChoice> QtDialogs::askDiplomaChoice(const std::string& note) {
  // The note travels through this field because chooseDiplomas takes only the offered choice. It
  // has to be set before that call, or the dialog would show the note of the previous question.
  diplomaNote_ = toQt(note);
  const std::optional<DiplomaChoice> choice = chooseDiplomas(lastDiplomaChoice_);
  // Only an accepted choice becomes the next offer; after a cancel the dialog opens again with the
  // earlier one.
  if (choice) lastDiplomaChoice_ = *choice;
  return choice;
}

std::optional<NextSemesterChoice> QtDialogs::askNextSemester(const std::vector<GraduateEntry>& graduates) {
  return chooseNextSemester(graduates);
}

// Unlike "Nový", the name proposed comes from the open semester's, not from
// the last one saved: the dialog's Enter must never reach that file.
std::filesystem::path QtDialogs::askSaveNextSemester(const std::filesystem::path& proposed) {
  const QString chosen =
      chooseSaveFile(QString::fromUtf8("Nový semester z aktuálneho"), QFileInfo(pathToQt(proposed)).absoluteFilePath());
  // Remembered as a semester save, so the next "save as" for a semester proposes this file and no
  // longer the one it was made from.
  if (!chosen.isEmpty()) remember(SaveFor::NewSemester, chosen);
  return pathFromQt(chosen);
}

std::vector<std::filesystem::path> QtDialogs::askOpenFiles() {
  // The first folder known wins: that of the sheets read last, then that of the last saved report,
  // then out/ or the working directory.
  const QStringList chosen = chooseSheetFiles(!lastSheetsFolder_.isEmpty()   ? lastSheetsFolder_
                                              : !lastReportFolder_.isEmpty() ? lastReportFolder_
                                                                             : startFolder("out"));
  std::vector<std::filesystem::path> files;
  for (const QString& name : chosen) files.push_back(pathFromQt(name));
  // Only the folder is kept, taken from the first file; the names are not proposed again.
  if (!chosen.isEmpty()) lastSheetsFolder_ = QFileInfo(chosen.first()).absolutePath();
  return files;
}

QString QtDialogs::chooseOpenFile(const QString& title, const QString& proposed) {
  return askFile(QFileDialog::AcceptOpen, title, proposed);
}

QString QtDialogs::chooseSaveFile(const QString& title, const QString& proposed) {
  return askFile(QFileDialog::AcceptSave, title, proposed);
}

std::optional<DiplomaChoice> QtDialogs::chooseDiplomas(const DiplomaChoice& offered) {
  DiplomaDialog dialog(QApplication::activeWindow());
  // The note and the offered choice are filled in before exec, which blocks until the dialog
  // closes.
  dialog.setNote(diplomaNote_);
  dialog.setChoice(offered);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

std::optional<SemesterIdentity> QtDialogs::askSemesterIdentity(const SemesterIdentity& shown) {
  return chooseSemesterIdentity(shown);
}

std::optional<SemesterIdentity> QtDialogs::chooseSemesterIdentity(const SemesterIdentity& shown) {
  SemesterPropertiesDialog dialog(QApplication::activeWindow());
  dialog.setIdentity(shown);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.identity();
}

std::optional<YearParts> QtDialogs::askYearParts(const YearParts& proposed) { return chooseYearParts(proposed); }

std::optional<std::vector<std::optional<bool>>> QtDialogs::askYearChoices(const std::vector<YearQuestionLine>& lines) {
  return chooseYearChoices(lines);
}

std::optional<SuccessChoice> QtDialogs::askSuccessRule(const SuccessRule& shown, int32_t best, int32_t count) {
  return chooseSuccessRule(shown, best, count);
}

// "..." offers the semesters as "Otvor ..." does, in the box's folder.
std::optional<YearParts> QtDialogs::chooseYearParts(const YearParts& proposed) {
  SchoolYearDialog dialog(QApplication::activeWindow());
  dialog.setParts(proposed);
  // The lambda runs while the year dialog's exec is still going on, so the file dialog opens on
  // top of it. The connection has the dialog as its context and ends with it.
  QObject::connect(&dialog, &SchoolYearDialog::browse, &dialog, [this](QLineEdit* box) {
    // Calls chooseOpenFile and not askOpenFile, so that picking a part of the year leaves
    // lastOpen_, and with it the proposals for the open semester, as they were. A relative path in
    // the box is resolved against the working directory by askFile.
    const QString chosen = chooseOpenFile(qtText("Semester školského roku"),
                                          box->text().isEmpty() ? startFolder("data") + QStringLiteral("/") : box->text());
    // After a cancel the box keeps its text.
    if (!chosen.isEmpty()) box->setText(chosen);
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.parts();
}

std::optional<std::vector<std::optional<bool>>> QtDialogs::chooseYearChoices(
    const std::vector<YearQuestionLine>& lines) {
  YearChoicesDialog dialog(lines, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choices();
}

std::optional<SuccessChoice> QtDialogs::chooseSuccessRule(const SuccessRule& shown, int32_t best, int32_t count) {
  SuccessDialog dialog(best, count, QApplication::activeWindow());
  dialog.setRule(shown);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

// The dialog gets the graduates when it is built, and its choice is read only after it was
// accepted.
std::optional<NextSemesterChoice> QtDialogs::chooseNextSemester(const std::vector<GraduateEntry>& graduates) {
  NextSemesterDialog dialog(graduates, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

namespace {

// The open dialog of files the program reads besides the semester: the
// sheets, a registration table.
QStringList chooseFilesToRead(const char* title, const QStringList& filters, QFileDialog::FileMode mode,
                              const QString& folder) {
  // Set up like askFile, but the caller gives the filters and the mode, and no file name is
  // proposed, only a folder.
  QFileDialog dialog(QApplication::activeWindow(), QString::fromUtf8(title));
  dialog.setObjectName(QStringLiteral("fileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ReadOnly);
  showLocalFileTexts(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Both callers pass a mode for existing files, so a typed name of no file is not accepted:
  // ExistingFile gives one name, ExistingFiles may give several.
  dialog.setFileMode(mode);
  dialog.setNameFilters(filters);
  dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("&Otvoriť"));
  dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Zrušiť"));
  dialog.setDirectory(folder);
  fitFileColumns(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace

QStringList QtDialogs::chooseSheetFiles(const QString& folder) {
  return chooseFilesToRead("Načítať body z hárkov (CSV)",
                           {QString::fromUtf8("Hárky (*.csv *.txt)"), QString::fromUtf8("Všetky súbory (*)")},
                           QFileDialog::ExistingFiles, folder);
}

std::optional<std::vector<PointChange>> QtDialogs::askSheetChanges(SheetImport import, const Semester& semester,
                                                                   const SchoolList& schools) {
  // The import is moved into the dialog, so the parameter must not be read after this line. The
  // semester and the schools are the caller's and stay alive for the whole call.
  SheetImportDialog preview(std::move(import), semester, schools, QApplication::activeWindow());
  if (!reviewSheetChanges(preview)) return std::nullopt;
  return preview.chosen();
}

bool QtDialogs::reviewSheetChanges(SheetImportDialog& preview) { return preview.exec() == QDialog::Accepted; }

std::filesystem::path QtDialogs::askRegistrationTable() {
  // Falls back from the last registrations folder to that of the sheets, then to out/ or the
  // working directory. Unlike askOpenFiles, it does not look at the folder of the reports.
  const QString chosen = chooseRegistrationTable(!lastRegistrationsFolder_.isEmpty() ? lastRegistrationsFolder_
                                                 : !lastSheetsFolder_.isEmpty()      ? lastSheetsFolder_
                                                                                     : startFolder("out"));
  if (chosen.isEmpty()) return {};
  lastRegistrationsFolder_ = QFileInfo(chosen).absolutePath();
  return pathFromQt(chosen);
}

QString QtDialogs::chooseRegistrationTable(const QString& folder) {
  const QStringList chosen = chooseFilesToRead(
      "Načítať prihlášky", {QString::fromUtf8("Tabuľky (*.csv *.txt *.xlsx)"), QString::fromUtf8("Všetky súbory (*)")},
      QFileDialog::ExistingFile, folder);
  // A cancel gives an empty list, on which first() must not be called; the empty string tells
  // askRegistrationTable to return without changing its folder.
  return chosen.isEmpty() ? QString() : chosen.first();
}

// The preview is built from the request, and its registrations are taken over only when the user
// accepts them.
std::optional<Registrations> QtDialogs::askRegistrations(const RegistrationsRequest& request) {
  RegistrationsDialog preview(request, QApplication::activeWindow());
  if (!reviewRegistrations(preview)) return std::nullopt;
  return preview.registrations();
}

bool QtDialogs::reviewRegistrations(RegistrationsDialog& preview) { return preview.exec() == QDialog::Accepted; }

// Works out the title and the full path to propose, without changing what is remembered. With
// /s/jar.csv as the last semester, saving a semester offers /s/jar.csv and a new one
// /s/semester.csv.
SaveDialogSetup QtDialogs::saveDialogSetup(SaveFor purpose) const {
  const SaveKind& kind = kindOf(purpose);
  const QString title = QString::fromUtf8(kind.title);
  const QString name = QString::fromUtf8(kind.name);
  if (isSemester(purpose)) {
    // The semester saved last goes before the one opened last, even if the opening came later.
    const QString& last = lastSemesterSave_.isEmpty() ? lastOpen_ : lastSemesterSave_;
    if (last.isEmpty()) return {title, QDir(startFolder("data")).absoluteFilePath(name)};
    const QFileInfo lastFile(last);
    // A new semester is never offered an existing semester's name: Enter
    // would start it empty under that name.
    if (purpose == SaveFor::NewSemester) return {title, lastFile.absoluteDir().absoluteFilePath(name)};
    return {title, lastFile.absoluteFilePath()};
  }
  // The folder is common to all reports, the name belongs to one kind. After the TeX ranking was
  // saved as /t/a.tex, its next dialog offers /t/a.tex, while the PDF ranking, not saved yet,
  // offers /t/poradie.pdf.
  const QString& lastName = lastReportNames_[static_cast<size_t>(purpose)];
  const QString folder = lastReportFolder_.isEmpty() ? startFolder("out") : lastReportFolder_;
  return {title, QDir(folder).absoluteFilePath(lastName.isEmpty() ? name : lastName)};
}

// Expects a name that is not empty; both callers check this first. Paths are stored as absolute,
// so a later change of the working directory does not move them.
void QtDialogs::remember(SaveFor purpose, const QString& chosen) {
  const QFileInfo file(chosen);
  if (isSemester(purpose)) {
    lastSemesterSave_ = file.absoluteFilePath();
    return;
  }
  lastReportFolder_ = file.absolutePath();
  lastReportNames_[static_cast<size_t>(purpose)] = file.fileName();
}

void QtDialogs::showMessage(const std::string& text) { showMessageBox(toQt(text)); }

UnsavedAnswer QtDialogs::askUnsavedChanges(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("seminar"), toQt(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  // Buttons with texts of their own have no standard code for exec to return, so the pointers are
  // kept and compared with clickedButton afterwards.
  QAbstractButton* save = box.addButton(QString::fromUtf8("Uložiť"), QMessageBox::AcceptRole);
  QAbstractButton* discard = box.addButton(QString::fromUtf8("Neukladať"), QMessageBox::DestructiveRole);
  QAbstractButton* cancel = box.addButton(QString::fromUtf8("Zrušiť"), QMessageBox::RejectRole);
  // addButton's result is held as a QAbstractButton, while setDefaultButton takes a QPushButton,
  // hence the cast. Enter therefore saves.
  box.setDefaultButton(qobject_cast<QPushButton*>(save));
  // Closing the box by Escape or by its frame counts as a click on this button and ends in the
  // Cancel below.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedAnswer::Save;
  if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
  return UnsavedAnswer::Cancel;
}

bool QtDialogs::askYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("seminar"), toQt(text), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  // Standard buttons are used here, so exec's result can be compared directly; only their labels
  // are replaced with Slovak ones.
  box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Áno"));
  box.button(QMessageBox::No)->setText(QString::fromUtf8("Nie"));
  // Both Enter and Escape answer no, so callers should word the question so that "Nie" is the
  // choice that changes nothing they would regret.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

namespace {

// A warning whose one action may lose a version of a file: Enter and
// Escape cancel, and only a click on the action goes on.
bool askRiskyAction(const QString& shown, const char* action) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("seminar"), shown, QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* go = box.addButton(QString::fromUtf8(action), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QString::fromUtf8("Zrušiť"), QMessageBox::RejectRole);
  // Set explicitly, since otherwise the box would pick a default button itself, and Enter could
  // then start the action.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == go;
}

}  // namespace

// The label names the action itself, so the button tells what will happen even to someone who
// skips the text.
bool QtDialogs::askReplaceChangedFile(const std::string& text) { return askRiskyAction(toQt(text), "Prepísať"); }

bool QtDialogs::askSaveWithoutBackup(const std::string& text) {
  return askRiskyAction(toQt(text), "Uložiť bez zálohy");
}

// Nothing is lost either way: "Zahodiť" keeps the journal aside.
bool QtDialogs::askRecoverChanges(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("seminar"), toQt(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* recover = box.addButton(QString::fromUtf8("Obnoviť"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QString::fromUtf8("Zahodiť"), QMessageBox::RejectRole);
  box.setDefaultButton(recover);
  // Escape and closing the box give the same answer as "Zahodiť", so false does not prove that the
  // button was pressed.
  box.setEscapeButton(discard);
  box.exec();
  return box.clickedButton() == recover;
}

// Blocks until the message is dismissed. Ok is the only button, so Enter and Escape both close the
// box and there is no answer to return.
void showMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("seminar"), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
