// The options dialog over a profile with 300 search sites, every key slot
// bound and 50 gestures: opening it (pages made and prepared, shown, until
// its first paint), switching to the next page until that page is painted,
// and applying every page with each one marked changed. Figures only;
// nothing is asserted.

#include "comcmd.h"
#include "comgesture.h"
#include "comproxy.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "comsystem.h"
#include "optioncontext.h"
#include "optionpage.h"
#include "optionpages.h"
#include "optionsheet.h"
#include "profile.h"
#include "testprofile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include "paintbench.h"

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

using PaintBench::MedianMs;
using PaintBench::PaintCounter;
using PaintBench::UntilPainted;

namespace {

constexpr int kSites = 300;
constexpr int kGestures = 50;
constexpr int kOpenings = 40;
constexpr int kSwitches = 190; // ten times round
constexpr int kApplies = 40;

// An edit a user could make on the page, so that it is marked changed and
// has something to write: a check box flipped, else another radio button
// chosen, else a choice moved, else a character typed and taken back.
bool MarkChanged(COptionPage *page)
{
    // Plain push buttons are not checkable and are passed over, so no click here starts a button's
    // action. Radio buttons are auto-exclusive and wait for the next pass. A check box flips on
    // every click, so repeated rounds keep alternating its value.
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->isCheckable() && button->isEnabled() && !button->autoExclusive()) {
            button->click();
            return page->isChanged();
        }
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        // Only an unchecked button will do: clicking the chosen one of an exclusive group leaves
        // it chosen and changes nothing.
        if (button->isCheckable() && button->isEnabled() && !button->isChecked()) {
            button->click();
            return page->isChanged();
        }
    }
    for (QComboBox *choice : page->findChildren<QComboBox *>()) {
        if (choice->isEnabled() && choice->count() > 1) {
            // Wraps at the end, so the index always differs from the current one: with 3 entries,
            // 2 goes to 0. A box without a selection (-1) goes to 0 as well.
            choice->setCurrentIndex((choice->currentIndex() + 1) % choice->count());
            return page->isChanged();
        }
    }
    for (QLineEdit *field : page->findChildren<QLineEdit *>()) {
        if (field->isEnabled() && !field->isReadOnly()) {
            // The cursor goes to the end first, so that Backspace takes back the character just
            // typed and not one of the field's own.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_1);
            QTest::keyClick(field, Qt::Key_Backspace);
            return page->isChanged();
        }
    }
    // Reached when the page has none of these controls in a usable state; main counts such a page
    // as unmarked.
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    PaintBench::QuietOffscreenWarnings();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TestProfile profile;
    const QString settings = profile.settingsFile();

    CComSystem system(settings);
    system.Load();

    CComCmd commands(settings);
    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    // The defaults matter for the display keys; the loop below overwrites every binding. It cycles
    // through 1 to 123 and never gives 0: slot 0 gets 1, slot 122 gets 123, slot 123 gets 1 again.
    CComCmd::FillDefaults(bindings, displayKeys);
    for (int slot = 0; slot < kKeySlotCount; ++slot)
        bindings[size_t(slot)] = quint8(slot % 123 + 1);
    commands.SetBindings(bindings);
    commands.SetDisplayKeys(displayKeys);
    commands.Save(SaveKeys);
    commands.Load();

    CComGesture gestures(settings);
    QStringList entries;
    const QString letters = u"UDLR"_s;
    // The base-4 digits of i + 4, lowest first, pick the letters: i = 0 gives 4, digits 0 and 1,
    // so "UD"; i = 4 gives 8, so "UL". Starting at 4 makes every gesture at least two letters
    // long, and different numbers give different gestures. The loop counts accepted entries, not
    // attempts, since MakeEntry can return nothing.
    for (int i = 0; entries.size() < kGestures; ++i) {
        QString gesture;
        for (int n = i + 4; n > 0; n /= 4)
            gesture += letters.at(n % 4);
        if (const std::optional<QString> entry = CComGesture::MakeEntry(gesture, i % 17))
            entries.append(*entry);
    }
    gestures.SetEntries(entries);
    gestures.Save();
    gestures.Load();

    const QString siteFile = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    CComSearchSite sites(siteFile);
    sites.Clear();
    // Sites are spread over the four values 0 to 3. Only the first 26 get a letter, A to Z; the
    // others pass a null QChar.
    for (int i = 0; i < kSites; ++i)
        sites.AddSite(i % 4, u"検索サイト %1"_s.arg(i), u"http://site%1.test/search?q=<ALL>"_s.arg(i),
                      i < 26 ? QChar(u'A' + i) : QChar());
    sites.SetCurrent(0);
    sites.SaveAll();
    sites.Load();
    // Built on the same file as the sites, so it is loaded after they have been saved.
    CComSearchQuery queries(siteFile);
    queries.Load();
    // The callback accepts each setting and does nothing with it.
    CComProxy proxy(ProfilePaths::profileFile(u"Proxy.ini"_s), [](const ProxySetting &) { return true; });
    proxy.Load();

    // The context keeps plain pointers. Everything it points to is declared above it and so
    // outlives the sheets opened below.
    COptionContext context;
    context.system = &system;
    context.commands = &commands;
    context.gestures = &gestures;
    context.searchSites = &sites;
    context.searchQueries = &queries;
    context.proxy = &proxy;
    out << "options dialog: " << sites.Count() << " search sites, " << kKeySlotCount << " key slots bound, "
        << gestures.Entries().size() << " gestures\n";

    // Opening: made, prepared, shown, painted; then closed and deleted (untimed).
    std::vector<qint64> opening;
    for (int i = 0; i < kOpenings; ++i) {
        // A new counter for each opening, so the wait can start from 0 paints.
        PaintCounter paints;
        QElapsedTimer timer;
        timer.start();
        COptionSheet *sheet = COptionSheet::Open(nullptr, 16, context); // the keyboard page: the largest
        if (!sheet) {
            out << "the dialog did not open\n";
            return 1;
        }
        sheet->installEventFilter(&paints);
        UntilPainted(paints, 0);
        opening.push_back(timer.nsecsElapsed());
        sheet->removeEventFilter(&paints);
        // The sheet is deleted by hand below, so closing it must not delete it too.
        sheet->setAttribute(Qt::WA_DeleteOnClose, false);
        sheet->reject();
        delete sheet;
        // Handles what closing left in the event queue now, so that it does not fall into the next
        // opening's time.
        QCoreApplication::processEvents();
    }
    out << "opening until painted: median " << MedianMs(opening) << " ms (" << kOpenings << " openings)\n";

    // One sheet stays open for both the switching and the applying figures.
    COptionSheet sheet(context, 0);
    sheet.Prepare();
    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet))
        return 1;
    // Made at full size at once: the pages hold pointers to the elements as event filters, and
    // growing the vector would move them.
    std::vector<PaintCounter> pagePaints(OptionPages::Count);
    for (int i = 0; i < OptionPages::Count; ++i)
        sheet.page(i)->installEventFilter(&pagePaints[size_t(i)]);
    // Every page once, so that each has been laid out before the figures.
    for (int i = 1; i <= OptionPages::Count; ++i) {
        // The modulo makes the last step return to page 0, so the first timed switch goes to page
        // 1.
        sheet.ShowPage(i % OptionPages::Count);
        QCoreApplication::processEvents();
    }
    std::vector<qint64> switching;
    for (int i = 0; i < kSwitches; ++i) {
        const int next = (sheet.CurrentPage() + 1) % OptionPages::Count;
        // Read before ShowPage, so that a paint done inside that call counts too; read afterwards,
        // it would be missed and the wait would look for another one.
        const int before = pagePaints[size_t(next)].paints;
        QElapsedTimer timer;
        timer.start();
        sheet.ShowPage(next);
        UntilPainted(pagePaints[size_t(next)], before);
        switching.push_back(timer.nsecsElapsed());
    }
    out << "switching to the next page until painted: median " << MedianMs(switching) << " ms (" << kSwitches
        << " switches)\n";

    std::vector<qint64> applying;
    int unmarked = 0;
    for (int i = 0; i < kApplies; ++i) {
        // Reset each round, so the summary shows the count of the last round and not a total over
        // all 40.
        unmarked = 0;
        for (int p = 0; p < OptionPages::Count; ++p)
            unmarked += MarkChanged(sheet.page(p)) ? 0 : 1;
        // Started after the marking, so the simulated edits are not part of the figure.
        QElapsedTimer timer;
        timer.start();
        const bool applied = sheet.ApplyChanges();
        applying.push_back(timer.nsecsElapsed());
        if (!applied) {
            out << "applying failed on page " << sheet.CurrentPage() << "\n";
            return 1;
        }
    }
    out << "applying every changed page: median " << MedianMs(applying) << " ms (" << kApplies << " applies, "
        << OptionPages::Count - unmarked << " pages marked each time; " << unmarked
        << " have no control to edit)\n";
    return 0;
}
