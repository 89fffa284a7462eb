#pragma once

// The gesture being entered on the mouse gesture page, one direction button
// at a time: at most ten directions, never the same one twice in a row (a
// drawn gesture could not hold it either), and a backspace.

#include <QString>

class CGesturePad final
{
public:
    enum class AppendResult {
        Appended,
        Full,          // ten directions already: nothing happens
        SameDirection, // equal to the last one: the page warns, nothing is added
        NotADirection, // not one of U, D, L, R
    };

    AppendResult Append(QChar letter);
    // Removes the last direction; false when there was none.
    bool Backspace();
    void Clear() { m_letters.clear(); }
    // Takes a registered gesture's letters as they are.
    void SetLetters(const QString &letters) { m_letters = letters; }

    const QString &Letters() const { return m_letters; }
    QString Arrows() const;
    bool IsEmpty() const { return m_letters.isEmpty(); }

private:
    QString m_letters;
};
