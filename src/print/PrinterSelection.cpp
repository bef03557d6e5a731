#include "print/PrinterSelection.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

// Long enough for a server on another machine, short enough not to hold up
// the window's start.
constexpr int ConnectTimeoutMs = 3000;

} // namespace

bool printSystemReachable()
{
    http_t *connection = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectTimeoutMs, nullptr);
    if (!connection)
        return false;
    httpClose(connection);
    return true;
}

SelectedPrinter selectPrinter(QPrinter &printer, const QString &prtName)
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // Qt gives an empty list both for a server without printers and for
    // one that does not answer.
    if (printers.isEmpty())
        return {QString(), printSystemReachable()};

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
    return {printer.printerName(), true};
}
