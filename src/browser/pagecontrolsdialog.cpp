/*
 * Builds a small dialog around one digits-only field and guards its result. The constructor lays
 * out the parts, leaving out the unit and the note when their text id is 0, and routes OK to
 * accept. That method alone changes the stored value, so after Cancel value() still gives the
 * initial number.
 */
#include "pagecontrolsdialog.h"

#include "rangemessage.h"
#include "stringtable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int OkTextId = 38920;
constexpr int CancelTextId = 38921;

} // namespace

CPageControlsDialog::CPageControlsDialog(const Texts &texts, int minimum, int maximum, int maxChars,
                                         int initial, QWidget *parent)
    : QDialog(parent)
    , m_field(new QLineEdit(this))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(initial)
{
    setWindowTitle(LoadString(texts.captionId));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The limit also cuts text set from code, so initial needs to fit into maxChars digits.
    m_field->setMaxLength(maxChars);
    // Digits only, like a number edit field; the range is checked on OK.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_field));
    m_field->setText(QString::number(initial));
    m_field->selectAll();

    auto *label = new QLabel(LoadString(texts.labelId), this);
    label->setBuddy(m_field);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_field);
    if (texts.unitId)
        row->addWidget(new QLabel(LoadString(texts.unitId), this));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(LoadString(OkTextId), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(LoadString(CancelTextId), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageControlsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPageControlsDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    if (texts.noteId) {
        auto *note = new QLabel(LoadString(texts.noteId), this);
        note->setTextFormat(Qt::PlainText);
        layout->addWidget(note);
    }
    layout->addWidget(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPageControlsDialog::accept()
{
    bool ok = false;
    // The validator lets an empty field through, and long digit strings can overflow an int; in
    // both cases ok is false and the range prompt appears.
    const int typed = m_field->text().trimmed().toInt(&ok);
    if (!ok || typed < m_minimum || typed > m_maximum) {
        showRangePrompt();
        // Returning without QDialog::accept is what keeps the dialog open for another try.
        return;
    }
    m_value = typed;
    QDialog::accept();
}

void CPageControlsDialog::showRangePrompt()
{
    ShowIntegerRangeMessage(m_field, m_minimum, m_maximum);
}
