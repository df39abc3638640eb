// The window's panels are made at start-up, before any unit is identified,
// and live on while units come and go.
#include "ThreadSim.h"

#include "device/state/panels/QvComponentComm.h"

#include <gtest/gtest.h>

using statetest::ThreadSim;

TEST (PanelModel, APanelMadeBeforeTheUnitIsIdentifiedAddressesTheConnectedUnit)
{
    ThreadSim sim;
    sim.readDefinitions = false;
    QvComponentComm panel (QvComponentComm::Services { &sim.midi, &sim.effects, nullptr, &sim.manager });
    ASSERT_TRUE (sim.connect());

    juce::MidiMessage m;
    ASSERT_TRUE (panel.getCodec().buildGetParameterValue (m, 2, 32));
    ASSERT_GT (m.getRawDataSize(), 5);
    EXPECT_EQ (m.getRawData()[4], 0x11) << "the model byte";
    EXPECT_EQ (panel.getModelByte(), 0x11);
}
