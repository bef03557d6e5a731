/*
 * Saves through FileSave under the file's native name; the first step that fails ends the chain,
 * and its reason is passed on.
 */
#include "common/SaveFile.h"

#include "common/FileNames.h"

SaveFile::SaveFile(const QString &fileName, NonRegularTarget nonRegular)
    : m_file(nativeFileName(fileName).toStdString(), nonRegular)
{ }

bool saveWholeFile(
    const QString &fileName, const QByteArray &bytes, QString &reason, NonRegularTarget nonRegular)
{
    SaveFile file(fileName, nonRegular);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    reason = file.reason();
    return false;
}
