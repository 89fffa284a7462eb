#pragma once

// One page of the options dialog. A page shows the settings of one area,
// keeps a changed mark that any edit sets, and writes its settings to the
// components that own them only when it is applied while marked.

#include <QString>
#include <QWidget>

class COptionNumberField;

class COptionPage : public QWidget
{
    Q_OBJECT

public:
    explicit COptionPage(const QString &title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    bool isChanged() const { return m_changed; }

    // Called once before the dialog shows; false keeps the dialog from opening.
    virtual bool prepare() { return true; }
    // Checks the page's fields when it is left or applied. On a bad field the
    // page shows the field's message, focuses it and answers false.
    virtual bool validate();
    // Writes the page's settings through their owners and saves them; called
    // only while the page is marked. Answers false when nothing could be written.
    bool apply();

Q_SIGNALS:
    void changed();

protected:
    virtual bool applyChanges() = 0;

    // Sets the mark (loading values into controls must not call this).
    void setChanged();
    // Every edit of the control sets the mark: check boxes, radio buttons,
    // combo boxes, line edits, spin boxes, item views.
    void watch(QObject *control);
    // Number fields checked by the default validate().
    void addNumberField(COptionNumberField *field);

private:
    QString m_title;
    bool m_changed = false;
    QList<COptionNumberField *> m_numberFields;
};
