#pragma once

// Drops on a page. The engine sees every drag first: what the page takes (a
// text field, a page's own drop handler) goes to it as usual. What it
// refuses, the program takes: text is searched, a link opens in a new
// window, files open, an image dragged out of a page is saved. While
// dragging, the status bar says what a drop would do.
//
// Filters the events of the widget the engine draws into, and follows that
// widget when the engine replaces it. User-interface thread only.

#include "dropkind.h"

#include <QObject>
#include <QPointer>

class CWebFrame;
class QDropEvent;
class QWidget;

class CPageDropHandler final : public QObject
{
    Q_OBJECT
public:
    explicit CPageDropHandler(CWebFrame *frame, QObject *parent = nullptr);

    void Attach(QWidget *renderWidget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lets the engine handle the event first; whether the page takes it.
    bool PassToEngine(QEvent *event);
    void ShowStatus(const QString &text);

    CWebFrame *m_frame;
    QPointer<QWidget> m_renderWidget;
    DropKind m_kind = DropKind::None;
    bool m_pageTakes = false;
    bool m_passing = false;
};
