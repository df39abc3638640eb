// The memory manager's plain buttons and the export of Plenix cabinets,
// against the device manager double (no unit is needed for either).
#include "ManageDialogRig.h"

#include "device/link/messages/CabDumpImage.h"
#include "platform/FileChooserService.h"
#include "support/MessageLoop.h"
#include "support/PickerDriving.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
/** The double whose Plenix bank goes away once the tab is filled. */
struct LosesPlenixBank : FullManager
{
    using FullManager::FullManager;
    void listWritableCabinetBanks (bool withUser, bool withPlenix, bool s, juce::Array<int>& list) const override
    {
        FullManager::listWritableCabinetBanks (withUser, withPlenix && hasBank, s, list);
    }
    bool hasBank = true;
};

/** Has the Plenix tab's slot hold the block and the export of it pending. */
void pendExport (TolmManageDialog& d, int slot, const juce::MemoryBlock& block)
{
    auto& tab = d.getTabState (plenixCabsTab);
    ASSERT_TRUE (tab.slots.setData (slot, block, false));
    tab.pending.reset();
    tab.pending.active = true;
    tab.pending.kind = PendingSlotOperationKind::Export;
    tab.pending.sources.add (slot);
}
} // namespace

TEST (TolmManageCommit, RefreshTellsTheListenerTheTabsKindAndDisablesTheControls)
{
    testsupport::PickerSkin own;
    ASSERT_TRUE (own.loaded);
    const struct
    {
        int tab;
        int kind;
    } cases[] = { { presetsTab, 0 }, { userCabsTab, 1 }, { plenixCabsTab, 2 }, { namModelsTab, 4 } };
    for (const auto& c : cases)
    {
        ManagerRig rig ({});
        auto s = rig.servicesWith (own.skin);
        TQ5TolmManageDialog d (s);
        auto* refresh = dynamic_cast<juce::Button*> (d.findWidget ("btnRefresh"));
        ASSERT_NE (refresh, nullptr);
        d.openTab (&rig.listener, c.tab);
        d.buttonClicked (refresh);
        EXPECT_EQ (rig.listener.saved, std::vector<int> { c.kind }) << c.tab;
        EXPECT_FALSE (d.getDeviceList()->isEnabled()) << c.tab;
    }

    // Without a listener nothing is asked and the controls stay.
    ManagerRig rig ({});
    TolmManageDialog::Services s;
    s.deviceManager = &rig.manager;
    s.skin = &own.skin;
    TQ5TolmManageDialog d (s);
    d.openTab (nullptr, presetsTab);
    d.buttonClicked (dynamic_cast<juce::Button*> (d.findWidget ("btnRefresh")));
    EXPECT_TRUE (d.getDeviceList()->isEnabled());
}

TEST (TolmManageCommit, APlenixCabIsExportedBankedOrNotAtAll)
{
    const auto folder = testsupport::uniqueChildFolder (testsupport::outputFolder(), "plenix-export");
    ASSERT_TRUE (folder.createDirectory());
    platform::ScriptedFileChooserService chooser;
    juce::MemoryBlock block (4096, true);
    ASSERT_TRUE (writeBlockName (block, "Plenix Room"));
    static_cast<juce::uint8*> (block.getData())[31] = cabTagFullResolution;

    {
        // The double names the Plenix bank (5): the block goes out framed for it.
        ManagerRig rig (fixtureSkin (0, true, true));
        rig.dialog->openTab (&rig.listener, plenixCabsTab);
        pendExport (*rig.dialog, 3, block);
        chooser.queueResult ({ folder.getChildFile ("banked") });
        rig.dialog->finishExport();
        juce::MemoryBlock written, words;
        ASSERT_TRUE (folder.getChildFile ("banked.syx").loadFileAsData (written));
        ASSERT_TRUE (decodeBulkDump (written, words));
        EXPECT_EQ (words, block);
        EXPECT_TRUE (rig.alerts.shown().empty());
    }
    {
        // No Plenix bank: a bare block is no SysEx file, so nothing is written.
        ManagerRig rig (fixtureSkin (0, true, true));
        LosesPlenixBank dm (rig.effects);
        TolmManageDialog::Services s;
        s.deviceManager = &dm;
        s.skin = &rig.skin;
        s.settings = &rig.settings;
        TQ5TolmManageDialog d (s);
        d.openTab (&rig.listener, plenixCabsTab);
        dm.hasBank = false;
        pendExport (d, 3, block);
        chooser.queueResult ({ folder.getChildFile ("bare") });
        d.finishExport();
        EXPECT_FALSE (folder.getChildFile ("bare.syx").exists());
        EXPECT_FALSE (folder.getChildFile ("bare").exists());
        const auto shown = rig.alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        EXPECT_TRUE (shown[0].message.contains ("reports no Plenix(tm) cab bank")) << shown[0].message;
        EXPECT_FALSE (d.getTabState (plenixCabsTab).pending.active);
    }
    folder.deleteRecursively();
}
