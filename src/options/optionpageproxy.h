#pragma once

// "プロキシサーバー": the list of proxy servers with the selected server's
// address, port, local-address switch and bypass list edited at once; up,
// down, new and delete; at most 100 servers. The server in use can be moved
// but neither edited nor deleted. Applying replaces the proxy component's
// list, keeps the server in use by its new place and saves "Proxy.ini".

#include "optionpage.h"

class CComProxy;
class CProxyListModel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
struct COptionContext;

class COptionPageProxy final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageProxy(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    QTreeView *view() const { return m_view; }
    CProxyListModel *model() const { return m_model; }

protected:
    bool applyChanges() override;

private:
    int CurrentRow() const;
    void Select(int row);
    // Shows the selected server in the fields and enables what may be used.
    void ShowCurrent();

    CComProxy *m_proxy;
    CProxyListModel *m_model;
    QTreeView *m_view;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLineEdit *m_address;
    QLineEdit *m_port;
    QCheckBox *m_local;
    QPlainTextEdit *m_bypass;
};
