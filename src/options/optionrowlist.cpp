/*
 * Helpers that the list editors share, built around one row number that is -1 when nothing is
 * selected. RemoveSelected and MoveSelected read the row with SelectedRow, hand the change to the
 * caller's function and, only if that reports success, select the resulting row through SelectRow.
 * The functions keep no state; the view's selection model holds it.
 */
#include "optionrowlist.h"

#include "searchsiteedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>

#include <algorithm>

namespace OptionRowList {

QTreeView *CreateView(QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTreeView(parent);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

int SelectedRow(const QAbstractItemView *view)
{
    const QItemSelectionModel *selection = view->selectionModel();
    if (!selection)
        return -1;
    // selectedRows() reports only rows selected across all columns, which the SelectRows behavior
    // set in CreateView provides.
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectRow(QAbstractItemView *view, int row)
{
    QItemSelectionModel *selection = view->selectionModel();
    const QModelIndex index = view->model()->index(row, 0);
    if (!index.isValid()) {
        selection->clearSelection();
        return;
    }
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

bool RemoveSelected(QAbstractItemView *view, const std::function<bool(int row)> &remove)
{
    const int row = SelectedRow(view);
    // With no selection, row is -1 here, so remove has to refuse a negative row.
    if (!remove(row))
        return false;
    // The count is read after the removal: taking row 2 of 3 gives min(2, 1) = 1, and taking the
    // sole row gives min(0, -1) = -1, which clears the selection.
    SelectRow(view, std::min(row, view->model()->rowCount() - 1));
    return true;
}

bool MoveSelected(QAbstractItemView *view, int delta, const std::function<bool(int row, int delta)> &move)
{
    const int row = SelectedRow(view);
    if (!move(row, delta))
        return false;
    SelectRow(view, row + delta);
    return true;
}

void AddField(QFormLayout *form, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
}

void FillEncodingCombo(QComboBox *combo)
{
    combo->addItems(SearchEncodingNames());
}

void FollowRows(QAbstractItemModel *model, QObject *context, const std::function<void()> &then)
{
    // dataChanged is not connected, so editing a field of a row does not call then.
    QObject::connect(model, &QAbstractItemModel::modelReset, context, then);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, then);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, then);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, then);
}

} // namespace OptionRowList
