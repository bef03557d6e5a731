#pragma once

#include "bytes/WholeFile.h"

#include <QByteArray>
#include <QString>

// Reads the whole of a regular file as readFileBytes does, the name given as
// FileNames keeps it. On failure returns false with reason set to the
// system's reason (untranslated, as strerror words it) and bytes empty.
bool readWholeFile(
    const QString &fileName, QByteArray &bytes, QString &reason, qint64 limit = MaxWholeFileSize);
