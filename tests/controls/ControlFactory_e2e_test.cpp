#include "controls/TQ5ControlManager.h"

#include "StateSim.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/QvEditorControl.h"
#include "model/vocabulary/BlockVocabulary.h"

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
        ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return s.manager.getStatus (st) && st.getCurrentScene() == c.scene; }));
        std::unique_ptr<juce::Component> made (dynamic_cast<juce::Component*> (manager.createControl (sceneMidi, &e, nullptr, false)));
        auto* binding = dynamic_cast<VYXEffectParam*> (made.get());
        ASSERT_NE (binding, nullptr);
        EXPECT_EQ (binding->getParameterId(), c.parameter);
    }
}
