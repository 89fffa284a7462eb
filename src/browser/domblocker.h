#pragma once

// The page script that refuses media and plug-in content before it loads and
// tells the window what the page held. It runs in the engine's application
// world (isolated from the page's own scripts, and running even while the
// page's scripts are off), is injected at document creation into the page and
// every frame, and watches the document with a MutationObserver: matching
// <audio>/<bgsound>, <video>, <applet>, <object>, <embed> elements lose their
// source and leave the document before the engine fetches anything.
//
// It reports each kind of content once per document as a console message
// "bw-host:<secret>:dom:<kind>". The secret is made per window and lives only
// in the script's source, which the page cannot read, so a page cannot forge
// or suppress a report.

#include "windowsecurity.h"

#include <QString>

#include <optional>

enum class DomReport {
    Script, // the page has scripts while scripts are refused
    Image, // the page has images while images are refused
    Sound,
    Video,
    Java,
    ActiveXRun,
    ActiveXDownload,
};

// Whether the policy refuses anything the script must find in the page; a
// window that allows everything runs no script in its pages.
bool DomBlockerNeeded(const EngineContentPolicy &policy);
// The script for one window's content policy; secret: see above.
QString DomBlockerScriptSource(const EngineContentPolicy &policy, const QString &secret);
// Name of the script in the page's script collection.
QString DomBlockerScriptName();
// A new secret (random, 32 hexadecimal digits).
QString NewDomBlockerSecret();
// The report in a console message, when it carries the window's secret.
std::optional<DomReport> ParseDomBlockerMessage(const QString &message, const QString &secret);
