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
void setVendorFolder(const QString &name);

// The platform's folders, without a trailing "/"; empty when the platform
// cannot tell.
// Per-user application data: $XDG_CONFIG_HOME, default ~/.config.
QString appDataFolder();
// Per-user local application data: $XDG_DATA_HOME, default ~/.local/share.
QString localAppDataFolder();
QString documentsFolder();
QString profileFolder();
QString desktopFolder();
// Linux has no favourites folder: always empty.
QString favoritesFolder();
// Add-on programs: /opt.
QString programFilesFolder();
// Files shared by installed programs: /usr/share.
QString commonFilesFolder();
// The system's own configuration: /etc.
QString systemFolder();
QString userName();
QString computerName();
QString environmentVariable(const QString &name);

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
