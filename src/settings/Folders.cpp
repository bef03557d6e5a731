#include "settings/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

struct ExecutablePath
{
    QString folder;
    QString baseName;
};

// Read once from the kernel, so that no QCoreApplication is needed.
const ExecutablePath &executablePath()
{
    static const ExecutablePath Path = [] {
        const QFileInfo info(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        QString folder = info.absolutePath();
        if (!folder.endsWith(u'/'))
            folder += u'/';
        return ExecutablePath{folder, info.completeBaseName()};
    }();
    return Path;
}

QString &vendorFolder()
{
    static QString name;
    return name;
}

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(location));
}

// A per-user base folder from its XDG variable. A relative value would make
// the folder depend on where the program was started, so like an empty one
// it is ignored for the default under the home folder.
QString xdgBaseFolder(const char *variable, const char *defaultUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return withoutTrailingSlash(QDir::cleanPath(value));
    return QDir(QDir::homePath()).filePath(QLatin1String(defaultUnderHome));
}

} // namespace

QString ProgramFolder()
{
    return executablePath().folder;
}

QString ProgramBaseName()
{
    return executablePath().baseName;
}

QString VendorFolder()
{
    return vendorFolder();
}

void setVendorFolder(const QString &name)
{
    vendorFolder() = name;
}

QString appDataFolder()
{
    return xdgBaseFolder("XDG_CONFIG_HOME", ".config");
}

QString localAppDataFolder()
{
    return xdgBaseFolder("XDG_DATA_HOME", ".local/share");
}

QString documentsFolder()
{
    return standardFolder(QStandardPaths::DocumentsLocation);
}

QString profileFolder()
{
    return standardFolder(QStandardPaths::HomeLocation);
}

QString desktopFolder()
{
    return standardFolder(QStandardPaths::DesktopLocation);
}

QString favoritesFolder()
{
    return QString();
}

QString programFilesFolder()
{
    return QStringLiteral("/opt");
}

QString commonFilesFolder()
{
    return QStringLiteral("/usr/share");
}

QString systemFolder()
{
    return QStringLiteral("/etc");
}

QString userName()
{
    const QString fromEnvironment = environmentVariable(QStringLiteral("USER"));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const passwd *entry = getpwuid(geteuid());
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString environmentVariable(const QString &name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString VendorDataFolder(const QString &subfolder, bool create)
{
    QString folder = appDataFolder();
    if (folder.isEmpty())
        return ProgramFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folder += subfolder;
    if (create && !QDir().mkpath(folder))
        return ProgramFolder();
    return folder;
}

UserFolders GetUserFolders()
{
    UserFolders folders;
    folders.AppPath = VendorDataFolder(VendorFolder(), true);
    folders.UserPath = documentsFolder();
    // A documents folder that does not exist would make the file dialogs
    // start in the working folder; the home folder is the nearer choice.
    if (!folders.UserPath.isEmpty() && !QFileInfo(folders.UserPath).isDir())
        folders.UserPath = profileFolder();
    if (!folders.UserPath.isEmpty() && !folders.UserPath.endsWith(u'/'))
        folders.UserPath += u'/';
    return folders;
}
