// The program's core killed at a random moment: "edit SEED" opens the
// semester of the working folder and makes changes (points, grid cells,
// solvers added and deleted, undo, redo) chosen by SEED, printing the count
// of confirmed ones after each, until it is killed. "check SEED N" starts
// again in the same folder, restores the journal and compares the
// semester with the changes 0..N-1 (or 0..N: the one under way may have
// been journaled before the kill) made again on original.csv; then it
// saves and compares the file with what a save of those changes writes.
// Exit 0 when they match. "second" is another copy started on the folder
// while "edit" runs there: it must neither open the semester nor ask about
// the journal that copy is writing; it prints what it did.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/textfile.h"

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

class Answers final : public Dialogs {
 public:
  explicit Answers(bool recover) : recover_(recover) {}
  fs::path askOpenFile() override { return {}; }
  std::vector<fs::path> askOpenFiles() override { return {}; }
  std::optional<std::vector<PointChange>> askSheetChanges(SheetImport, const Semester&, const SchoolList&) override {
    return std::nullopt;
  }
  fs::path askRegistrationTable() override { return {}; }
  std::optional<Registrations> askRegistrations(const RegistrationsRequest&) override { return std::nullopt; }
  fs::path askSaveFile(SaveFor) override { return {}; }
  std::optional<std::string> askCategories(const std::string&) override { return std::nullopt; }
  std::optional<std::string> askCloseSeries(int32_t, const std::vector<std::string>&) override { return std::nullopt; }
  std::optional<DiplomaChoice> askDiplomaChoice(const std::string&) override { return std::nullopt; }
  void showMessage(const std::string& text) override {
    ++messages;
    std::cerr << "message: " << text << "\n";
  }
  UnsavedAnswer askUnsavedChanges(const std::string&) override { return UnsavedAnswer::Cancel; }
  bool askYesNo(const std::string&) override { return false; }
  bool askReplaceChangedFile(const std::string&) override { return false; }
  bool askSaveWithoutBackup(const std::string&) override { return false; }
  std::optional<NextSemesterChoice> askNextSemester(const std::vector<GraduateEntry>&) override { return std::nullopt; }
  fs::path askSaveNextSemester(const fs::path&) override { return {}; }
  std::optional<SemesterIdentity> askSemesterIdentity(const SemesterIdentity&) override { return std::nullopt; }
  std::optional<YearParts> askYearParts(const YearParts&) override { return std::nullopt; }
  std::optional<std::vector<std::optional<bool>>> askYearChoices(const std::vector<YearQuestionLine>&) override {
    return std::nullopt;
  }
  std::optional<SuccessChoice> askSuccessRule(const SuccessRule&, int32_t, int32_t) override { return std::nullopt; }
  bool askRecoverChanges(const std::string&) override {
    ++asked;
    return recover_;
  }
  int asked = 0;
  int messages = 0;

 private:
  bool recover_;
};

// One change chosen by the generator from the semester as it is.
void step(Session& session, std::mt19937& random) {
  const auto count = static_cast<int32_t>(session.semester->solvers.size());
  const auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  const int kind = pick(20);
  if (kind < 2 && session.history.canUndo()) return session.undo();
  if (kind < 4 && session.history.canRedo()) return session.redo();
  if (kind == 4 || count == 0) {
    session.perform(std::make_unique<InsertSolverEdit>(session, pick(count + 1), "Nov", "Ela"));
    return;
  }
  const int32_t solver = pick(count);
  if (kind == 5 && count > 1) {
    session.perform(std::make_unique<DeleteSolverEdit>(session, solver));
    return;
  }
  const int32_t series = 1 + pick(3);
  if (kind < 9) {
    const int32_t problem = 1 + pick(9);
    session.perform(std::make_unique<GridCellEdit>(
        session, solver, series, problem, session.semester->solvers[static_cast<size_t>(solver)].cell(series, problem),
        pick(11) - 1));
    return;
  }
  const PointsEdit::Points before =
      PointsEdit::pointsOf(session.semester->solvers[static_cast<size_t>(solver)], series);
  PointsEdit::Points after;
  for (int32_t& points : after) points = pick(11) - 1;
  session.perform(std::make_unique<PointsEdit>(session, solver, series, before, after));
}

std::string bytesOf(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  return std::move(bytes).str();
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int edit(unsigned seed) {
  NoDisplay display;
  Answers answers(false);
  Session session(display);
  Commands commands(session, answers);
  if (!commands.startUp() || !session.semester) return 2;
  std::mt19937 random(seed);
  for (long confirmed = 1;; ++confirmed) {
    step(session, random);
    std::printf("%ld\n", confirmed);
    std::fflush(stdout);
  }
}

int check(unsigned seed, long reported) {
  NoDisplay display;
  // The changes made again, on a copy of the file as it was.
  fs::create_directories("expected/data");
  fs::copy_file("data/zoln.sko", "expected/data/zoln.sko", fs::copy_options::overwrite_existing);
  fs::copy_file("original.csv", "expected/data/zoln.csv", fs::copy_options::overwrite_existing);
  std::vector<std::string> expected;
  {
    const fs::path here = fs::current_path();
    fs::current_path("expected");
    Answers answers(false);
    Session session(display);
    Commands commands(session, answers);
    if (!commands.startUp()) return 2;
    std::mt19937 random(seed);
    expected.push_back(bytesOf(*session.semester));
    for (long i = 0; i <= reported; ++i) {
      step(session, random);
      expected.push_back(bytesOf(*session.semester));
    }
    fs::current_path(here);
  }
  Answers answers(true);
  Session session(display);
  Commands commands(session, answers);
  if (!commands.startUp() || !session.semester) return 2;
  const std::string recovered = bytesOf(*session.semester);
  long matched = -1;
  for (long n : {reported, reported + 1})
    if (recovered == expected[static_cast<size_t>(n)]) matched = n;
  if (matched < 0) {
    std::cerr << "recovered semester matches neither " << reported << " nor " << reported + 1 << " changes\n";
    return 1;
  }
  if (matched > 0 && answers.asked != 1) {
    std::cerr << "no recovery question\n";
    return 1;
  }
  if (!commands.saveSemester()) return 1;
  if (fileBytes("data/zoln.csv") != expected[static_cast<size_t>(matched)]) {
    std::cerr << "the saved file differs from a save of the same changes\n";
    return 1;
  }
  std::cout << "recovered " << matched << " of " << reported << " reported\n";
  return 0;
}

int second() {
  NoDisplay display;
  Answers answers(true);
  Session session(display);
  Commands commands(session, answers);
  if (!commands.startUp()) return 2;
  std::cout << (session.semester ? "opened" : "not opened") << ", recovery asked " << answers.asked << ", messages "
            << answers.messages << "\n";
  return session.semester || answers.asked != 0 || answers.messages != 1 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "edit") return edit(static_cast<unsigned>(std::stoul(argv[2])));
  if (argc == 4 && std::string(argv[1]) == "check")
    return check(static_cast<unsigned>(std::stoul(argv[2])), std::stol(argv[3]));
  if (argc == 2 && std::string(argv[1]) == "second") return second();
  std::cerr << "usage: crash_driver edit SEED | check SEED CONFIRMED | second\n";
  return 2;
}
