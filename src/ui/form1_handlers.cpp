// The main window's event handlers.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>

#include "app/lifecycle.h"
#include "reports/commands.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/qt_dialogs.h"
#include "ui/solver_list.h"

// Connects the controls to the logic, each through Run. A change of choice toggles two buttons,
// the old one off and the new one on; the test of checked lets only the new one through, so the
// logic is called once per change.
void TForm1::ConnectHandlers() {
  connect(series_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) Run([id] { ChooseSeries(id); });
  });
  connect(order_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) Run([id] { ChooseOrder(id); });
  });
  connect(identification_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) Run([id] { ChooseIdentification(id); });
  });
  // No problem stays chosen, so that choosing the same one again opens the
  // grid again.
  connect(problem_, &QButtonGroup::idClicked, this, [this](int id) {
    Run([this, id] {
      ChooseProblem(id);
      // An exclusive group refuses to uncheck its chosen button, so exclusiveness is lifted for a
      // moment. This comes before exec, which returns only when the grid is closed. Listening to
      // clicks rather than toggles keeps the unchecking from counting as a choice.
      problem_->setExclusive(false);
      problem_->button(id)->setChecked(false);
      problem_->setExclusive(true);
      Form4->exec();
    });
  });
  connect(ListBox1, &SolverList::pressed, this,
          [this](ListPress press) { Run([this, press] { Open(ListMouseDown(press, ListBox1->SelectedLine())); }); });
  connect(ListBox1, &SolverList::enterPressed, this,
          [this] { Run([this] { Open(EnterInList(ListBox1->SelectedLine())); }); });
  connect(ListBox1, &SolverList::keypadStarPressed, this, [this] { Informcieprekoly1->trigger(); });
}

void TForm1::Open(Opens opens) {
  switch (opens) {
    case Opens::PointsEntry:
      // Form3 is a QPointer: null until the constructor has made the dialog and again after
      // closeEvent has deleted it.
      if (Form3) Form3->ShowBeside();
      break;
    case Opens::SolverDatabase:
      // exec returns once the dialog is closed; by then TForm2::done has written the last fields
      // back and redisplayed the semester.
      Form2->exec();
      SolverDatabaseClosed();
      break;
    case Opens::Nothing:
      break;
  }
}

void TForm1::FormCreate() {
  FormResize();
  // If StartUp throws, the assignment is not reached: the error is shown, ended_ stays false and
  // the program goes on.
  Run([this] { ended_ = !StartUp(dialogs_); });
}

// The width is held by the window's constraints, the least height too; the
// list follows the height.
void TForm1::FormResize() { ListBox1->resize(ListBox1->width(), height() - 150); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// The points entry dialog goes first, so that it never shows a solver
// that has been released.
void TForm1::closeEvent(QCloseEvent* event) {
  delete Form3;
  // A failure while shutting down is shown, and the window closes all the same.
  Run(ShutDown);
  event->accept();
}

void TForm1::taj1Click() {
  // Hidden first, so that the points entry does not stay open over a semester that is being
  // replaced.
  if (Form3) Form3->hide();
  OpenSemester(dialogs_);
}

void TForm1::Zap1Click() { SaveSemester(); }
void TForm1::saveasClick() { SaveSemesterAs(dialogs_); }

void TForm1::Zavri1Click() {
  if (Form3) Form3->hide();
  CloseSemester();
}

// Goes through closeEvent, so the menu command and the window's close button end the program the
// same way.
void TForm1::Koniec1Click() { close(); }

void TForm1::Zobraz1Click() { Open(DatabaseCommand(ListBox1->SelectedLine())); }
void TForm1::plusClick() { AddSolver(ListBox1->SelectedLine()); }
void TForm1::minusClick() { DeleteSolver(ListBox1->SelectedLine()); }

void TForm1::Oznaastnkovpodapravidiel1Click() { CampMarkByRulesCommand(); }
void TForm1::Odznavetkch1Click() { CampUnmarkAllCommand(); }
void TForm1::GenerujZo1Click() { CampListCommand(dialogs_); }
void TForm1::Informcieprekoly1Click() { TexDisplayedRankingCommand(dialogs_); }
void TForm1::Vetkyporadia1Click() { TexAllRankingsCommand(); }
void TForm1::Informcieprekoly2Click() { TexSchoolSheetsCommand(dialogs_); }
void TForm1::Adresy1Click() { TexSolverAddressesCommand(dialogs_); }
void TForm1::Adr2Click() { TexSchoolAddressesCommand(dialogs_); }
void TForm1::Zobrazenvpis1Click() { TextDisplayedListingCommand(dialogs_); }
void TForm1::Vetkyporadiamenprezvky1Click() { TextAllListingsCommand(); }
