#pragma once

// The list editors of the options pages: a view of whole rows with one
// selected at a time, and the encoding choice of the search pages.

#include <QString>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;
class QFormLayout;
class QObject;
class QTreeView;
class QWidget;

namespace OptionRowList {

// A flat list of whole rows, one selectable at a time, over model.
QTreeView *CreateView(QAbstractItemModel *model, QWidget *parent);
// The selected row, -1 when none is.
int SelectedRow(const QAbstractItemView *view);
// Selects row (and makes it current and visible); -1 clears the selection.
void SelectRow(QAbstractItemView *view, int row);

// Calls then after the model's rows are reset, inserted, removed or moved
// (the buttons and fields that show the selected row follow), while context
// lives.
void FollowRows(QAbstractItemModel *model, QObject *context, const std::function<void()> &then);

// Removes the selected row through remove(row) and selects the row that
// took its place, or the new last one. False when nothing was removed.
bool RemoveSelected(QAbstractItemView *view, const std::function<bool(int row)> &remove);
// Moves the selected row through move(row, delta); it stays selected.
bool MoveSelected(QAbstractItemView *view, int delta, const std::function<bool(int row, int delta)> &move);

// A row of form: a label with text (its accelerator reaching the field) and
// the field.
void AddField(QFormLayout *form, const QString &text, QWidget *field);

// The four encodings of the search sites, item i for encoding i.
void FillEncodingCombo(QComboBox *combo);

} // namespace OptionRowList
