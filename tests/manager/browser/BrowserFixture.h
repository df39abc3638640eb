/*
 * Builds the browser pane and the scan dialog and connects them, so a test can follow items from
 * the worker into the list. Items enter either through give, which puts them into an idle worker,
 * or through scanAndAccept, which scans real paths. Both then take the same steps in the same
 * order: timerCallback moves the items to the dialog, okPressed accepts them, and
 * dispatchPendingMessages delivers what was posted. cellTexts reads the resulting list back.
 */
#pragma once

#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/QvBrowserList.h"
#include "manager/browser/BrowserTestFiles.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

namespace browsertest
{
/** The manager's browser pane and the scan dialog over the shipped skin, with
    alerts and choosers answered by the test. */
struct BrowserFixture : public ::testing::Test
{
    // The skin and the language tables are filled before the two widgets that are given pointers
    // to them. If the skin does not load, the ASSERT leaves here and neither widget is made.
    void SetUp() override
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        chooser = std::make_unique<BrowserChooserDlg> (&language, &settings, &skin);
        browser = std::make_unique<QvBrowserList> (&language, &settings, &skin);
        browser->setBounds (0, 0, 340, 686);
        // Passes a plain pointer while the fixture keeps ownership. A test that destroys the
        // dialog early has to clear this first.
        browser->setChooser (chooser.get());
        browser->setDeviceInfo (unit17());
        browser->setKind (BROWSER_KIND_PRESETS, 1);
    }

    // The modifier keys are global in JUCE, so keys set by one test would otherwise still be held
    // in the next.
    void TearDown() override { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }

    VyxScrollableListCtrl& list() { return *browser->getListCtrl(); }

    /** Items straight into the dialog's hand-over, as a scan would leave them. */
    void give (std::initializer_list<juce::String> names, int type = BROWSER_ITEM_PRESET, bool append = true)
    {
        // The empty path list opens the dialog without a scan, which leaves the worker idle and
        // free to be filled by hand.
        chooser->openFor (browser->getKind(), unit17(), {}, true, append);
        auto& worker = chooser->getWorker();
        // The path is only made up here and no file is written. The item's data is the name itself
        // in UTF-8, so "One" gives a path ending in One.syx and 3 bytes.
        for (const auto& n : names)
            worker.addItem (temp.folder.getChildFile (n + ".syx").getFullPathName(), {}, n, type,
                            juce::MemoryBlock (n.toRawUTF8(), n.getNumBytesAsUTF8()), false);
        chooser->timerCallback();   // the worker is idle: its items move to the dialog
        chooser->okPressed();
        chooser->dispatchPendingMessages();
    }

    /** Scans the paths through the dialog as the user would: open, wait, OK. */
    void scanAndAccept (const juce::StringArray& paths, bool append)
    {
        browser->scanPaths (paths, append);
        // Messages are pumped while waiting, and the results are collected only once the worker is
        // done; the limit is 20 seconds.
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! chooser->isScanning(); }, 20000));
        chooser->timerCallback();
        chooser->okPressed();
        chooser->dispatchPendingMessages();
    }

    // Unfilled cells are left out, so a position in the result can differ from the cell's index.
    // By default the second text of each cell is returned, with numbers the first.
    juce::StringArray cellTexts (bool numbers = false)
    {
        juce::StringArray out;
        for (int i = 0; i < list().getNumCells(); ++i)
            if (auto* c = list().getCell (i); c != nullptr && c->isFilled())
            {
                juce::String text, sub;
                c->getTexts (text, sub);
                out.add (numbers ? text : sub);
            }
        return out;
    }

    void selectCells (std::initializer_list<int> indices)
    {
        // Goes first to clear the old selection, so that only the given indices end up selected.
        list().setCellSelected (-1, false, false, false);
        for (auto i : indices)
            list().setCellSelected (i, true, false, false);
    }

    // Members are destroyed from the bottom up: the browser, then the dialog it points to, then
    // the language, settings and skin that both use. Keep that order when adding a member.
    testsupport::TempFolder temp;
    platform::ScriptedAlertService alerts;
    platform::ScriptedFileChooserService files;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    std::unique_ptr<BrowserChooserDlg> chooser;
    std::unique_ptr<QvBrowserList> browser;
};
} // namespace browsertest
