#pragma once

// window.external of the program's pages: one object per application that
// pages reach through window.external.addFavorite(address[, title]). The
// favorites part connects to addFavoriteRequested and opens its dialog.
//
// Stable: Instance() and the signal.

#include <QObject>
#include <QString>

class CWebExternal final : public QObject
{
    Q_OBJECT

public:
    static CWebExternal *Instance();

Q_SIGNALS:
    // With one argument the address serves as the title too.
    void addFavoriteRequested(const QString &address, const QString &title);

private:
    CWebExternal() = default;
};
