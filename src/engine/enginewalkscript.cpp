/*
 * Supplies the JavaScript that carries out requests on the documents of a page and reports each
 * result as a console message. The top document's copy receives a request through send() or
 * sendAll() and follows its frame path. A document it can reach directly is worked on at once by
 * documentOps; for one of another origin the request is posted to that frame, whose own copy runs
 * it and answers. A second, tiny script makes a loaded frame announce its path. The prefix must be
 * put into the source before the script is injected, and the walk script must run before the
 * loaded one.
 */
#include "enginewalkscript.h"

using namespace Qt::StringLiterals;

namespace {

// Requests are objects {bwWalk: 1, id, path, op, ...}; every answer is one
// console message: prefix + JSON {id, path, frames, html, ...}. The copy of
// the top document routes a request down the frame path with postMessage;
// the receiving copy listens first (it is injected before any page script),
// in the capture phase, and stops the message there.
//
// Operations on one document:
//   count   nothing but the frame count
//   tree    {limit}: the paths of all frames below the document
//   find    {text, flags, up, start}: selects and shows the next match;
//           result 2 when shown; start 1 when this document held the
//           selection and ran out of matches
//   select  the selected text (also of a focused input or text area)
//   clear   empties the selection
//   mark    {words, styles, once, unmark}: wraps every occurrence of each
//           word, in turn with the next style; done when anything was
//           marked, marked the number of matches; once: nothing when the
//           document holds marks of the first style's id; unmark {element,
//           tag}: first empties the selection and removes those marks
//   unmark  {element, tag, clear}: removes every marking element with that
//           id and tag; clear: empties the selection first
//   layout  nothing, once the document is laid out again
//   icon    the (rel, href) pairs of the link elements
//   links   the addresses of the anchors
constexpr auto kSource = uR"JS((function () {
"use strict";
var NAME = "__bwPageWalk";
if (window[NAME])
    return;
var PREFIX = "@PREFIX@";
var consoleObject = console;
var consoleLog = console.log;
var HTML_NS = "http://www.w3.org/1999/xhtml";
var SKIP = { script: 1, style: 1, noscript: 1, template: 1, textarea: 1, title: 1, option: 1,
             select: 1, iframe: 1, frame: 1, object: 1 };
var WORD_CHAR = /[\p{L}\p{N}_]/u;

function answer(result) {
    try {
        consoleLog.call(consoleObject, PREFIX + JSON.stringify(result));
    } catch (e) {
    }
}

// The frame indexes from the top document down to win.
function pathOf(win) {
    var path = [];
    var w = win;
    try {
        for (var depth = 0; w !== w.parent && depth < 200; ++depth) {
            var parent = w.parent;
            var n = parent.frames.length;
            var i = 0;
            while (i < n && parent.frames[i] !== w)
                ++i;
            if (i === n)
                return null;
            path.unshift(i);
            w = parent;
        }
    } catch (e) {
        return null;
    }
    return path;
}

// The operations on one document. The top document's copy also works on
// the documents of frames of its own origin with them (the engine does not
// always give such frames a copy of their own).
function documentOps(window, document, knownPath) {
// knownPath: the path the request was routed along, when the top
// document's copy works on the document itself (finding a frame's index
// among its parent's frames costs a look at each of them, which adds up
// over a page of a thousand frames).
function framePath() {
    return knownPath ? knownPath.slice() : pathOf(window);
}

function isHtml() {
    var type = document.contentType;
    return (type === "text/html" || type === "application/xhtml+xml") && !!document.body;
}

function textBefore(node, offset) {
    if (node.nodeType === 3 && offset > 0)
        return node.data.charAt(offset - 1);
    if (node.nodeType !== 3)
        return "";
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    walker.currentNode = node;
    for (var n = walker.previousNode(); n; n = walker.previousNode()) {
        if (n.data.length)
            return n.data.charAt(n.data.length - 1);
    }
    return "";
}

function textAfter(node, offset) {
    if (node.nodeType === 3 && offset < node.data.length)
        return node.data.charAt(offset);
    if (node.nodeType !== 3)
        return "";
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    walker.currentNode = node;
    for (var n = walker.nextNode(); n; n = walker.nextNode()) {
        if (n.data.length)
            return n.data.charAt(0);
    }
    return "";
}

function isWholeWord(range) {
    return !WORD_CHAR.test(textBefore(range.startContainer, range.startOffset))
        && !WORD_CHAR.test(textAfter(range.endContainer, range.endOffset));
}

// The match is the selection: the engine has scrolled it into view; a link
// holding it takes the focus.
function showSelection(selection) {
    if (!selection.rangeCount)
        return false;
    var range = selection.getRangeAt(0);
    var node = range.commonAncestorContainer;
    var element = node.nodeType === 1 ? node : node.parentElement;
    var link = element && element.closest ? element.closest("a[href]") : null;
    if (!link)
        return true;
    link.focus({ preventScroll: true });
    return document.activeElement === link;
}

function saveSelection(selection) {
    var ranges = [];
    for (var i = 0; i < selection.rangeCount; ++i)
        ranges.push(selection.getRangeAt(i).cloneRange());
    return ranges;
}

function restoreSelection(selection, ranges) {
    selection.removeAllRanges();
    for (var i = 0; i < ranges.length; ++i)
        selection.addRange(ranges[i]);
}

// Searches on from the selection; true when a match was selected and shown.
function searchOn(selection, request) {
    var matchCase = !!(request.flags & 4);
    var wholeWord = !!(request.flags & 2);
    for (var guard = 0; guard < 100000; ++guard) {
        if (!window.find(request.text, matchCase, !!request.up, false, false, false, false))
            return false;
        if (wholeWord && !isWholeWord(selection.getRangeAt(0)))
            continue;
        if (showSelection(selection))
            return true;
    }
    return false;
}

function find(request, result) {
    var selection = window.getSelection();
    result.result = 0;
    if (!selection || !request.text)
        return;
    if (request.start === 2) {
        if (selection.rangeCount && selection.toString().toLowerCase() === request.text.toLowerCase()
            && showSelection(selection))
            result.result = 2;
        return;
    }
    var saved = saveSelection(selection);
    if (request.start === 0) {
        if (!selection.rangeCount)
            return;
        if ((request.flags & 8) || request.up)
            selection.collapseToStart();
        else
            selection.collapseToEnd();
        if (searchOn(selection, request)) {
            result.result = 2;
            return;
        }
        restoreSelection(selection, saved);
        result.start = 1; // ran out: the documents after this one are searched whole
        return;
    }
    var range = document.createRange();
    range.selectNodeContents(document.body);
    range.collapse(!request.up);
    selection.removeAllRanges();
    selection.addRange(range);
    if (searchOn(selection, request)) {
        result.result = 2;
        return;
    }
    restoreSelection(selection, saved);
}

function selectedText() {
    var active = document.activeElement;
    if (active && (active.localName === "textarea" || active.localName === "input")) {
        try {
            var start = active.selectionStart, end = active.selectionEnd;
            if (typeof start === "number" && end > start)
                return String(active.value).substring(start, end);
        } catch (e) {
        }
    }
    var selection = window.getSelection();
    return selection ? selection.toString() : "";
}

function escapeRegExp(text) {
    return text.replace(/[.*+?^${}()|[\]\\\/-]/g, "\\$&");
}

function textNodes() {
    var nodes = [], starts = [], parts = [], total = 0;
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        var parent = node.parentNode;
        if (!parent || parent.namespaceURI !== HTML_NS || SKIP[parent.localName])
            continue;
        var data = node.data;
        if (!data.length)
            continue;
        nodes.push(node);
        starts.push(total);
        parts.push(data);
        total += data.length;
    }
    return { nodes: nodes, starts: starts, text: parts.join("") };
}

function nodeAt(starts, position) {
    var low = 0, high = starts.length - 1;
    while (low < high) {
        var middle = (low + high + 1) >> 1;
        if (starts[middle] <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// A marking element of one style; the copies are cloned from it.
function markElement(style) {
    var span = document.createElement("span");
    span.id = style.id;
    span.style.color = style.color;
    span.style.background = style.background;
    return span;
}

// The new content of one text node: its text from a to b, with the pieces
// of the words from level on wrapped into their marks. An earlier word's
// mark holds the marks of later words inside it, and a later word's match
// that runs over an earlier mark's border is marked piece by piece, as if
// the words had been marked one after the other.
function buildMarked(container, data, a, b, levels, level) {
    if (level === levels.length) {
        if (b > a)
            container.appendChild(document.createTextNode(data.substring(a, b)));
        return;
    }
    var pieces = levels[level].pieces;
    var position = a;
    for (var i = 0; i < pieces.length; i += 2) {
        var from = Math.max(pieces[i], a), to = Math.min(pieces[i + 1], b);
        if (to <= from)
            continue;
        buildMarked(container, data, position, from, levels, level + 1);
        var span = levels[level].element.cloneNode(false);
        buildMarked(span, data, from, to, levels, level + 1);
        container.appendChild(span);
        position = to;
    }
    buildMarked(container, data, position, b, levels, level + 1);
}

// Marks every occurrence of each word (any letter case), each word that
// occurs with the next style in turn; a match over element borders is
// marked piece by piece. The text nodes are read once, and each text node
// holding a match is replaced once by its marked copy (no layout is read
// in between). Returns the number of matches.
function markWords(words, styles) {
    var found = textNodes();
    if (!found.nodes.length)
        return 0;
    var perNode = new Map(); // node index -> [{rank, element, pieces: [from, to, ...]}]
    var position = 0, marked = 0;
    for (var w = 0; w < words.length && styles.length; ++w) {
        if (!words[w])
            continue;
        var pattern = new RegExp(escapeRegExp(String(words[w])), "gi");
        var element = null;
        var count = 0;
        for (var m = pattern.exec(found.text); m; m = pattern.exec(found.text)) {
            if (!m[0].length) {
                pattern.lastIndex++;
                continue;
            }
            if (!element)
                element = markElement(styles[position]);
            ++count;
            var begin = m.index, end = begin + m[0].length;
            for (var j = nodeAt(found.starts, begin); j < found.nodes.length && found.starts[j] < end; ++j) {
                var nodeStart = found.starts[j];
                var from = Math.max(begin, nodeStart) - nodeStart;
                var to = Math.min(end - nodeStart, found.nodes[j].data.length);
                if (to <= from)
                    continue;
                var levels = perNode.get(j);
                if (!levels) {
                    levels = [];
                    perNode.set(j, levels);
                }
                var last = levels.length ? levels[levels.length - 1] : null;
                if (!last || last.rank !== w) {
                    last = { rank: w, element: element, pieces: [] };
                    levels.push(last);
                }
                last.pieces.push(from, to);
            }
        }
        if (count > 0) {
            marked += count;
            position = (position + 1) % styles.length;
        }
    }
    perNode.forEach(function (levels, index) {
        var node = found.nodes[index];
        var parent = node.parentNode;
        if (!parent)
            return;
        var fragment = document.createDocumentFragment();
        buildMarked(fragment, node.data, 0, node.data.length, levels, 0);
        parent.replaceChild(fragment, node);
    });
    return marked;
}

function mark(request, result) {
    var words = request.words || [];
    var styles = request.styles || [];
    // Marking a document as it loads: once only, whoever reports it first.
    if (request.once && styles.length
        && document.querySelector('[id="' + CSS.escape(String(styles[0].id)) + '"]')) {
        result.done = false;
        return;
    }
    var marked = markWords(words, styles);
    result.done = marked > 0;
    result.marked = marked;
}

// Joins each run of neighbouring text nodes among parent's children into
// one new node, as normalize() would on this level only. A new node rather
// than appending to the first: the engine shapes an edited text again at
// once, one node after the other, while new nodes are shaped together when
// the page is laid out.
function joinTexts(parent) {
    var child = parent.firstChild;
    while (child) {
        if (child.nodeType !== 3) {
            child = child.nextSibling;
            continue;
        }
        var first = child, parts = [], nodes = 0;
        while (child && child.nodeType === 3) {
            parts.push(child.data);
            ++nodes;
            child = child.nextSibling;
        }
        if (nodes < 2 && first.data.length)
            continue;
        var text = parts.join("");
        var next = first;
        while (next !== child) {
            var after = next.nextSibling;
            if (next !== first)
                parent.removeChild(next);
            next = after;
        }
        if (text.length)
            parent.replaceChild(document.createTextNode(text), first);
        else
            parent.removeChild(first);
    }
}

function unmark(request, result) {
    var elements = document.querySelectorAll('[id="' + CSS.escape(String(request.element)) + '"]');
    var parents = new Set();
    var removed = 0;
    // In document order: a mark inside another is moved out with the outer
    // mark's content first and removed after it.
    for (var i = 0; i < elements.length; ++i) {
        var element = elements[i];
        var parent = element.parentNode;
        if (!parent || String(element.tagName).toUpperCase() !== request.tag)
            continue;
        var content = document.createDocumentFragment();
        while (element.firstChild)
            content.appendChild(element.firstChild);
        parent.replaceChild(content, element);
        parents.add(parent);
        ++removed;
    }
    parents.forEach(function (parent) {
        if (parent.isConnected)
            joinTexts(parent);
    });
    result.done = removed > 0;
}

// The paths of every frame below win, a frame before its own frames
// (window.frames and their lengths can be read across sites, too).
function frameTree(win, path, paths, limit) {
    var count = 0;
    try {
        count = win.frames.length;
    } catch (e) {
    }
    for (var i = 0; i < count && paths.length < limit && path.length < 64; ++i) {
        var child = path.concat([i]);
        paths.push(child);
        try {
            frameTree(win.frames[i], child, paths, limit);
        } catch (e) {
        }
    }
    return paths;
}

function run(request) {
    var result = { id: request.id, path: framePath(), frames: window.frames.length, html: isHtml() };
    if (!result.html)
        return result;
    try {
        switch (request.op) {
        case "find":
            find(request, result);
            break;
        case "select":
            result.text = selectedText();
            break;
        case "clear":
            var selection = window.getSelection();
            if (selection)
                selection.removeAllRanges();
            break;
        case "mark":
            // A new marking takes the old one of its kind away first, in the
            // same visit, so that the document is laid out again only once.
            if (request.unmark) {
                var old = window.getSelection();
                if (old)
                    old.removeAllRanges();
                unmark(request.unmark, {});
            }
            mark(request, result);
            break;
        case "unmark":
            if (request.clear) {
                var selection = window.getSelection();
                if (selection)
                    selection.removeAllRanges();
            }
            unmark(request, result);
            break;
        case "tree":
            result.tree = frameTree(window, [], [], request.limit || 10000);
            break;
        case "layout":
            void document.documentElement.offsetHeight;
            break;
        case "icon":
            result.links = Array.prototype.map.call(document.getElementsByTagName("link"), function (link) {
                return [String(link.rel || ""), String(link.getAttribute("href") || "")];
            });
            break;
        case "links":
            result.links = Array.prototype.map.call(document.getElementsByTagName("a"), function (a) {
                return a.hasAttribute("href") ? String(a.href) : "";
            });
            break;
        }
    } catch (e) {
        result.error = String(e);
    }
    return result;
}
return run;
}

var ownOps = documentOps(window, document);

function isRequest(data) {
    return data !== null && typeof data === "object" && data.bwWalk === 1 && typeof data.id === "number";
}

window.addEventListener("message", function (event) {
    if (!isRequest(event.data))
        return;
    event.stopImmediatePropagation();
    if (event.source !== window.top)
        return;
    answer(ownOps(event.data));
}, true);

// The program's entry, on the top document: routes a request to its
// document. False when the frame path leads nowhere.
function send(request) {
    var target = window;
    var path = request.path || [];
    for (var i = 0; i < path.length; ++i) {
        if (!target || path[i] >= target.frames.length)
            return false;
        target = target.frames[path[i]];
    }
    if (!target)
        return false;
    var sameOrigin = false;
    try {
        sameOrigin = target === window || !!target.document;
    } catch (e) {
    }
    if (sameOrigin)
        answer(target === window ? ownOps(request) : documentOps(target, target.document, path)(request));
    else
        target.postMessage(request, "*");
    return true;
}

Object.defineProperty(window, NAME, { value: Object.freeze({
    send: send,
    // Several requests in one go: the documents of this renderer are all
    // changed before the engine lays any of them out again.
    sendAll: function (requests) {
        var sent = [];
        for (var i = 0; i < requests.length; ++i) {
            try {
                sent.push(send(requests[i]));
            } catch (e) {
                sent.push(false);
            }
        }
        return sent;
    },
    loaded: function () {
        if (window !== window.top)
            answer({ loaded: pathOf(window) });
    }
}) });
})();)JS";

} // namespace

// Builds the walk script for one prefix. When changing its find operation, keep the meaning of
// start: 0 goes on from the selection, 2 only shows the selection again if it already equals the
// text, and 1 searches the whole document, from its end when up is set. Flags are bits, so 6 asks
// for whole words (2) and matching case (4). When a search from the selection runs out, the old
// selection is restored and start becomes 1 in the answer, so the caller can search the following
// documents whole. Without any selection, start 0 gives result 0 and no start.
QString EngineWalkScriptSource(const QString &prefix)
{
    // Copies the zero-terminated literal, so each call edits its own string. The marking code in
    // it matches words against all text nodes joined together and then maps each match back to its
    // nodes. With the nodes "foo" and "bar" and the word "oba", the match covers 2 to 5 of
    // "foobar": "o" is wrapped in the first node and "ba" in the second, yet it counts as one
    // match. A word that is not found uses up no style: with two styles and the words a, b, c,
    // where b is missing, a gets the first style and c the second.
    QString source = QString::fromUtf16(kSource);
    // The prefix lands inside a double-quoted JavaScript string and is not escaped here, so it
    // must hold no double quote, backslash or line break; any of these would change the string or
    // stop the whole script from parsing. The placeholder occurs once in the source, as the value
    // of PREFIX, and answer() puts that value before the JSON of each message. A placeholder left
    // in place would still give a valid script, but its messages would start with the wrong text.
    source.replace(u"@PREFIX@"_s, prefix);
    // With the prefix "k:", a count request with id 5 for the second frame of the top document,
    // itself without frames, is answered by k:{"id":5,"path":[1],"frames":0,"html":true}. A
    // document that is not HTML or has no body gets the same answer with html false, and its
    // operation is skipped. An exception inside an operation is reported in an error field, so the
    // answer still comes. No answer follows when send() returns false, because the path names a
    // frame that does not exist. Running the script again in the same window returns early;
    // defining the fixed global a second time would throw.
    return source;
}

// Yields the short script that calls loaded() in the document's copy. The top document stays
// silent; a frame writes the usual prefix and {"loaded": path}. The path is found by climbing
// through the parents and looking up each window's index among its parent's frames: for the second
// frame inside the first frame, index 1 is found first, then 0 is put before it, giving [0,1]. The
// path is null when a window is no longer among its parent's frames, for instance because the
// frame was removed meanwhile, so a reader of the message has to expect that.
QString EngineWalkLoadedScriptSource()
{
    // The && makes this a harmless no-op in a document that has no copy of the walk script, where
    // calling loaded() directly would throw. It has to run in the same script world as the walk
    // script, since the global is defined on that world's window and is invisible from others. The
    // name is spelled out here, in the script's NAME and in EngineWalkGlobal; all three must
    // change together, or this line silently stops reporting.
    return u"window.__bwPageWalk && window.__bwPageWalk.loaded();"_s;
}
