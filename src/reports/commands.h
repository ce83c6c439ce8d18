#pragma once
// The menu commands of "Sústredenie", "TeX" and "Text", free of any widget
// so that tests run them without a window. Each works on App().CurSemester;
// the window enables these menus only while a semester is open.

class Dialogs;

// "Sústredenie"
void CampMarkByRulesCommand();         // "Označ účastníkov podľa pravidiel "
void CampUnmarkAllCommand();           // "Odznač všetkých"
void CampListCommand(Dialogs& dialogs);  // "Generuj zoznam "
// Alt with the left button on the list, after the current solver was chosen.
void ToggleMark();

// "TeX"
void TexDisplayedRankingCommand(Dialogs& dialogs);  // "Zobrazený výpis *", also keypad "*"
void TexAllRankingsCommand();                      // "Všetky poradia (mená + prezývky) "
void TexSchoolSheetsCommand(Dialogs& dialogs);     // "Informácie pre školy"
void TexSolverAddressesCommand(Dialogs& dialogs);  // "Adresy riešiteľov"
void TexSchoolAddressesCommand(Dialogs& dialogs);  // "Adresy škôl "

// "Text"
void TextDisplayedListingCommand(Dialogs& dialogs);  // "Zobrazený výpis"
void TextAllListingsCommand();                      // "Všetky poradia (mená + prezývky)"
