/*
 * Keeps the toolbar layout in step with its file.
 */
#include "toolbarlayoutstore.h"

CToolbarLayoutStore *g_pToolbarLayout = nullptr;

CToolbarLayoutStore::CToolbarLayoutStore(const QString &file, QObject *parent)
    : QObject(parent)
    , m_file(file)
    , m_layout(LoadToolbarLayout(file))
{
}

bool CToolbarLayoutStore::SetLayout(const ToolbarLayout &layout)
{
    m_layout = layout;
    NormaliseToolbarLayout(m_layout);
    const bool saved = SaveToolbarLayout(m_file, m_layout);
    // Sent last, so that listeners calling layout() get the normalised new entries.
    Q_EMIT layoutChanged();
    return saved;
}
