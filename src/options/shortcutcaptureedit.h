#pragma once

// The keyboard page's "ショートカットキー入力" field: it takes every key press
// itself, Esc and the access keys of the page included, and shows the key
// combination when it can be bound. Tab still moves the focus; Page Up and
// Page Down, which cannot be bound alone, go on to the page.

#include <QLineEdit>

class CShortcutCaptureEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit CShortcutCaptureEdit(QWidget *parent = nullptr);

Q_SIGNALS:
    // A key combination with a slot was pressed; the field shows its text.
    void keyCaptured(int slot);

protected:
    bool event(QEvent *event) override;

private:
    static bool PassesOn(int key);
};
