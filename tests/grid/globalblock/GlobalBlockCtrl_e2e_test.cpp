// The global-block link control end to end: menu choices go through a host
// that sends what the control asks for (command 114 through the panel's
// request/reply mix-in) to the simulated unit on a pty, whose block state
// then reports the link in its byte 72.
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/panels/QvComponentComm.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
/** The effect editor's part: on the control's change message, send the
    pending action for the shown block. */
struct LinkHost : QvComponentComm, juce::ChangeListener
{
    using QvComponentComm::QvComponentComm;
    GlobalBlockCtrl* control = nullptr;

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        int action = 0;
        juce::uint8 index = 0;
        control->getPendingAction (action, index);
        if (const auto r = GlobalBlockCtrl::linkRequestFor (action, index); r.send)
            requestCommand114 (control->getBlockId(), r.value, r.parameter);
    }
};

struct LinkE2E : ::testing::Test
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    CommSettings settings;
    std::unique_ptr<LinkHost> host;
    GlobalBlockCtrl control;
    juce::String path;
    const juce::uint16 reverb = 66; // Reverb 1;

    void SetUp() override
    {
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        settings.busyCounter = &busy;
        host = std::make_unique<LinkHost> (QvComponentComm::Services { &midi, nullptr, &settings, nullptr });
        host->setModelByte (17);
        host->control = &control;
        control.addChangeListener (host.get());
        control.setBlockId (reverb);
    }

    void TearDown() override
    {
        control.removeChangeListener (host.get());
        host.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Chooses the menu item, then services the host until its request is answered. */
    bool choose (int result)
    {
        const auto before = unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17);
        control.handleMenuResult (result);
        return testsupport::pumpUntil ([&]
        {
            host->serviceRequests();
            return unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17) > before && host->getPendingRequests().isEmpty();
        }, 5000);
    }

    sim::SimRequestLogEntry lastLinkRequest() const
    {
        sim::SimRequestLogEntry last;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == trevSetGlobalLink.model17)
                last = e;
        return last;
    }

    int reportedLink() const
    {
        const auto state = unit.makeBlockState (reverb);
        juce::int32 v = 0;
        std::memcpy (&v, state.data() + 72, 4);
        return (int) juce::ByteOrder::swapIfBigEndian ((juce::uint32) v);
    }
};

TEST_F (LinkE2E, LoadLinkAndUnlinkReachTheUnitWhoseBlockStateFollows)
{
    // (menu item, parameter and value the unit receives, the link it then reports)
    struct Case { const char* what; int result; int parameter, value, link; };
    const Case cases[] = {
        { "third Link item", (2 << 16) + 1, 3, 0, 3 },
        { "third Load item", (2 << 16) + 2, 3, 1, 3 },
        { "Unlink", (3 << 16) + 4, 0, 0, 0 },
        { "eighth Link-to and Load-from item", (7 << 16) + 3, 8, 2, 8 },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (choose (c.result)) << c.what;
        const auto e = lastLinkRequest();
        EXPECT_EQ ((int) e.block, (int) reverb) << c.what;
        EXPECT_EQ ((int) e.parameter, c.parameter) << c.what;
        EXPECT_EQ ((int) e.value, c.value) << c.what;
        EXPECT_FALSE (e.refused) << c.what;
        EXPECT_EQ (reportedLink(), c.link) << c.what;
        control.updateLabel ((juce::uint16) reportedLink());
    }

    // Activation (focus by Tab) sends nothing.
    const auto sent = unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17);
    control.focusGained (juce::Component::focusChangedByTabKey);
    testsupport::pumpFor (50);
    host->serviceRequests();
    EXPECT_EQ (unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17), sent);
}
} // namespace
