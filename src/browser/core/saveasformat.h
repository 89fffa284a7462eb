#pragma once

// "名前を付けて保存" (command 32778): which format the save dialog proposes.
// With Option/Main bit 0x1000 an HTML page is saved as one MHTML file
// (EngineSaveFormat::SingleFile) under its title plus
// ".mht"; otherwise the engine's usual choice (a complete page with its
// folder; other documents as they are).

#include "optionbits.h"

#include <QString>

inline constexpr int SaveAsCommand = 32778;

enum class SaveAsFormat { SingleFileMht, EngineDefault };

SaveAsFormat SaveAsFormatFor(quint32 optionMain, bool isHtmlDocument);
// The proposed name: the title, else the location name; ".mht" added unless
// its last four characters already read ".mht" (any case).
QString SingleFileSaveName(const QString &title, const QString &locationName);
