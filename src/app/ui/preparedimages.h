#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// Built-in artwork drawn by helper threads while the program starts (much
// of a start is spent waiting for the engine's helper processes), and taken
// by the main thread when first needed. Drawing into a QImage needs no window
// system, so the drawing functions run unchanged on either thread. A set is
// taken once; a set that was never prepared, or was taken before, is drawn
// on the spot. Called from the main thread only.
class PreparedImages final
{
public:
    using Draw = std::function<QList<QImage>()>;

    // Starts drawing the set called name on a helper thread; a set of that
    // name not taken yet is kept.
    static void Prepare(const QString &name, Draw draw);
    // The prepared set (waiting for its drawing to end), or draw()'s.
    static QList<QImage> Take(const QString &name, const Draw &draw);
    // Whether a set of that name waits to be taken.
    static bool IsPrepared(const QString &name);
    // Waits for the drawings still running and drops every set not taken:
    // before the application object goes, whose font a painter asks for.
    static void Discard();
};

// One set as its owner names and draws it, given once for both ends: what
// is prepared is what is taken.
struct PreparedImageSet
{
    QString name;
    PreparedImages::Draw draw;

    void Prepare() const { PreparedImages::Prepare(name, draw); }
    QList<QImage> Take() const { return PreparedImages::Take(name, draw); }
};
