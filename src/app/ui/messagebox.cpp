/*
 * Builds message boxes from Windows style words and turns the button pressed back into a Windows
 * result number. The functions taking text ids load their strings and end in ShowMessageBox, which
 * has CreateMessageBox build the box, runs it and asks MessageBoxResultOf for the answer. The
 * number travels as a dynamic property on each button, set when the box is built and read when it
 * closes.
 */
#include "messagebox.h"

#include "stringtable.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr char resultProperty[] = "bwMessageBoxResult";

struct ButtonDef
{
    int result;
    int textId;
    QMessageBox::ButtonRole role;
};

// Japanese button texts of our own table, in the order of the Windows boxes.
QList<ButtonDef> buttonsOf(unsigned style)
{
    const ButtonDef ok{IDOK, 38920, QMessageBox::AcceptRole};
    const ButtonDef cancel{IDCANCEL, 38921, QMessageBox::RejectRole};
    const ButtonDef abort{IDABORT, 38922, QMessageBox::RejectRole};
    const ButtonDef retry{IDRETRY, 38923, QMessageBox::AcceptRole};
    const ButtonDef ignore{IDIGNORE, 38924, QMessageBox::AcceptRole};
    const ButtonDef yes{IDYES, 38925, QMessageBox::YesRole};
    const ButtonDef no{IDNO, 38926, QMessageBox::NoRole};
    // The low four bits pick the button set: 0x34 (MB_YESNO with MB_ICONWARNING) gives 4, hence
    // Yes and No. An unknown value falls back to a lone OK.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString withArgument(QString text, const std::optional<QString> &argument)
{
    // No argument leaves "%1" standing; an empty one removes it.
    if (argument)
        text.replace(u"%1"_s, *argument);
    return text;
}

} // namespace

QString OwnerCaption(const QWidget *owner)
{
    const QString title = owner ? owner->window()->windowTitle() : QString();
    return title.isEmpty() ? u"Brambleway"_s : title;
}

QMessageBox *CreateMessageBox(QWidget *owner, const QString &text, const QString &caption,
                              unsigned style)
{
    auto *box = new QMessageBox(owner);
    box->setTextFormat(Qt::PlainText); // texts carry page titles and file names
    box->setText(text);
    box->setWindowTitle(caption);
    box->setIcon(iconOf(style));

    const QList<ButtonDef> definitions = buttonsOf(style);
    QList<QPushButton *> buttons;
    for (const ButtonDef &definition : definitions) {
        QPushButton *button = box->addButton(LoadString(definition.textId), definition.role);
        button->setProperty(resultProperty, definition.result);
        buttons.append(button);
        // Esc answers Cancel when there is one and OK when it is the only
        // button, as on Windows (Qt lets Esc answer No in a yes/no box).
        if (definition.result == IDCANCEL || definitions.size() == 1)
            box->setEscapeButton(button);
    }
    // The third hex digit counts buttons from zero in the order added: MB_YESNO with MB_DEFBUTTON2
    // is 0x104, giving 1, the No button. An index past the end, such as MB_DEFBUTTON2 on a lone
    // OK, falls back to the first.
    const qsizetype defaultIndex = qsizetype((style & MB_DEFMASK) >> 8);
    box->setDefaultButton(buttons.value(defaultIndex < buttons.size() ? defaultIndex : 0));
    return box;
}

int MessageBoxResultOf(const QMessageBox &box, const QAbstractButton *clicked)
{
    if (clicked) {
        bool ok = false;
        const int result = clicked->property(resultProperty).toInt(&ok);
        if (ok)
            return result;
    }
    // Closed without a button: what Esc would have answered.
    const QAbstractButton *escape = box.escapeButton();
    // The escape button goes through the same lookup once. The comparison ends the recursion when
    // that button itself carries no result.
    if (escape && escape != clicked)
        return MessageBoxResultOf(box, escape);
    return IDCANCEL;
}

int ShowMessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style)
{
    // The owner may go away while the box is open (and take the box along).
    const QPointer<QMessageBox> box = CreateMessageBox(owner, text, caption, style);
    box->exec();
    // The pointer is null if the box was destroyed during exec; that counts as Cancel, even for a
    // box without a Cancel button.
    if (!box)
        return IDCANCEL;
    // Read before the delete, since the clicked button belongs to the box.
    const int result = MessageBoxResultOf(*box, box->clickedButton());
    delete box.data();
    return result;
}

int MessageById(QWidget *owner, int textId, unsigned style)
{
    return ShowMessageBox(owner, LoadString(textId), OwnerCaption(owner), style);
}

int MessageWithCaption(QWidget *owner, int id, unsigned style,
                       const std::optional<QString> &argument)
{
    // The argument goes in before the split, so "%1" may stand in the text or in the caption.
    const QString message = withArgument(LoadString(id), argument);
    const qsizetype tab = message.indexOf(u'\t');
    // Without a tab the whole string is the text, and the owner's title serves as caption.
    if (tab < 0)
        return ShowMessageBox(owner, message, OwnerCaption(owner), style);
    return ShowMessageBox(owner, message.left(tab), message.mid(tab + 1), style);
}

int MessageTwoIds(QWidget *owner, int captionId, int textId, unsigned style,
                  const std::optional<QString> &argument)
{
    return ShowMessageBox(owner, withArgument(LoadString(textId), argument), LoadString(captionId),
                          style);
}
