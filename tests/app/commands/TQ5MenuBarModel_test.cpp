/*
 * Drives two menu bar models directly, without a window, and compares the menus they build with
 * expected texts. A harness wires a command target, its manager and the callbacks from which a bar
 * takes its data; the action callbacks append to a log, so a test can see which one a chosen item
 * reached. Menus are fetched again after a change of state, since a bar builds them when they are
 * opened. The second model has one menu, whose content depends on the memory kind set beforehand.
 */
#include "app/TQ5MenuBarModel.h"
#include "app/commands/CommandFixtures.h"
#include "app/commands/MenuTestText.h"
#include "widgets/RecentPresetMenu.h"

#include <gtest/gtest.h>

namespace
{
using namespace commandtests;

struct BarHarness
{
    BarHarness()
    {
        TrevCommandTarget::Services services;
        services.deviceManager = &device.manager;
        services.commandManager = &commands;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setContent (&context);
        commands.registerAllCommandsForTarget (target.get());
        commands.setFirstCommandTarget (target.get());

        sources.commandManager = &commands;
        sources.filter = target->availability();
        sources.recentPresetsMenu = [this] (juce::PopupMenu& menu)
        {
            // The source points at the local name array, so the menu must be built before this
            // callback returns. Returning false for an empty list keeps the submenu out of the
            // Preset menu.
            MostRecentPresetList::MenuSource source;
            source.presetCount = 512;
            const juce::StringArray names { "Zero", "One" };
            source.presetNames = &names;
            return recent.size() > 0 && buildRecentPresetMenu (menu, recent, source) > 0;
        };
        sources.changePreset = [this] (int preset) { log.add ("change " + juce::String (preset)); };
        sources.clearRecentPresets = [this] { log.add ("clear"); };
        sources.invoke = [this] (int packed) { log.add ("invoke " + juce::String::toHexString (packed)); };
    }

    // Runs before any member is destroyed, so the manager lets go of the target while both still
    // exist.
    ~BarHarness() { commands.setFirstCommandTarget (nullptr); }

    PolledDevice device;
    juce::ApplicationCommandManager commands;
    FakeContext context;
    std::unique_ptr<TrevCommandTarget> target;
    MostRecentPresetList recent;
    TQ5MenuBarModel::Sources sources;
    juce::StringArray log;
};

TEST (TQ5MenuBarModel, FiveMenusFromTheirTablesRebuiltOnEachOpening)
{
    BarHarness h;
    int insertBuilds = 0;
    h.sources.insertBlockMenu = [&insertBuilds]
    {
        ++insertBuilds;
        auto menu = std::make_unique<juce::PopupMenu>();
        menu->addItem ((58 << 16) | 2000, "Amp");
        return menu;
    };
    TQ5MenuBarModel bar (h.target.get(), &h.device.manager, h.sources);

    EXPECT_EQ (bar.getMenuBarNames(), (juce::StringArray { "Preset", "Block", "Tools", "Settings", "Help" }));

    // An empty recent-preset list adds nothing to the Preset menu.
    const auto preset = describeMenu (bar.getMenuForIndex (0, "Preset"), false);
    EXPECT_TRUE (preset.startsWith ("Revert Preset Clear Preset -- Save Preset Save a Copy...")) << preset;
    EXPECT_FALSE (preset.contains ("Recent Presets"));

    // 5 is added last and therefore leads the submenu.
    h.recent.add (12);
    h.recent.add (5);
    const auto withRecent = bar.getMenuForIndex (0, "Preset");
    const auto* recent = findSubMenu (withRecent, "Recent Presets");
    ASSERT_NE (recent, nullptr);
    EXPECT_TRUE (describeMenu (*recent).startsWith (juce::String (MostRecentPresetList::itemIdForPreset (5)) + ":"))
        << describeMenu (*recent);

    const auto block = bar.getMenuForIndex (1, "Block");
    EXPECT_NE (findSubMenu (block, "Insert"), nullptr);
    EXPECT_EQ (findSubMenu (block, "Library"), nullptr) << "no library menu supplied";
    bar.getMenuForIndex (1, "Block");
    // Two openings of Block give two builds, so the submenu is not cached, and opening Preset
    // built none.
    EXPECT_EQ (insertBuilds, 2);

    EXPECT_EQ (describeMenu (bar.getMenuForIndex (3, "Settings"), false),
               "Preferences... Pause Communications -- Refresh After New Firmware -- View[Full Screen Normal Size]");
    // Index 5 lies past the last menu, 4; index 2 is valid but comes with an empty name. Both give
    // an empty menu.
    EXPECT_EQ (bar.getMenuForIndex (5, "More").getNumItems(), 0);
    EXPECT_EQ (bar.getMenuForIndex (2, "").getNumItems(), 0);
}

TEST (TQ5MenuBarModel, PlainItemsComeBackToTheBar)
{
    BarHarness h;
    TQ5MenuBarModel bar (h.target.get(), &h.device.manager, h.sources);

    bar.menuItemSelected (MostRecentPresetList::itemIdForPreset (300), 0);
    bar.menuItemSelected (MostRecentPresetList::clearItemId, 0);
    // The argument sits in the upper 16 bits and the command in the lower: 58 is 0x3a and 2000 is
    // 0x7d0, logged as 3a07d0. The second parameter is the top-level menu the item was chosen
    // from.
    bar.menuItemSelected ((58 << 16) | 2000, 1);
    bar.menuItemSelected ((7 << 16) | 2002, 1);
    bar.menuItemSelected ((7 << 16) | 2002, 0);   // not the Block menu
    bar.menuItemSelected (2545, 2);
    EXPECT_EQ (h.log, (juce::StringArray { "change 300", "clear", "invoke 3a07d0", "invoke 707d2" }));
}
} // namespace

#include "app/commands/QMMenuBarModel.h"

namespace
{
TEST (QMMenuBarModel, OneBrowserMenuFromTheTableOfTheMemoryKind)
{
    commandtests::PolledDevice device;
    juce::ApplicationCommandManager commands;
    TrevCommandTarget::Services services;
    services.commandManager = &commands;
    TrevCommandTarget target (services);
    commands.registerAllCommandsForTarget (&target);
    commands.setFirstCommandTarget (&target);

    QMMenuBarModel bar (&commands);
    // The escaped bytes are UTF-8, so they go through fromUTF8; juce::String's plain char
    // constructor expects ASCII.
    EXPECT_EQ (bar.getMenuBarNames(), juce::StringArray (juce::String::fromUTF8 ("Browser \xc3\x96")));

    struct Case
    {
        int kind;
        bool cabinets;
    };
    for (const auto& c : { Case { 0, false }, Case { 1, true }, Case { 2, true }, Case { 3, false } })
    {
        // One bar serves all the cases, so a new kind has to show in the next menu fetched. For
        // kinds 1 and 2 "Bank" must not be found although "Cab Bank" is there, so the lookup has
        // to compare whole names.
        bar.setMemoryKind (c.kind);
        const auto menu = bar.getMenuForIndex (0, "Browser");
        EXPECT_EQ (commandtests::findSubMenu (menu, "Cab Bank") != nullptr, c.cabinets) << c.kind;
        EXPECT_EQ (commandtests::findSubMenu (menu, "Bank") != nullptr, ! c.cabinets) << c.kind;
    }
    EXPECT_EQ (bar.getMenuForIndex (1, "Browser").getNumItems(), 0);
    commands.setFirstCommandTarget (nullptr);
}
} // namespace
