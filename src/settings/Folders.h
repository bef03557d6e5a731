#pragma once

#include <QString>

// The executable's folder, with a trailing "/".
QString ProgramFolder();
// The executable's file name without its extension (the text before the
// last ".").
QString ProgramBaseName();

// The vendor folder name under the per-user application-data folder; empty
// until InitTranslation sets it.
QString VendorFolder();
void SetVendorFolder(const QString &name);

// The platform's folders, without a trailing "/"; empty when the platform
// cannot tell.
// Per-user application data: $XDG_CONFIG_HOME, default ~/.config.
QString AppDataFolder();
// Per-user local application data: $XDG_DATA_HOME, default ~/.local/share.
QString LocalAppDataFolder();
QString DocumentsFolder();
QString ProfileFolder();
QString DesktopFolder();
// Linux has no favourites folder: always empty.
QString FavoritesFolder();
// Add-on programs: /opt.
QString ProgramFilesFolder();
// Files shared by installed programs: /usr/share.
QString CommonFilesFolder();
// The system's own configuration: /etc.
QString SystemFolder();
QString UserName();
QString ComputerName();
QString EnvironmentVariable(const QString &name);

// The application-data folder joined with subfolder (no trailing "/"); with
// create set, the folder and its missing parents are created. Without an
// application-data folder, or when it cannot be created, ProgramFolder().
QString VendorDataFolder(const QString &subfolder, bool create);

struct UserFolders
{
    // The per-user settings folder, created when missing.
    QString AppPath;
    // The documents folder with a trailing "/".
    QString UserPath;
};
UserFolders GetUserFolders();
