#pragma once

#include <QString>

class QPrinter;

// What selectPrinter found.
struct SelectedPrinter
{
    // The selected printer's name; empty when none was selected.
    QString name;
    // False when the print system could not be reached, so that nothing is
    // known about the printers installed.
    bool listObtained = true;
};

// Selects, in portrait orientation, the installed printer named prtName
// (compared without regard to case), or the system's default printer when
// there is none of that name. Without any printer, printer is left alone
// and the name is empty.
SelectedPrinter selectPrinter(QPrinter &printer, const QString &prtName);

// Whether the print system's server answers at all.
bool printSystemReachable();
