/*
 * Starts the whole application against a simulated unit on an extra serial port and drives it
 * through its menus and keys. SetUp opens the port, start writes settings that name it and
 * initialises the application, and the wait methods then pump the message loop until a condition
 * holds. The accessors and waits that look into the application need start to have succeeded
 * first.
 */
#include "FirstRunApp.h"

#include "editor/EffectEditorContent.h"
#include "editor/strip/ControlUnitContent.h"
#include "grid/unit/GridUnitContent.h"
#include "platform/SerialPortList.h"
#include "support/MessageLoop.h"
#include "widgets/VYXLabelComponent.h"

#include "app/TQ5MenuBarModel.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"

namespace firstrun
{
void FirstRun::SetUp()
{
    // The application's managers are made once per process: one application
    // per test process, as ctest runs each test.
    static int applications = 0;
    // The first test sees 0 and goes on, the next sees 1 and is skipped. TearDown still runs after
    // a skip, with no application and an empty path.
    if (applications++ > 0)
        GTEST_SKIP() << "one started application per process: run this test on its own";

    // A server that fails to start leaves the path empty, so the check below stops the set-up with
    // the server's own error.
    path = server.start() ? server.getSlavePath() : juce::String();
    ASSERT_TRUE (path.isNotEmpty()) << server.getLastError();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
}

void FirstRun::TearDown()
{
    // There is no application if the test never called start. If there is one, it shuts down while
    // the unit is still served and its port still listed.
    if (app != nullptr)
    {
        app->shutdown();
        app.reset();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// Has to run after SetUp, whose path becomes both MIDI ports. A failed check in here returns only
// from start, not from the test that called it.
void FirstRun::start (const juce::StringPairArray& extraSettings)
{
    juce::StringPairArray values;
    values.set ("MIDI_IN", path);
    values.set ("MIDI_OUT", path);
    values.set ("CHECK_FOR_UPDATE", "0");
    // Added last, so an extra setting with the same key replaces the value above: a test can give
    // its own MIDI_IN, for example.
    values.addArray (extraSettings);
    home.writeSettings (values);

    app = std::make_unique<ScriptedApplication> (defaultAnswer);
    app->initialise ({});
    ASSERT_NE (app->getMainWindow(), nullptr);
    app->getMainWindow()->setVisible (true);
}

// Returns whether the condition held in time. With a time scale of 3, a timeout of 5000 becomes
// 15000 ms, which counts only if it is longer than the shared budget.
bool FirstRun::waitUntil (const std::function<bool()>& done, int timeoutMs)
{
    // The whole program runs on real timers here: a loaded machine or a
    // sanitizer stretches every step, so no wait gets less than the shared
    // budget, and a longer one given for a slow step is stretched as it is.
    return testsupport::pumpUntil (done, juce::jmax (testsupport::waitBudgetMs(), (int) (timeoutMs * testsupport::timeScale())));
}

// Limits the gap between answers instead of the whole wait: each newly answered request starts the
// budget again, up to four budgets in all.
bool FirstRun::waitUntilAnswering (const std::function<bool()>& done)
{
    const auto budget = (juce::uint32) testsupport::waitBudgetMs();
    const auto start = juce::Time::getMillisecondCounter();
    auto lastProgress = start;
    auto seen = unit.getAnsweredRequestCount();
    return testsupport::pumpUntil ([&] {
        if (done())
            return true;
        const auto now = juce::Time::getMillisecondCounter();
        if (const auto count = unit.getAnsweredRequestCount(); count != seen)
        {
            seen = count;
            lastProgress = now;
        }
        // True here means that the unit has stalled, which ends the pumping as well. That is why
        // done is asked once more after it: a stall has to return false.
        return now - lastProgress >= budget;
    }, (int) budget * 4) && done();
}

// An empty queue is required as well, because the end of the initialisation can itself queue
// further requests.
bool FirstRun::waitForInitialisedUnit (int timeoutMs)
{
    auto* manager = app->getDeviceManager();
    return waitUntil ([this, manager] {
        return window().isConnected() && manager->isInitialized() && ! manager->opInitialization.isActive()
               && manager->getQueueLength() == 0;
    }, timeoutMs);
}

bool FirstRun::waitForDefinitions (int timeoutMs)
{
    auto* manager = app->getDeviceManager();
    auto* effects = app->getEffectManager();
    // The read's end event rebuilds the editor's page after the operation
    // ends: the state has to hold while the loop runs a while.
    juce::uint32 quietSince = 0;
    return waitUntil ([manager, effects, &quietSince] {
        const bool done = effects->hasDefinitions() && ! manager->opQueryAllParamDefinitions.isActive()
                          && manager->getQueueLength() == 0 && ! manager->isEventPending();
        const auto now = juce::Time::getMillisecondCounter();
        // 0 stands for "not quiet". One look that finds work going on resets it, so the 250 ms
        // have to pass without a break; the first quiet look measures 0 ms and still returns
        // false.
        if (! done)
            quietSince = 0;
        else if (quietSince == 0)
            quietSince = now;
        return done && now - quietSince >= 250;
    }, timeoutMs);
}

// Null when the slot is empty or holds another kind of panel, as for grid() and strip() below.
EffectEditorContent* FirstRun::editor() const
{
    return dynamic_cast<EffectEditorContent*> (content().getPanel (MainContentComponent::Slot::effectEditor));
}

GridUnitContent* FirstRun::grid() const
{
    return dynamic_cast<GridUnitContent*> (content().getPanel (MainContentComponent::Slot::grid));
}

ControlUnitContent* FirstRun::strip() const
{
    return dynamic_cast<ControlUnitContent*> (content().getPanel (MainContentComponent::Slot::controlStrip));
}

// A missing strip or label gives a text of its own, so a comparison in a test fails readably
// instead of following a null pointer.
juce::String FirstRun::connectionText() const
{
    auto* s = strip();
    auto* label = s != nullptr ? s->getLabel ("labelConnectedStatus") : nullptr;
    return label != nullptr ? label->getText() : juce::String ("<no label>");
}

namespace
{
/** The item of the command in any menu of the bar (submenus too). */
bool findItem (const juce::PopupMenu& menu, int commandId, juce::PopupMenu::Item& found)
{
    // Items without a command manager are passed over, since their ids are not command ids and
    // could match by chance.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().commandManager != nullptr && it.getItem().itemID == commandId)
        {
            // Copied out, because the caller's menu is a temporary that is gone by the time the
            // item is looked at.
            found = it.getItem();
            return true;
        }
    return false;
}
} // namespace

// False can mean a disabled item, a window without a menu bar, or a command found in no menu. Only
// the last also records a test failure.
bool FirstRun::menuItemEnabled (int commandId) const
{
    auto* bar = window().getMainMenuBar();
    auto* model = bar != nullptr ? bar->getModel() : nullptr;
    if (model == nullptr)
        return false;
    const auto names = model->getMenuBarNames();
    for (int i = 0; i < names.size(); ++i)
    {
        juce::PopupMenu::Item item;
        if (findItem (model->getMenuForIndex (i, names[i]), commandId, item))
            return item.isEnabled;
    }
    ADD_FAILURE() << "no menu item for command " << commandId;
    return false;
}

// Refuses a command whose item is disabled, as a user could not click it either.
bool FirstRun::invokeFromMenu (int commandId)
{
    if (! menuItemEnabled (commandId))
        return false;
    juce::ApplicationCommandTarget::InvocationInfo info (commandId);
    info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromMenu;
    // The false asks for a synchronous call, so the command has been carried out by the time this
    // returns.
    return app->getCommandManager().invoke (info, false);
}

void FirstRun::pressKey (const juce::KeyPress& key)
{
    auto* peer = window().getPeer();
    ASSERT_NE (peer, nullptr);
    // Handing the key to the window's peer sends it along the route of a key typed by the user,
    // through the focused component and its parents.
    peer->handleKeyPress (key);
    // Gives messages posted by the key press a moment to be delivered before the test looks at the
    // result.
    testsupport::pumpFor (20);
}
} // namespace firstrun
