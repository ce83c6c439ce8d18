// Placeholder until the report writers land: every command does nothing.
#include "reports/commands.h"

void CampMarkByRulesCommand() {}
void CampUnmarkAllCommand() {}
void CampListCommand(Dialogs&) {}
void ToggleMark() {}
void TexDisplayedRankingCommand(Dialogs&) {}
void TexAllRankingsCommand() {}
void TexSchoolSheetsCommand(Dialogs&) {}
void TexSolverAddressesCommand(Dialogs&) {}
void TexSchoolAddressesCommand(Dialogs&) {}
void TextDisplayedListingCommand(Dialogs&) {}
void TextAllListingsCommand() {}
