#pragma once

// A temporary install folder and profile for one test: ProfilePaths points
// into it, and it is removed when the fixture goes away.

#include <QString>
#include <QTemporaryDir>

class TestProfile final
{
public:
    // singleAccount: put "SingleAccount.ini" into the install folder, so the
    // profile is install/+Profile+/; otherwise install/../user/ is the
    // per-user folder.
    explicit TestProfile(bool singleAccount = true);

    bool isValid() const { return m_ok; }
    QString installFolder() const; // ends in "/"
    QString profileFolder() const; // ends in "/"
    QString settingsFile() const;
    // Writes raw bytes to a file of the profile folder (for damaged inputs).
    bool writeProfileFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readProfileFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Removes an INI file that the program reads through its INI layer, and
// forgets the layer's parse of it: the layer takes a file it read less than
// a millisecond ago as unchanged, so a fixture that removes the file right
// after the last component wrote it would read the old settings back.
bool RemoveIniFile(const QString &file);
