#pragma once

// A check box of an options page that shows one bit of an option word.

#include <QCheckBox>

class COptionBitCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    COptionBitCheckBox(const QString &text, quint32 mask, QWidget *parent = nullptr);

    quint32 mask() const { return m_mask; }

    void load(quint32 word) { setChecked((word & m_mask) != 0); }
    // word with the bit set or cleared as the box is; the other bits stay.
    quint32 store(quint32 word) const { return isChecked() ? word | m_mask : word & ~m_mask; }

private:
    quint32 m_mask;
};
