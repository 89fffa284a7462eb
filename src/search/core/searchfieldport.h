#pragma once

#include <QString>

// What the find and mark commands need of the search bar's field. The main
// window hands the commands the search bar behind this face, so that they
// work (with no text) while no search bar exists, and tests can give a text.
class SearchFieldPort
{
public:
    virtual ~SearchFieldPort() = default;

    // The text to find: the selected part of the field when something is
    // selected, otherwise the whole field. With remember set, a text that is
    // not the newest history entry is added to the history.
    virtual QString FindText(bool remember) = 0;
    // The whole field, for marking.
    virtual QString WholeText() const = 0;
    // Puts a text into the field (a selection taken from the page).
    virtual void PutText(const QString &text) = 0;
    // Whether the bar is shown, and focusing its field keeping its selection.
    virtual bool IsFieldShown() const = 0;
    virtual void FocusField() = 0;
};
