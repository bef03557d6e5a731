#pragma once

#include <QString>

class QPrinter;

// Selects, in portrait orientation, the installed printer named prtName
// (compared without regard to case), or the system's default printer when
// there is none of that name. Returns the selected printer's name, or an
// empty name, leaving printer alone, when no printer is installed.
QString SelectPrinter(QPrinter &printer, const QString &prtName);
