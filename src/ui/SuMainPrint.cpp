// Printing puzzle sheets and choosing the printer.
#include "SuMain.h"

#include "FileIo.h"
#include "PrinterSelection.h"
#include "SheetOutput.h"
#include "Translate.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// EnableControls switches the buttons whose "tag" is 0; without a printer
// the Print button gets tag 1, so that it stays disabled after a load or a
// solver run. The Print menu item follows the button.
void SetPrintingAvailable(TSuForm &form, bool available)
{
    form.btnPrint->setProperty("tag", available ? 0 : 1);
    form.btnPrint->setEnabled(available);
    form.irmPrint->setEnabled(available);
}

} // namespace

void TSuForm::btnPrintClick()
{
    if (!Printer)
        return;
    const QString folder = TextName.isEmpty() ? LastPath : FileFolder(TextName);
    const QStringList files
        = Dialogs().OpenPuzzles(this, Translate("Select one or more Sudoku puzzles for printing"), folder);
    if (files.isEmpty())
        return;
    // A file that cannot be read ends the job with the pages drawn so far;
    // the printer is ready for the next Print command.
    QString error;
    if (!PrintPuzzlesOnPrinter(*Printer, files, error))
        ShowFileError({QString(), error});
}

void TSuForm::itmPrinterSetClick()
{
    if (!Printer)
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(Printer.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses the printer here; its button must not promise
    // to print.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(LibraryText("OK"));
    }
    if (dialog.exec() == QDialog::Accepted)
        PrtName = Printer->printerName();
}

void TSuForm::SelectPrinter()
{
    if (!Printer)
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrtName = ::SelectPrinter(*Printer, PrtName);
    SetPrintingAvailable(*this, !PrtName.isEmpty());
}
