// A panel's request/reply mix-in end to end: the simulated unit on a pty, the
// transport on its path through the serial carrier, the panel serviced at the
// main window's pace, and assertions on the panel and the unit's log.
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
struct CountingPanel : QvComponentComm
{
    using QvComponentComm::QvComponentComm;
    void onParameterValue (const ParamValue& v) override { values.push_back (v); }
    std::vector<ParamValue> values;
};

struct PanelE2E : ::testing::Test
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    CommSettings settings;
    std::unique_ptr<CountingPanel> panel;
    juce::String path;
    int amp = firstBlockOfType (EFFECT_TYPE_AMP);
    int knob = -1;

    void SetUp() override
    {
        for (const auto& d : sim::SimParameterDefinitions::get().ofType (EFFECT_TYPE_AMP))
            if (d.kind == sim::SimParameterDefinition::kindContinuous)
            {
                knob = d.id;
                break;
            }
        ASSERT_GE (knob, 0);
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        settings.busyCounter = &busy;
        panel = std::make_unique<CountingPanel> (QvComponentComm::Services { &midi, nullptr, &settings, nullptr });
        panel->setModelByte (17);
    }

    void TearDown() override
    {
        panel.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Services the panel every 5 ms of real time until done or maxMs. */
    bool serviceUntil (const std::function<bool()>& done, int maxMs = 10000)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
        {
            if (done())
                return true;
            if (panel != nullptr)
                panel->serviceRequests();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        return done();
    }

    ParamChange knobAt (float v) const { return { (juce::uint16) amp, (juce::uint16) knob, (juce::int32) TREV_SET_PARAM_NORMALISED, v }; }
};

TEST_F (PanelE2E, DraggedKnobSendsItsFirstAndLastValue)
{
    for (float v : { 0.2f, 0.4f, 0.6f, 0.8f })
        panel->setParameter (knobAt (v), true, nullptr);
    EXPECT_EQ (busy.getCount(), 1);
    ASSERT_TRUE (serviceUntil ([this] { return panel->getPendingRequests().isEmpty(); }));

    std::vector<float> sent;
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == TREV_SET_PARAM_NORMALISED)
            sent.push_back (e.valueAsFloat());
    EXPECT_EQ (sent, (std::vector<float> { 0.2f, 0.8f }));
    EXPECT_EQ (busy.getCount(), 0);
    ASSERT_EQ (panel->values.size(), 2u);
    EXPECT_NEAR (unit.getParameter (amp, knob), sim::SimParameterDefinitions::get().find (amp, knob)->fromNormalised (0.8f), 1e-3);
}

TEST_F (PanelE2E, DestroyingWhileTheTransportHoldsARequestReturnsPromptly)
{
    unit.setReplyDelay (2000);
    const std::weak_ptr<SysExTransaction> inFlight = panel->requestParameterValue ((juce::uint16) amp, (juce::uint16) knob);
    const std::weak_ptr<SysExTransaction> queued = panel->requestParameterFloat ((juce::uint16) amp, (juce::uint16) knob);
    ASSERT_TRUE (unit.waitForRequests (1, testsupport::waitBudgetMs()));

    // Waiting for the answer would take about two seconds; the panel leaves
    // the request to the transport.
    const auto start = std::chrono::steady_clock::now();
    panel.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT (elapsed, std::chrono::milliseconds (1000));
    EXPECT_FALSE (inFlight.expired()) << "the transport still reads it";

    // The late answer is stored on the request nobody waits for any more;
    // once the transport has let go, it is freed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (testsupport::waitBudgetMs());
    while (! (inFlight.expired() && queued.expired()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_TRUE (inFlight.expired() && queued.expired());
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_PARAM_FLOAT), 0);   // the queued one was cancelled
}
} // namespace
