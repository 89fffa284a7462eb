#pragma once

// The history bar's "最後に閉じたページ" node as the closed-page list sees
// it: every change of the list is made to the node's pages too.

#include "closedpagelist.h"

class CHistoryTreeView;

class CHistoryBarNode final : public ClosedPageNode
{
public:
    explicit CHistoryBarNode(CHistoryTreeView *tree) : m_tree(tree) {}

    bool InsertFront(const QString &title, const QString &address) override;
    void Append(const QString &title, const QString &address) override;
    void RemoveOldest() override;
    void RemoveAt(int index) override;
    void SelectItem(int index) override;
    void SelectNone() override;

private:
    CHistoryTreeView *m_tree;
};
