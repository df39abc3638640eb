// The amp information popup against the simulated unit on a pty: an amp
// block that is not placed is reported as unused without asking the unit,
// a placed one is read from the unit's block values, and a model index the
// amp-model list does not hold gives an empty line.
#include "editor/popups/AmpInfoPopup.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/link/transport/MidiProcessing.h"
#include "editor/popups/AmpInfoDevice.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace
{
/** The device manager's answers taken from the simulated unit itself. */
struct SimAmpDevice : AmpInfoDevice
{
    explicit SimAmpDevice (sim::SimulatedUnit& u) : unit (u) {}
    sim::SimulatedUnit& unit;
    std::set<int> placed;

    bool hasValidStatus() const override { return true; }
    int findGridPosition (int id) const override { return placed.count (id) != 0 ? 1 : -1; }
    bool getBlockState (int id, BlockState& out) const override
    {
        if (placed.count (id) == 0)
            return false;
        const auto state = unit.makeBlockState (id);
        std::copy (state.begin(), state.begin() + BlockState::size, out.bytes.begin());
        return true;
    }
    bool getDeviceInfo (DeviceInfo& out) const override
    {
        out.model = 17;
        return true;
    }
    bool hasSecondAmp() const override { return true; }
};

struct AmpPopupE2E : ::testing::Test
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    CommSettings commSettings;
    TQ5EffectManager effects;
    TrevGlobalConfiguration settings { "", "", "" };
    SimAmpDevice device { unit };
    std::unique_ptr<AmpInfoPopup> popup;
    juce::String path;
    juce::StringArray models;

    void SetUp() override
    {
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        commSettings.busyCounter = &busy;
        settings.computePollIntervals();

        const auto* def = sim::SimParameterDefinitions::get().find (59, 6);
        ASSERT_NE (def, nullptr);
        auto amp = effects.findOrAddEffectDefinition (10)->findOrAddParameter (6);
        for (const auto& s : def->valueStrings)
        {
            amp->appendValueString (s);
            models.add (s);
        }
        ASSERT_GT (models.size(), 1);

        AmpInfoPopup::Services s;
        s.comm = { &midi, &effects, &commSettings, nullptr };
        s.settings = &settings;
        s.device = &device;
        popup = std::make_unique<AmpInfoPopup> (s);
        popup->refreshDeviceInfo();
        popup->setVisible (true);
    }

    void TearDown() override
    {
        popup.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Polls (one request cycle per refresh period) until the condition holds. */
    bool pollUntil (std::function<bool()> done)
    {
        return testsupport::pumpUntil ([&]
        {
            popup->poll();
            return done();
        }, 5000);
    }
};

TEST_F (AmpPopupE2E, UnplacedAmpIsNotUsedWithoutARequestAndAPlacedOneIsReadFromTheUnit)
{
    const auto* def = sim::SimParameterDefinitions::get().find (59, 6);
    // Channel A on the first model; channel B on the last, whose block value
    // (the top of the 16-bit range) is no index of the model list.
    unit.frontPanelSetChannel (59, 0);
    unit.frontPanelSetParameter (59, 6, def->minimum);
    unit.frontPanelSetChannel (59, 1);
    unit.frontPanelSetParameter (59, 6, def->maximum);
    unit.frontPanelSetChannel (59, 0);
    unit.clearRequestLog();

    device.placed = { 59 };
    ASSERT_TRUE (pollUntil ([&] { return popup->getLine (1, 0).getText().isNotEmpty(); }));
    for (int i = 0; i < AmpInfoPopup::linesPerAmp; ++i)
        EXPECT_EQ (popup->getLine (0, i).getText(), "Amp 1: Not Used") << i;
    EXPECT_EQ (popup->getLine (1, 0).getText(), "Amp 2: (A) " + models[0]);
    EXPECT_EQ (popup->getLine (1, 1).getText(), "");

    // The unit answered the block requests (for the placed amp only; see below).
    int blockRequests = 0;
    for (const auto& e : unit.getRequestLog())
        if (e.opcode == OP_REQUEST_BLOCK)
        {
            ++blockRequests;
            EXPECT_FALSE (e.refused) << e.describe();
        }
    EXPECT_GE (blockRequests, 1);

    // Neither placed: further cycles send no block request at all.
    device.placed = {};
    popup->getLine (1, 0).setText ({}, juce::dontSendNotification);
    ASSERT_TRUE (pollUntil ([&] { return popup->getLine (1, 0).getText() == "Amp 2: Not Used"; }));
    const auto before = unit.countRequests (OP_REQUEST_BLOCK);
    testsupport::pumpUntil ([&] { popup->poll(); return false; }, 300);
    EXPECT_EQ (unit.countRequests (OP_REQUEST_BLOCK), before);
}
} // namespace
