#pragma once

class QWebEnginePage;

// Gives the engine's standard page actions (its context menu) the program's
// Japanese texts; the engine ships no Japanese texts of its own.
void ApplyPageActionTexts(QWebEnginePage *page);
