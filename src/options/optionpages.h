#pragma once

// The nineteen pages of the options dialog in their order; the index is
// what "Option"/"Index" stores and what a caller names to open the dialog at.

#include <QString>

#include <memory>

class COptionPage;
struct COptionContext;

namespace OptionPages {

inline constexpr int Count = 19;
inline constexpr int SearchSiteEdit = 7;
inline constexpr int ToolBar = 15;

QString Title(int index);
std::unique_ptr<COptionPage> Create(int index, const COptionContext &context);

} // namespace OptionPages
