/*
 * Carries the change mark and the checks shared by the options pages. Signals of watched controls
 * set the mark, and apply calls applyChanges only while it is set. Derived pages should load their
 * values before calling watch or addNumberField, since loading could otherwise count as an edit.
 */
#include "optionpage.h"

#include "optionnumberfield.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

COptionPage::COptionPage(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
}

bool COptionPage::validate()
{
    for (COptionNumberField *field : std::as_const(m_numberFields)) {
        // Disabled fields are not checked, and the first bad one ends the loop so that only one
        // message appears.
        if (field->isEnabled() && !field->validate())
            return false;
    }
    return true;
}

bool COptionPage::apply()
{
    if (!m_changed)
        return true;
    // On failure the mark stays, so a later apply tries again.
    if (!applyChanges())
        return false;
    m_changed = false;
    return true;
}

void COptionPage::setChanged()
{
    // The signal goes out only for the first edit after the mark was cleared.
    if (m_changed)
        return;
    m_changed = true;
    Q_EMIT changed();
}

void COptionPage::watch(QObject *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::toggled, this, &COptionPage::setChanged);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        connect(combo, &QComboBox::currentIndexChanged, this, &COptionPage::setChanged);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textEdited, this, &COptionPage::setChanged);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        connect(spin, &QAbstractSpinBox::editingFinished, this, &COptionPage::setChanged);
    else if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->model()) {
        // The connections belong to the model the view has now, so a view needs its model before
        // watch is called.
        QAbstractItemModel *model = view->model();
        connect(model, &QAbstractItemModel::dataChanged, this, &COptionPage::setChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &COptionPage::setChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &COptionPage::setChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &COptionPage::setChanged);
    }
}

void COptionPage::addNumberField(COptionNumberField *field)
{
    m_numberFields.append(field);
    watch(field);
}
