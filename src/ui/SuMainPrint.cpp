// Printing puzzle sheets and choosing the printer.
#include "SuMain.h"

void TSuForm::btnPrintClick()
{ }

void TSuForm::itmPrinterSetClick()
{ }

void TSuForm::SelectPrinter()
{ }
