#pragma once

#include <QStringList>

// gridvane-cli print ...; args are the arguments after "print". Returns the
// exit status.
int RunPrintCommand(const QStringList &args);
