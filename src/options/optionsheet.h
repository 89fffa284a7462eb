#pragma once

// The options dialog: the nineteen pages in a stack, their titles in a list
// on the left in place of a tab row, and OK, Cancel and Apply. Only the
// pages marked changed are written, by OK or Apply; Cancel writes nothing.
// Opened without a page it starts at the page shown last ("Option"/"Index")
// and remembers the page it is left on with OK; opened at a page it
// remembers nothing.

#include "optioncontext.h"

#include <QDialog>

#include <optional>

class COptionPage;
class QDialogButtonBox;
class QListView;
class QPushButton;
class QStackedWidget;
class QStringListModel;

class COptionSheet final : public QDialog
{
    Q_OBJECT

public:
    COptionSheet(const COptionContext &context, std::optional<int> page, QWidget *parent = nullptr);

    // Makes every page and lets each take its copies; false when one could
    // not, and then the dialog must not be shown.
    bool Prepare();

    // Prepares and shows the dialog modally without waiting; it deletes
    // itself when closed. nullptr when a page could not prepare.
    static COptionSheet *Open(QWidget *parent, std::optional<int> page, const COptionContext &context);

    int CurrentPage() const { return m_current; }
    COptionPage *page(int index) const;
    // Shows page index, when the shown page may be left (its fields are
    // valid); true when index is the shown page afterwards.
    bool ShowPage(int index);

    // Writes every changed page, after checking the shown one; false (and
    // the failing page shown) when something kept a page from being written.
    bool ApplyChanges();

    QListView *pageList() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *applyButton() const { return m_apply; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPageUnchecked(int index);
    void selectShownEntry();
    void updateApplyButton();

    COptionContext m_context;
    bool m_remember;
    int m_current = 0;
    QStringListModel *m_titles;
    QListView *m_list;
    QStackedWidget *m_stack;
    QDialogButtonBox *m_buttons;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_apply;
    QList<COptionPage *> m_pages;
};
