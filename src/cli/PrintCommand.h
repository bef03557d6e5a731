#pragma once

#include <QStringList>

// gridvane-cli print ...; args are the arguments after "print". Returns the
// exit status.
int runPrintCommand(const QStringList &args);
