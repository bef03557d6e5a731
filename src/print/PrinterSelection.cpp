#include "PrinterSelection.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

QString SelectPrinter(QPrinter &printer, const QString &prtName)
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        return QString();

    const QLocale locale;
    const QString wanted = locale.toLower(prtName);
    QPrinterInfo chosen;
    for (const QPrinterInfo &info : printers) {
        if (!prtName.isEmpty() && locale.toLower(info.printerName()) == wanted) {
            chosen = info;
            break;
        }
    }
    if (chosen.isNull())
        chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull())
        chosen = printers.first(); // printers, but none marked as the default

    printer.setPrinterName(chosen.printerName());
    printer.setPageOrientation(QPageLayout::Portrait);
    return printer.printerName();
}
