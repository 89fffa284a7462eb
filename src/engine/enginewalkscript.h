#pragma once

// The source of the document-walk script (see enginedocumentwalker.h): one
// copy in every document of a page, in the application world. prefix starts
// every console message it writes (it carries the page's secret).

#include <QString>

QString EngineWalkScriptSource(const QString &prefix);
// Run once a document has loaded: tells the program a frame is complete.
QString EngineWalkLoadedScriptSource();
// The global (of the application world) through which the program reaches
// the top document's copy.
inline constexpr QLatin1StringView EngineWalkGlobal{"__bwPageWalk"};
