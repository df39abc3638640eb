// The audition of a browser item, alone: what is dropped at once and what
// waits for the next step, over the device manager double.
#include "ManageDialogFixture.h"

#include "manager/dialog/TolmManageAudition.h"
#include "support/CabBlock.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
/** The double with the scratchpads of bank 2 writable. */
struct ScratchpadManager : FullManager
{
    using FullManager::FullManager;
    void listWritableCabinetBanks (bool withUser, bool withPlenix, bool withScratchpad, juce::Array<int>& list) const override
    {
        FullManager::listWritableCabinetBanks (withUser, withPlenix, withScratchpad, list);
        if (withScratchpad)
            list.add (2);
    }
};

struct AuditionRig
{
    TolmManageAudition::Step step (int tab)
    {
        TolmManageAudition::Step s;
        s.deviceManager = &manager;
        s.tab = tab;
        s.findItem = [this] (int id) -> const BROWSER_DATA* { return id == item.id ? &item : nullptr; };
        s.convertCab = [this] (const BROWSER_DATA&, juce::MemoryBlock& out)
        {
            ++conversions;
            out = converted;
            return converted.getSize() > 0;
        };
        return s;
    }

    TQ5EffectManager effects;
    ScratchpadManager manager { effects };
    BROWSER_DATA item;
    juce::MemoryBlock converted;
    int conversions = 0;
};
} // namespace

TEST (TolmManageAudition, WhatCanNeverBePlayedIsDroppedAtOnce)
{
    struct Case
    {
        const char* what;
        int tab;
        int itemId;        // the id asked for; the rig's item is id 7
        bool withBytes;
        bool converts;
        bool withManager;
    };
    const Case cases[] = {
        { "an item the browser no longer holds", presetsTab, 8, true, true, true },
        { "a preset without bytes", presetsTab, 7, false, true, true },
        { "a cab that does not convert", userCabsTab, 7, true, false, true },
        { "a NAM model on a unit without direct downloads", namModelsTab, 7, true, true, true },
        { "anything without a device manager", userCabsTab, 7, true, true, false },
    };
    for (const auto& c : cases)
    {
        AuditionRig rig;
        rig.item.id = 7;
        if (c.withBytes)
            rig.item.data.append ("\xF0\x00\xF7", 3);
        if (c.converts)
            rig.converted.append ("\x01\x02", 2);
        TolmManageAudition audition;
        audition.select (c.itemId);
        ASSERT_TRUE (audition.get().pending) << c.what;
        auto step = rig.step (c.tab);
        if (! c.withManager)
            step.deviceManager = nullptr;
        audition.step (step);
        EXPECT_FALSE (audition.get().pending) << c.what;
        EXPECT_TRUE (audition.get().data.isEmpty()) << c.what;
    }
}

TEST (TolmManageAudition, ACabIsConvertedOnceAcrossRetries)
{
    AuditionRig rig;
    rig.item.id = 7;
    rig.item.data.append ("RIFF", 4);
    rig.converted = testsupport::cabBlock ("Audition");
    TolmManageAudition audition;
    audition.select (7);
    audition.step (rig.step (userCabsTab));
    ASSERT_FALSE (audition.get().pending) << "the first import is queued";
    ASSERT_EQ (rig.conversions, 1);

    // The device manager turns a second import down while the first is
    // queued: the audition waits with its conversion and does not convert again.
    audition.select (7);
    audition.step (rig.step (userCabsTab));
    audition.step (rig.step (userCabsTab));
    EXPECT_TRUE (audition.get().pending);
    EXPECT_TRUE (audition.get().converted);
    EXPECT_EQ (rig.conversions, 2);
    // A new selection starts over.
    audition.select (7);
    EXPECT_FALSE (audition.get().converted);
    EXPECT_TRUE (audition.get().data.isEmpty());
}
