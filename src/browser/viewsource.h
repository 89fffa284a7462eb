#pragma once

// "ソースの表示" (command 32849): the page's source in a new browser window,
// opened through the window manager with the address "view-source:" +
// the page's address.

class CWebFrame;

// The new window, or nullptr (no address, window maximum).
CWebFrame *ViewSource(CWebFrame &window);
