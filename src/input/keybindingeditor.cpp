/*
 * Edits private copies of the two key tables. Load takes them from a CComCmd, Bind and
 * SetDisplayKey change the copies, and Store hands both back, so edits without Store leave the
 * component as it was. A slot number stands for a key with its modifiers: SlotOf makes it, and the
 * lookups and edits take it.
 */
#include "keybindingeditor.h"

CKeyBindingEditor::CKeyBindingEditor()
{
    Reset();
}

void CKeyBindingEditor::Load(const CComCmd &commands)
{
    m_bindings = commands.Bindings();
    m_displayKeys = commands.DisplayKeys();
}

void CKeyBindingEditor::Store(CComCmd &commands) const
{
    commands.SetBindings(m_bindings);
    commands.SetDisplayKeys(m_displayKeys);
}

void CKeyBindingEditor::Reset()
{
    CComCmd::FillDefaults(m_bindings, m_displayKeys);
}

QStringList CKeyBindingEditor::KeyTexts(bool ctrl, bool alt, bool shift)
{
    QStringList texts;
    for (int keyIndex = 0; keyIndex < kKeyIndexCount; ++keyIndex) {
        const std::optional<int> slot = SlotOf(keyIndex, ctrl, alt, shift);
        if (!slot)
            break; // the listed keys are a prefix of the key table
        // A slot without a text still adds an empty row; skipping it would shift later rows off
        // their key index.
        texts.append(CComCmd::SlotText(*slot).value_or(QString()));
    }
    return texts;
}

std::optional<int> CKeyBindingEditor::SlotOf(int keyIndex, bool ctrl, bool alt, bool shift)
{
    if (!CComCmd::KeyCounts(keyIndex, ctrl, alt, shift, true))
        return std::nullopt;
    // Each modifier combination has its own run of kKeyIndexCount slots: key 5 under combination 2
    // is 5 + 2 * kKeyIndexCount.
    return keyIndex + kKeyIndexCount * CComCmd::ModifierCombination(ctrl, alt, shift);
}

quint16 CKeyBindingEditor::CommandOf(int slot) const
{
    return CComCmd::BoundCommand(m_bindings, slot);
}

void CKeyBindingEditor::Bind(int slot, int id)
{
    // An id that is not bindable is treated as 0, so it unbinds the slot instead of being refused.
    CComCmd::BindKey(m_bindings, m_displayKeys, slot, CComCmd::IsBindableCommand(id) ? id : 0);
}

QList<int> CKeyBindingEditor::DisplayKeyChoices(int id) const
{
    return CComCmd::SlotsBoundTo(m_bindings, id);
}

std::optional<int> CKeyBindingEditor::DisplayKey(int id) const
{
    return CComCmd::DisplayKeyOf(m_displayKeys, id);
}

bool CKeyBindingEditor::SetDisplayKey(int id, std::optional<int> slot)
{
    if (!CComCmd::IsBindableCommand(id))
        return false;
    // Without a slot this test is skipped, so clearing works even when nothing is bound.
    if (slot && CommandOf(*slot) != id)
        return false;
    CComCmd::SetDisplayKey(m_displayKeys, id, slot);
    return true;
}

QList<quint16> CKeyBindingEditor::CategoryCommands(int category)
{
    QList<quint16> ids;
    const auto &categories = CComCmd::Categories();
    if (category < 0 || category >= int(categories.size()))
        return ids;
    for (int id = categories[category].firstId; id <= categories[category].lastId; ++id)
        ids.append(quint16(id));
    return ids;
}

QString CKeyBindingEditor::CommandListText(int id)
{
    return CComCmd::CommandTooltip(id);
}
