#pragma once

// Right-button mouse gestures: the registered gestures (section
// "MouseGesture" of the settings file), the sensitivity, and the recogniser of
// the gesture being drawn. A gesture is 1-10 of the letters U, D, L, R with no
// letter equal to the one before it; an entry is the letters, a tab and the
// index of a command in the action command list (CComCmd::ActionCommands).
//
// The page view feeds pointer positions in screen pixels (y grows downwards),
// usually through a CGestureTracker that keeps the per-view state.
//
// Reached through g_pComGesture; a test may construct its own instance over
// any settings file. User-interface thread only.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class CComGesture final
{
public:
    static constexpr int kDefaultSensitivity = 50;
    // A stroke counts once it is sensitivity + this many pixels long.
    static constexpr int kThresholdBase = 50;
    static constexpr int kMaxLetters = 10;

    // What a released gesture asks for.
    struct EndResult
    {
        // Nothing was drawn: the right click should reach the page after all.
        bool plainClick = false;
        // The command to post to the main window, 0 for none.
        quint16 command = 0;
    };

    struct ParsedEntry
    {
        QString arrows; // the capital letters as arrows, others dropped
        int actionIndex = 0;
    };

    explicit CComGesture(const QString &settingsFile);

    // Creates g_pComGesture over ProfilePaths::settingsFile() and loads it;
    // false only when the instance cannot be created.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent; writes nothing

    const QString &settingsFile() const { return m_file; }

    void Load();
    bool Save() const;

    // --- The gesture being drawn -------------------------------------------------

    void Start(QPoint screenPoint);
    // True when a letter was added (the status text changed).
    bool Move(QPoint screenPoint);
    // True when a gesture with letters was cancelled (clear the status text);
    // with no letters yet nothing changes and the gesture goes on.
    bool Cancel();
    // The caller clears the status text in every case.
    EndResult End() const;

    const QString &Current() const { return m_current; }
    bool IsCancelled() const { return m_cancelled; }
    QPoint Anchor() const { return m_anchor; }
    // "ジェスチャー: ←→ (更新)": the letters so far and their command's name.
    QString StatusText() const;

    // --- Lookups -------------------------------------------------------------------

    // The first entry whose letters equal these, ignoring case; 0 when none
    // or when its action index is outside 0-16.
    quint16 CommandOfGesture(QStringView letters) const;
    // U D L R to ↑ ↓ ← →; any other character is dropped.
    static QString ArrowsOf(QStringView letters);
    static QString LettersOf(QStringView arrows);
    // Fails without a tab or with an index outside 0-17.
    static std::optional<ParsedEntry> ParseEntry(QStringView entry);
    // Fails for empty letters or an index outside 0-17.
    static std::optional<QString> MakeEntry(QStringView letters, int actionIndex);
    static QStringList DefaultEntries();
    // The number after an entry's tab, read like _wtoi.
    static int ActionIndexOf(QStringView entry);

    // --- Settings for the options page ----------------------------------------------

    const QStringList &Entries() const { return m_entries; }
    void SetEntries(const QStringList &entries) { m_entries = entries; }
    int Sensitivity() const { return m_sensitivity; }
    void SetSensitivity(int sensitivity) { m_sensitivity = sensitivity; }

private:
    QString m_file;
    QStringList m_entries;
    QString m_current;
    QPoint m_anchor;
    int m_sensitivity = kDefaultSensitivity;
    bool m_cancelled = false;
};

extern CComGesture *g_pComGesture;
