/*
 * Makes controls while a simulated unit is in a known state and checks that each control reflects
 * that state: the scene being played, or the firmware version. The order is the same in both
 * tests: put the simulator into the state, let the device manager take it in, then call
 * createControl and read the new control. Nothing is expected to change in a control after it is
 * made.
 */
#include "controls/TQ5ControlManager.h"

#include "StateSim.h"
#include "controls/CabNameLabel.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/QvEditorControl.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

TEST (ControlFactorySim, SceneMidiRowsBindTheParameterOfTheSceneBeingPlayed)
{
    statetest::StateSim s;
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    TQ5ControlManager manager ({ nullptr, &s.effects, nullptr, nullptr, &s.manager, nullptr });
    const auto sceneMidi = (juce::uint16) firstBlockOfType (53);
    ASSERT_GT (sceneMidi, 0);

    QvEditorControl e;
    e.type = editorControlTypeOfName ("toggle"); // made even without a skin
    e.hasParameter = true;
    e.parameterId = 64; // MIDIBLOCK_CMD_CHAN_BEGIN
    e.name = "3";

    // The expected id is 64 + 8 * scene + (name - 1). The name "3" adds 2, so scene 2 gives 64 +
    // 16 + 2 = 82 and scene 7 gives 122.
    const struct
    {
        int scene;
        int parameter;
    } cases[] = {
        { 0, 64 + 2 },
        { 2, 64 + 16 + 2 },
        { 7, 64 + 56 + 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scene);
        ASSERT_TRUE (s.manager.queueChangeScene (c.scene));
        ASSERT_TRUE (s.tickUntilIdle());
        s.publishPoll();
        // The change is only queued above, so wait until the manager's own status names the scene.
        // A control made earlier could bind the row of the scene before.
        ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return s.manager.getStatus (st) && st.getCurrentScene() == c.scene; }));
        std::unique_ptr<juce::Component> made (dynamic_cast<juce::Component*> (manager.createControl (sceneMidi, &e, nullptr, false).release()));
        auto* binding = dynamic_cast<VYXEffectParam*> (made.get());
        ASSERT_NE (binding, nullptr);
        EXPECT_EQ (binding->getParameterId(), c.parameter);
    }
}

TEST (ControlFactorySim, CabNamesAreColouredByKindOnlyOnFirmwareThatReportsKinds)
{
    SkinManager skin;
    const juce::String document (R"(<SKIN skinEngineVersion="2.0" skin="test.zip"><GenericControls>
        <Widget name="labelCabName" bounds="0,0,180,24"/></GenericControls></SKIN>)");
    const juce::MemoryBlock bytes (document.toRawUTF8(), document.getNumBytesAsUTF8());
    ASSERT_TRUE (skin.loadFromXmlData (bytes, 2.0).wasOk());

    // The first case has a version well above 3.3 but no connection, so the version alone must not
    // turn the colours on. 4.0 has a lower minor number than 3.3, which catches a comparison of
    // the minor number by itself.
    const struct
    {
        const char* what;
        bool connected;
        int major, minor;
        bool beta;
        bool byKind;
    } cases[] = {
        { "no unit yet", false, 12, 0, false, false },
        { "3.3 reports kinds", true, 3, 3, false, true },
        { "3.2 does not", true, 3, 2, false, false },
        { "a 3.2 beta does not either", true, 3, 2, true, false },
        { "4.0 reports kinds", true, 4, 0, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        statetest::StateSim s;
        // Set before connecting, so the unit already has this version when the manager meets it.
        s.unit.setFirmware (c.major, c.minor, c.beta);
        if (c.connected)
        {
            ASSERT_TRUE (s.connect());
        }
        TQ5ControlManager manager ({ &skin, &s.effects, nullptr, nullptr, &s.manager, nullptr });
        manager.loadGenericControls (&skin);

        QvEditorControl e;
        e.type = editorControlTypeOfName ("labelCabName");
        e.name = "Cab 1";
        const auto cab = (juce::uint16) firstBlockOfType (11);
        std::unique_ptr<juce::Component> made (dynamic_cast<juce::Component*> (manager.createControl (cab, &e, nullptr, false).release()));
        auto* label = dynamic_cast<CabNameLabel*> (made.get());
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getColourByKind(), c.byKind);
    }
}
