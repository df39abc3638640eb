#pragma once

// Driving the shared picker window as a user does, for the tests of its
// callers: the picker built from our skin, a click on the cell of an item,
// a press of one of its buttons and Escape. Each returns once the picker's
// own change message has gone out (the caller hears it on the same turn).
#include "manager/picker/PickerWindowComponent.h"

#include "platform/Clock.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/MessageLoop.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <memory>

namespace testsupport
{
/** Our skin as the program loads it. */
struct PickerSkin
{
    PickerSkin()
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
    }
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool loaded = false;
};

/** The main content's picker over our skin. */
inline std::unique_ptr<PickerWindowComponent> makeSharedPicker (SkinManager& skin, TrevGlobalConfiguration* settings = nullptr)
{
    PickerWindowComponent::Services s;
    s.skin = &skin;
    s.settings = settings;
    s.ctrlHeld = [] { return false; };
    return std::make_unique<PickerWindowComponent> (s, 1280, 932, "PickerWindow");
}

/** Runs the loop until the picker's last event differs from what it was. */
inline bool waitForPickerEvent (PickerWindowComponent& picker, const std::function<void()>& action)
{
    bool sent = false;
    struct Watch : juce::ChangeListener
    {
        bool* flag;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { *flag = true; }
    } watch;
    watch.flag = &sent;
    picker.addChangeListener (&watch);
    action();
    const bool ok = pumpUntil ([&] { return sent; });
    picker.removeChangeListener (&watch);
    pumpFor (1); // the callers' callbacks of the same message
    return ok;
}

/** Clicks the cell of the first row with the id once the opening's guard
    time has passed (on the test's manual clock when it has one, else on
    the system's); false when no row has it or nothing was sent. */
inline bool clickPickerItem (PickerWindowComponent& picker, int id, platform::ManualClock* clock = nullptr)
{
    pumpFor (1); // the deferred first fill
    auto* list = picker.getList();
    if (list == nullptr)
        return false;
    int index = -1;
    for (int i = 0; i < list->getNumCells() && index < 0; ++i)
        if (list->getCell (i)->isFilled() && list->getCell (i)->getItemId() == id)
            index = i;
    if (index < 0)
        return false;
    if (clock != nullptr)
        clock->advance (210);
    else
    {
        const auto shown = platform::getMillisecondCounter();
        pumpUntil ([shown] { return platform::getMillisecondCounter() - shown > 210; }, 1000);
    }
    return waitForPickerEvent (picker, [list, index] { list->cellMouseDown (list->getCell (index), false); });
}

/** Presses a painted button of the picker (Manage, Save, Cancel ...). */
inline bool pressPickerButton (PickerWindowComponent& picker, const juce::String& skinName)
{
    auto* button = dynamic_cast<juce::Button*> (picker.findWidget (skinName));
    if (button == nullptr || ! button->isVisible())
        return false;
    return waitForPickerEvent (picker, [button] { button->triggerClick(); });
}

/** Escape, as the user closes the picker. */
inline bool escapePicker (PickerWindowComponent& picker)
{
    return waitForPickerEvent (picker, [&picker] { picker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); });
}
} // namespace testsupport
