/*
 * Turns a window's content policy into the page script that enforces it, and the script's console
 * messages back into DomReport values. ScriptPartsFor() builds the script text once per distinct
 * policy and leaves a gap for the message prefix; DomBlockerScriptSource() fills the gap with the
 * window's secret. ParseDomBlockerMessage() puts the same prefix together again, so the two must
 * build it alike. Both directions take their kind words from kReportNames. The built texts sit in
 * a static list without a lock, so callers must stay on one thread.
 */
#include "domblocker.h"

#include "enginepage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct ReportName
{
    DomReport report;
    QLatin1StringView name;
};

// The words are the wire format between script and window: nameOf() puts them into the rules,
// ParseDomBlockerMessage() looks them up again. "script" is also written out twice inside kScript,
// because that report comes from no rule; change it in both places or the report is lost.
constexpr ReportName kReportNames[] = {
    {DomReport::Script, "script"_L1},       {DomReport::Image, "image"_L1},
    {DomReport::Sound, "sound"_L1},         {DomReport::Video, "video"_L1},
    {DomReport::Java, "java"_L1},           {DomReport::ActiveXRun, "activex"_L1},
    {DomReport::ActiveXDownload, "activexdownload"_L1},
};

QLatin1StringView nameOf(DomReport report)
{
    for (const ReportName &entry : kReportNames) {
        if (entry.report == report)
            return entry.name;
    }
    // A value without an entry gives an empty word; a message ending right after the prefix
    // matches no entry and parses to nullopt.
    return {};
}

// ScriptPartsFor() dereferences this result without a test once refuses() has said true. Each
// switch that gets a case in refuses() therefore needs one here as well.
std::optional<DomReport> reportForSwitch(SecuritySwitch id)
{
    switch (id) {
    case SecuritySwitch::Sounds:
        return DomReport::Sound;
    case SecuritySwitch::Video:
        return DomReport::Video;
    case SecuritySwitch::Java:
        return DomReport::Java;
    case SecuritySwitch::ActiveXRun:
        return DomReport::ActiveXRun;
    case SecuritySwitch::ActiveXDownload:
        return DomReport::ActiveXDownload;
    default:
        return std::nullopt;
    }
}

// Switches without a case count as not refused, so a rule carrying one neither enters a script nor
// makes a script necessary.
bool refuses(const EngineContentPolicy &policy, SecuritySwitch id)
{
    switch (id) {
    case SecuritySwitch::Sounds:
        return policy.blockAudio;
    case SecuritySwitch::Video:
        return policy.blockVideo;
    case SecuritySwitch::Java:
        return policy.blockJava;
    case SecuritySwitch::ActiveXRun:
        return policy.blockActiveX;
    case SecuritySwitch::ActiveXDownload:
        return policy.blockActiveXDownload;
    default:
        return false;
    }
}

// cfg: {prefix, rules: [{sel, kind, action}], scripts}; action "remove"
// takes the element out, "strip" only its source addresses. All matches of an
// added subtree are found first, then removed, so that one element can be
// reported under two kinds (an ActiveX <object> with a download address).
constexpr auto kScript = uR"JS((function () {
    'use strict';
    var cfg = %1;
    var told = {};
    function tell(kind) {
        if (told[kind])
            return;
        told[kind] = true;
        console.log(cfg.prefix + kind);
    }
    function neutralise(el) {
        var tag = el.tagName;
        if (tag === 'AUDIO' || tag === 'VIDEO') {
            try { el.pause(); } catch (e) {}
            el.removeAttribute('autoplay');
            el.preload = 'none';
            var sources = el.querySelectorAll('source');
            for (var i = 0; i < sources.length; ++i)
                sources[i].removeAttribute('src');
        }
        el.removeAttribute('src');
        el.removeAttribute('data');
        el.removeAttribute('codebase');
        if (el.parentNode)
            el.parentNode.removeChild(el);
    }
    function scan(root) {
        if (!root || root.nodeType !== 1)
            return;
        var doomed = [];
        var stripped = [];
        cfg.rules.forEach(function (rule) {
            var found = root.matches(rule.sel) ? [root] : [];
            var inner = root.querySelectorAll(rule.sel);
            for (var i = 0; i < inner.length; ++i)
                found.push(inner[i]);
            if (!found.length)
                return;
            tell(rule.kind);
            if (rule.action === 'remove')
                doomed = doomed.concat(found);
            else if (rule.action === 'strip')
                stripped = stripped.concat(found);
        });
        doomed.forEach(neutralise);
        stripped.forEach(function (el) {
            el.removeAttribute('src');
            el.removeAttribute('srcset');
        });
        if (cfg.scripts && (root.tagName === 'SCRIPT' || root.querySelector('script')))
            tell('script');
    }
    new MutationObserver(function (mutations) {
        mutations.forEach(function (m) {
            m.addedNodes.forEach(scan);
        });
    }).observe(document, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', function () {
        scan(document.documentElement);
        if (cfg.scripts && document.scripts.length)
            tell('script');
    });
    scan(document.documentElement);
})();)JS";

} // namespace

bool DomBlockerNeeded(const EngineContentPolicy &policy)
{
    // Images and page scripts have no case in refuses(), so they are tested apart. With page
    // scripts off the script is needed just to report that the page has some.
    if (policy.blockImageRequests || !policy.javascriptEnabled)
        return true;
    for (const DomBlockRule &rule : DomBlockRules()) {
        if (refuses(policy, rule.content))
            return true;
    }
    return false;
}

QString DomBlockerScriptName()
{
    return u"bw-dom-blocker"_s;
}

QString NewDomBlockerSecret()
{
    QRandomGenerator *random = QRandomGenerator::system();
    // A number's hexadecimal text drops leading zeros: 255 gives "ff", padded here to
    // "00000000000000ff". Padding each half to 16 digits keeps the secret at 32.
    return QString::number(random->generate64(), 16).rightJustified(16, u'0')
        + QString::number(random->generate64(), 16).rightJustified(16, u'0');
}

namespace {

// The script for a policy, around the place of its message prefix: windows
// differ only in their secret, and every new window asks for a script.
struct ScriptParts
{
    // Script text up to and including {"prefix": in the configuration object.
    QString head;
    // Script text from the comma after the prefix value to the end.
    QString tail;
};

// Looks the policy up by equality and builds the parts on a miss. Returns a copy, since a
// reference into the list could dangle after a later append; QString shares its data, so the copy
// costs little.
ScriptParts ScriptPartsFor(const EngineContentPolicy &policy)
{
    // A handful of policies at most: the switches windows are given.
    static QList<std::pair<EngineContentPolicy, ScriptParts>> made;
    for (const auto &[madeFor, parts] : std::as_const(made)) {
        if (madeFor == policy)
            return parts;
    }
    QJsonArray rules;
    for (const DomBlockRule &rule : DomBlockRules()) {
        if (!refuses(policy, rule.content))
            continue;
        // "remove" sends the matches through the script's neutralise(), which pauses audio and
        // video and clears the addresses before taking the element out.
        rules.append(QJsonObject{{u"sel"_s, QString::fromLatin1(rule.selector)},
                                 {u"kind"_s, QString(nameOf(*reportForSwitch(rule.content)))},
                                 {u"action"_s, u"remove"_s}});
    }
    // The engine fetches no image while images are off, but it still shows
    // one it holds in its memory cache: image elements lose their sources.
    // The report lets all OFF record the refusal.
    if (policy.blockImageRequests) {
        // "strip" clears src and srcset but leaves the element in the document. The sources of a
        // picture element are listed too, because its img can take its address from them.
        rules.append(QJsonObject{{u"sel"_s, u"img, picture source, input[type=image i]"_s},
                                 {u"kind"_s, QString(nameOf(DomReport::Image))},
                                 {u"action"_s, u"strip"_s}});
    }
    const QJsonObject config{
        {u"rules"_s, rules},
        {u"scripts"_s, !policy.javascriptEnabled},
    };
    // {"prefix":<the prefix>,"rules":...,"scripts":...}
    const QString rest = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact)).mid(1);
    const QString script = QString::fromUtf16(kScript);
    // The text is cut at the placeholder by hand: the two characters of %1 are skipped and the
    // configuration goes in their place. kScript must keep its %1 ahead of any other use of that
    // text, as the first match is taken; without one, indexOf() gives -1 and both cuts land wrong.
    const qsizetype at = script.indexOf(u"%1"_s);
    made.append({policy, {script.left(at) + u"{\"prefix\":"_s, u","_s + rest + script.mid(at + 2)}});
    return made.constLast().second;
}

} // namespace

// Joins head, quoted prefix and tail. Going through JSON gives the prefix its quotes and any
// escapes it needs.
QString DomBlockerScriptSource(const EngineContentPolicy &policy, const QString &secret)
{
    const QString prefix = QString(CEnginePage::HostMessagePrefix) + secret + u":dom:"_s;
    // The prefix as a script string: a one-element JSON array without its brackets.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{prefix}).toJson(QJsonDocument::Compact));
    const ScriptParts parts = ScriptPartsFor(policy);
    // Drops the brackets: for a prefix p:dom: the array text ["p:dom:"] has 10 characters, and the
    // 8 from index 1 are the quoted string.
    return parts.head + QStringView(literal).sliced(1, literal.size() - 2) + parts.tail;
}

std::optional<DomReport> ParseDomBlockerMessage(const QString &message, const QString &secret)
{
    const QString prefix = QString(CEnginePage::HostMessagePrefix) + secret + u":dom:"_s;
    // An empty secret matches nothing, whatever the message holds.
    if (secret.isEmpty() || !message.startsWith(prefix))
        return std::nullopt;
    const QStringView kind = QStringView(message).sliced(prefix.size());
    for (const ReportName &entry : kReportNames) {
        // The whole remainder must equal a word, so "activexdownload" is not taken for "activex",
        // and a kind with anything after it is no report.
        if (kind == entry.name)
            return entry.report;
    }
    return std::nullopt;
}
