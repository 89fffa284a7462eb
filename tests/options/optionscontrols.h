#pragma once

// Finding an options page's controls by the text a user sees.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// The widget of type T (a button, a check box, a label) showing text, or
// nullptr.
template <typename T>
T *WidgetWithText(QWidget *in, const QString &text)
{
    const QList<T *> widgets = in->findChildren<T *>();
    for (T *widget : widgets) {
        if (widget->text() == text)
            return widget;
    }
    return nullptr;
}

inline QAbstractButton *ButtonWithText(QWidget *in, const QString &text)
{
    return WidgetWithText<QAbstractButton>(in, text);
}

// The field of type T whose label shows text (the label's buddy), or nullptr.
template <typename T = QLineEdit>
T *FieldLabelled(QWidget *in, const QString &text)
{
    QLabel *label = WidgetWithText<QLabel>(in, text);
    return label ? qobject_cast<T *>(label->buddy()) : nullptr;
}
