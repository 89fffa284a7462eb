#pragma once

// Where the program's files live. Fixed once at start-up (SetInitPath) and
// never changed while the program runs; tests point it at a temporary folder
// with SetInitPathFor. Every folder path ends in "/".

#include <QString>

class ProfilePaths final
{
public:
    // The install folder of the running program; single-account mode when it
    // holds a file (not a folder) "SingleAccount.ini": profile = install
    // folder + "+Profile+/", created here. Otherwise the per-user application
    // data folder (QStandardPaths::AppDataLocation), created by the first write.
    // The profile folder is the user's alone (0700, its files 0600); one
    // that others could read is tightened here.
    static bool SetInitPath();
    // Same decision for a given install folder and per-user folder (tests).
    static bool SetInitPathFor(const QString &installFolder, const QString &perUserFolder);

    static QString installFolder();
    static QString profileFolder();
    static bool isSingleAccount();
    // profile folder + name ("%s%s").
    static QString profileFile(const QString &name);
    // profile folder + "Brambleway.ini".
    static QString settingsFile();
    // install folder + "+resource+/" + name: the user's replacement bitmaps.
    static QString resourceFile(const QString &name);
    // The folder of the favorites (profile folder + "Favorites/").
    static QString favoritesFolder();

    // Creates the folder and the missing folders above it, each readable by
    // the user alone (0700), as the profile and the folders in it are made.
    // True when it is a folder afterwards.
    static bool CreatePrivateFolder(const QString &folder);
};
