/*
 * Gives the browser tests a running browser whose surroundings are all under the test's control.
 * SetUp loads the skin, installs the look, builds the recording browser and stages a search reply;
 * a test then calls openForUnit, acts through click or a direct call, and reads back the posted
 * search bodies, the deliveries and the menu texts. Much of the browser's work passes through the
 * message queue, so an action is followed by drain before its effect is checked. A reply has to be
 * staged before the search that is to receive it.
 */
#pragma once

#include "online/exchange/ExchangeTestSupport.h"
#include "online/exchange/browser/TolmChange.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "online/LoopbackTest.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/VYXPaginationComponent.h"

#include <gtest/gtest.h>

/*  The browser's tests: the browser made from the shipped skin against the
    loopback exchange, with a subclass that records what it would deliver,
    the menus, the chooser and the alerts answered by script. */
namespace browsertest
{
constexpr const char* searchPath = "/tolm-edit/search2.php";

// One call to either send method. A preset has no scratchpad, so its field stays -1, while a cab's
// holds the zero-based number it was sent with.
struct Delivery
{
    bool cab = false;
    size_t bytes = 0;
    bool audition = false;
    int scratchpad = -1;
};

/** The device family's part, recorded instead of sent. */
class RecordingBrowser final : public TolmChange
{
public:
    using TolmChange::TolmChange;
    void sendPresetToDevice (const juce::MemoryBlock& file, bool audition) override
    {
        deliveries.push_back ({ false, file.getSize(), audition, -1 });
    }
    void sendCabToDevice (const juce::MemoryBlock& file, bool audition, juce::uint16 scratchpad) override
    {
        deliveries.push_back ({ true, file.getSize(), audition, scratchpad });
    }
    // Oldest first. Tests assert the size before they index, so a missing delivery ends the test
    // instead of reading past the end.
    std::vector<Delivery> deliveries;
};

/** A search reply of `count` results (ids from 100, files "f<i>.syx") of
    `total` in all; the objects carry the fields of both kinds. */
inline juce::String reply (int count, int total)
{
    // reply (15, 31) yields ids 100 to 114 and files f0.syx to f14.syx under a total of 31, which
    // makes three pages of 15. The numbering starts again for each reply, so row 3 is "Result 3"
    // on whichever page is asked for.
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add ("{\"id\":" + juce::String (100 + i) + ",\"name\":\"Result " + juce::String (i)
                   + "\",\"author\":\"amy\",\"artist\":\"Trio\",\"song\":\"Blue\",\"instrument\":\"Guitar\","
                     "\"cabtype\":\"4x12\",\"densiq\":true,\"live\":false,\"downloads\":3,\"description\":\"Warm\","
                     "\"filename\":\"f" + juce::String (i) + ".syx\"}");
    return "{\"totalResults\":" + juce::String (total) + ",\"results\":[" + items.joinIntoString (",") + "]}";
}

// The press and the event share one position and one time, so it reads as a single click without a
// drag. The same event serves for mouseDown and mouseUp.
inline juce::MouseEvent pressOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at (2.0f, 2.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, 1, false);
}

/** Delivers every message posted so far (the queue is first in, first out). */
inline bool drain()
{
    // A handler run in one round may post a message that lands behind that round's marker. The
    // further rounds deliver such follow-ups, as when a click leads to a search and that to a
    // table update.
    for (int round = 0; round < 3; ++round)
    {
        // Shared with the posted lambda, so that a callback arriving after the wait was given up
        // still writes to a live flag.
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        if (! testsupport::pumpUntil ([done] { return *done; }))
            return false;
    }
    return true;
}

class Browser : public LoopbackTest
{
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        const auto loaded = readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                                      "__components.xml", 2.0);
        // A fatal failure here leaves SetUp with no browser made; the test body is then skipped,
        // but TearDown still runs.
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        look.loadSkin (&skin);
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        // The folder is kept with its trailing slash, the form in which the browser writes it back
        // after a save.
        settings.mruDirectory = temp.folder.getFullPathName() + "/";
        browser = std::make_unique<RecordingBrowser> (&skin, &settings, 0);
        // Takes the place of the real popup: the item texts are noted and the scripted answer is
        // returned at once as the chosen item id.
        browser->showMenu = [this] (juce::PopupMenu menu, juce::Component&)
        {
            menuItems.clear();
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                menuItems.add (it.getItem().text);
            return menuAnswer;
        };
        serve (15, 31);
    }

    void TearDown() override
    {
        // The browser goes first, while the skin, the settings and the server it was working with
        // still exist. The default look is then cleared, because the look is a member that dies
        // with the fixture.
        browser.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        LoopbackTest::TearDown();
    }

    // The body does not depend on the request: page, filter and sort are not applied, so a test
    // stages the row count it wants the next search to find.
    void serve (int count, int total) { server.putFile ("tolm-edit/search2.php", reply (count, total)); }
    juce::StringArray searches() const { return server.bodiesPostedTo (searchPath); }

    /** Opens the browser for a TQ5 with six scratchpads, as the shell does. */
    void openForUnit (juce::Array<juce::int32> products = { 17 })
    {
        DeviceInfo unit;
        unit.model = 17;
        SystemInfo system;
        system.value3 = 6;
        browser->setProductList (products);
        browser->open (unit, system, 0);
        // A failure in this helper is recorded but returns only from the helper; the calling test
        // goes on.
        ASSERT_TRUE (drain());
    }

    // Null both when there is no widget of that name and when it is of another type than T.
    template <typename T = juce::Component>
    T* widget (const char* name) const
    {
        return dynamic_cast<T*> (browser->findWidget (name));
    }

    template <typename T = juce::Component>
    T* paneWidget (const char* name) const
    {
        return dynamic_cast<T*> (browser->getDetails()->findWidget (name));
    }

    /** A click on a button as the user makes it, and what follows it. */
    void click (juce::Button* button)
    {
        ASSERT_NE (button, nullptr);
        // triggerClick only posts the click, so without the drain the caller would check before
        // the handler has run.
        button->triggerClick();
        ASSERT_TRUE (drain());
    }

    static juce::String textOf (const juce::Component* component)
    {
        // This widget carries its shown text as its component name; other components give an empty
        // string here.
        if (auto* param = dynamic_cast<const VYXEffectParam*> (component))
            return param->getName();
        return {};
    }

    // Members are destroyed in reverse order, so the browser goes before the settings, look and
    // skin declared above it, even if TearDown did not get to it.
    testsupport::TempFolder temp { "tq5-exchange-browser" };
    SkinManager skin;
    VyxLookAndFeel look;
    TrevGlobalConfiguration settings { "", "", "" };
    platform::ScriptedAlertService alerts;
    platform::ScriptedFileChooserService chooser;
    std::unique_ptr<RecordingBrowser> browser;
    juce::StringArray menuItems;
    // Zero is what a menu returns when it is dismissed, so by default no choice is made.
    int menuAnswer = 0;
};
} // namespace browsertest
