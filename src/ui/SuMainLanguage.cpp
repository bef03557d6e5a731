// Switching the interface language.
#include "SuMain.h"

void TSuForm::itmEnuClick()
{ }

void TSuForm::itmGerClick()
{ }
