// The editor moved from one unit to another as the Preferences page moves it:
// the ports named in the settings and reopened through the window's own
// commands. Nothing read from the first unit stands for the second.

#include "FirstRunApp.h"

#include "model/vocabulary/CommandId.h"
#include "device/link/framing/SysExMessage.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "platform/SerialPortList.h"
#include "settings/TQ5GlobalConfiguration.h"

using firstrun::FirstRun;

namespace
{
constexpr int presetNamesCommand = 42;
} // namespace

TEST_F (FirstRun, AnotherUnitChosenDropsTheFirstUnitsNamesAndReadsItsOwn)
{
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    ASSERT_TRUE (waitForDefinitions());
    auto* manager = app->getDeviceManager();
    juce::String name;
    ASSERT_TRUE (waitUntil ([&] { return manager->getPresetName (2, name) && name.trim() == "Sim Preset 3"; }, 30000)) << name;

    sim::SimulatedUnit second;
    second.setStoredPresetName (2, "Second Unit Three");
    second.setStoredPresetName (11, "Second Twelve");
    second.setCabinetName (2, 1, "Second Cab");
    sim::PtyServer secondServer { second };
    ASSERT_TRUE (secondServer.start()) << secondServer.getLastError();
    const auto secondPath = secondServer.getSlavePath();
    platform::SerialPortList::addExtraPort (secondPath, "TQ5 simulator 2");
    struct Unlist
    {
        juce::String path;
        ~Unlist() { platform::SerialPortList::removeExtraPort (path); }
    } unlist { secondPath };

    // As the General page does it: both ports named, each reopened.
    auto* settings = app->getConfiguration();
    settings->midiIn = secondPath;
    settings->midiOut = secondPath;
    auto* commands = app->getCommandTarget();
    ASSERT_NE (commands, nullptr);
    ASSERT_TRUE (commands->invoke (CMD_MIDI_OPEN_INPUT));
    ASSERT_TRUE (commands->invoke (CMD_MIDI_OPEN_OUTPUT));

    ASSERT_TRUE (waitUntil ([&] { return second.countRequests (OP_QUERY_VERSION) > 0; }, 15000));
    ASSERT_TRUE (waitUntil ([&] { return second.countRequests (OP_COMMAND, presetNamesCommand) > 0; }, 60000))
        << "the second unit's preset names are read";
    EXPECT_TRUE (waitUntil ([&] {
        juce::String three, twelve;
        return manager->getPresetName (2, three) && three.trim() == "Second Unit Three" && manager->getPresetName (11, twelve)
               && twelve.trim() == "Second Twelve";
    }, 30000));
    EXPECT_TRUE (waitUntil ([&] {
        juce::String cab;
        int kind = 0;
        return manager->getCabName (2, 1, cab, kind) && cab.trim() == "Second Cab";
    }, 30000));
}
