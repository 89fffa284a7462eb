#pragma once

// The address bar's drop-down list. Its list moves only when the user opens
// it: the wheel and the page keys over a closed list change nothing, where a
// plain combo box would step through the entries and report each one as
// chosen.

#include <QComboBox>

class CAddressComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit CAddressComboBox(QWidget *parent = nullptr);

    bool IsListOpen() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
