/*
 * Expands placeholders in a path by running it through two tables that pair a name with a
 * function, the second table working on the result of the first. A function is called only when
 * its placeholder occurs, so environment variables are read at each expansion and not when the
 * tables are built. Text put in by one entry is searched again by the later ones, so the order of
 * entries and passes can matter.
 */
#include "settings/Placeholders.h"

#include "settings/Folders.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Placeholder = std::pair<const char *, std::function<QString()>>;

QString withoutTrailingSlash(QString path)
{
    // The length check keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// An empty variable counts as unset: both take the fallback, which is not called otherwise.
QString environmentOr(const char *name, const std::function<QString()> &fallback)
{
    const QString value = environmentVariable(QString::fromLatin1(name));
    return value.isEmpty() ? fallback() : value;
}

QString allUsersProfile()
{
    return environmentOr("ALLUSERSPROFILE", systemFolder);
}

QString replaceAll(QString path, const std::vector<Placeholder> &table)
{
    for (const auto &[name, value] : table) {
        const QString placeholder = QString::fromLatin1(name);
        // The value is worked out once, and only when it is needed.
        if (path.contains(placeholder, Qt::CaseInsensitive))
            path.replace(placeholder, value(), Qt::CaseInsensitive);
    }
    return path;
}

} // namespace

QString ExpandPlaceholders(const QString &path)
{
    // ProgramFolder() ends in "/", which %progpath% drops, so "%progpath%/a.ini" gets one slash
    // there, not two. %user% and %computer% are simply removed.
    static const std::vector<Placeholder> FirstPass{
        {"%perspath%", documentsFolder},
        {"%apppath%", appDataFolder},
        {"%profile%", profileFolder},
        {"%desktop%", desktopFolder},
        {"%favorites%", favoritesFolder},
        {"%progfiles%", programFilesFolder},
        {"%progpath%", [] { return withoutTrailingSlash(ProgramFolder()); }},
        {"%username%", userName},
        {"%computername%", computerName},
        {"%user%", [] { return QString(); }},
        {"%computer%", [] { return QString(); }},
    };
    static const std::vector<Placeholder> SecondPass{
        {"%appdata%", appDataFolder},
        {"%localappdata%", localAppDataFolder},
        {"%allusersprofile%", allUsersProfile},
        {"%public%", [] { return environmentVariable(QStringLiteral("PUBLIC")); }},
        {"%programfiles%", [] { return environmentOr("ProgramW6432", programFilesFolder); }},
        {"%commonprogramfiles%", [] { return environmentOr("CommonProgramW6432", commonFilesFolder); }},
        {"%programfiles(x86)%", [] { return environmentOr("ProgramFiles(x86)", programFilesFolder); }},
        {"%commonprogramfiles(x86)%",
            [] { return environmentOr("CommonProgramFiles(x86)", commonFilesFolder); }},
        {"%programdata%", allUsersProfile},
        {"%userprofile%", profileFolder},
    };
    return replaceAll(replaceAll(path, FirstPass), SecondPass);
}
