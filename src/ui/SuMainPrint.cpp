// Printing puzzle sheets and choosing the printer.
#include "ui/SuMain.h"

#include "i18n/Translate.h"
#include "print/PrinterSelection.h"
#include "print/SheetOutput.h"
#include "ui/FileIo.h"
#include "ui/MsgDialogs.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

void TSuForm::btnPrintClick()
{
    // Without a printer the Print button is disabled; the menu item stays
    // usable and says why nothing is printed.
    if (!hasPrinter()) {
        const QString why = printSystemReachable() ? translate("No printer is installed.")
                                                   : translate("The print system cannot be reached.");
        ::ErrorDialog(windowTitle(), why, DialogMonitor::ActiveWindow);
        return;
    }
    const QStringList files = dialogs().openPuzzles(
        this, translate("Select one or more Sudoku puzzles for printing"), dialogFolder());
    if (files.isEmpty())
        return;
    // A file that cannot be read ends the job with the pages drawn so far;
    // the printer is ready for the next Print command.
    QString error;
    if (!printPuzzlesOnPrinter(*m_printer, files, error))
        showFileError({QString(), error});
}

void TSuForm::itmPrinterSetClick()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses the printer here; neither its title nor its
    // button may promise to print.
    dialog.setWindowTitle(translate("Choose Printer"));
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(libraryText("OK"));
    }
    // Without any printer to choose from, OK chooses none: the stored choice
    // stays for a run that finds the print system again.
    if (dialog.exec() == QDialog::Accepted && hasPrinter())
        PrtName = m_printer->printerName();
}

void TSuForm::selectPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const SelectedPrinter selected = ::selectPrinter(*m_printer, PrtName);
    // A print system that cannot be reached says nothing about the printers:
    // this run prints on none, and the stored choice is kept for the next.
    if (selected.listObtained)
        PrtName = selected.name;
    btnPrint->setEnabled(hasPrinter());
}

bool TSuForm::hasPrinter() const
{
    return m_printer && !m_printer->printerName().isEmpty();
}
