#pragma once

// The address bar's edit field. Its key presses go to the bar's handler
// before any of the field's own handling, including Tab and the keys that an
// open completion pop-up hands back to the field (the pop-up calls event()
// directly, past any event filter).

#include <QLineEdit>

#include <functional>

class CAddressEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // True when the handler took the key; the field then does nothing more.
    using KeyHandler = std::function<bool(QKeyEvent *)>;

    explicit CAddressEdit(QWidget *parent = nullptr);
    void SetKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

Q_SIGNALS:
    void focusLost(Qt::FocusReason reason);
    void focusGained();

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    KeyHandler m_keyHandler;
};
