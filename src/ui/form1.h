#pragma once
// The main window: the ranked list of the open semester, the choices of
// series, order, identification and problem, and the menu through which
// everything else is reached. It is the display of the logic: the status
// panels, the progress bar, the list lines and the enabling of everything
// that needs an open semester.

#include <QMainWindow>
#include <QPointer>

#include <functional>

#include "app/window_logic.h"
#include "state/state.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QtDialogs;
class SolverList;
class TForm2;
class TForm3;
class TForm4;

class TForm1 : public QMainWindow, public DisplaySink {
  Q_OBJECT

 public:
  // Creates the window and runs the start-up; the dialogs stay the
  // caller's. Ended() tells that the program has to end at once.
  explicit TForm1(QtDialogs& dialogs);
  ~TForm1() override;

  bool Ended() const { return ended_; }

  // DisplaySink
  void SetPanel(int panel, const std::string& text) override;
  void SetProgress(int32_t position, int32_t maximum) override;
  void SetLine(int32_t i, const std::string& text) override;
  void AddLine(const std::string& text) override;
  void DeleteLine(int32_t i) override;
  void ClearLines() override;
  void EnableSemesterControls() override;
  void DisableSemesterControls() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void ConnectHandlers();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, int key, void (TForm1::*handler)());
  void SetSemesterControlsEnabled(bool enabled);
  // Every handler runs through here: what it throws is shown, and the
  // program goes on.
  void Run(const std::function<void()>& handler);
  void Open(Opens opens);

  // Handlers.
  void FormCreate();
  void FormResize();
  void taj1Click();
  void Zap1Click();
  void saveasClick();
  void Zavri1Click();
  void Koniec1Click();
  void Zobraz1Click();
  void plusClick();
  void minusClick();
  void Oznaastnkovpodapravidiel1Click();
  void Odznavetkch1Click();
  void GenerujZo1Click();
  void Informcieprekoly1Click();
  void Vetkyporadia1Click();
  void Informcieprekoly2Click();
  void Adresy1Click();
  void Adr2Click();
  void Zobrazenvpis1Click();
  void Vetkyporadiamenprezvky1Click();

  QtDialogs& dialogs_;
  bool ended_ = false;

  QGroupBox* RadioGroup1 = nullptr;
  QGroupBox* RadioGroup2 = nullptr;
  QGroupBox* RadioGroup3 = nullptr;
  QGroupBox* RadioGroup4 = nullptr;
  QButtonGroup* series_ = nullptr;
  QButtonGroup* order_ = nullptr;
  QButtonGroup* identification_ = nullptr;
  QButtonGroup* problem_ = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  SolverList* ListBox1 = nullptr;
  QLabel* panels_[4] = {};
  QList<QMenu*> semesterMenus_;
  QAction* Informcieprekoly1 = nullptr;

  TForm2* Form2 = nullptr;
  QPointer<TForm3> Form3;
  TForm4* Form4 = nullptr;
};
