#include "app/EmbeddedLayouts.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"

#include <gtest/gtest.h>

TEST (EmbeddedLayouts, AllThreeDocumentsTravelInTheProgramAndLoadWithoutAlerts)
{
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();

    EXPECT_EQ (loadEmbeddedLayoutDocuments (layouts), 3);
    EXPECT_TRUE (alerts.shown().empty());
    EXPECT_GT (layouts.getLayoutSets().size(), 40);
}
