#pragma once

#include "grid/unit/GridUnitContent.h"
#include "view/GridViewFixture.h"

#include <set>
#include <vector>

namespace gridunit
{
constexpr juce::uint16 amp = 46, drive = 47, delay = 58, reverb = 62;

/** The command target's side: records what the grid performs. */
struct CommandLog : juce::ApplicationCommandTarget
{
    struct Call
    {
        int commandId;
        InvocationInfo::InvocationMethod method;
    };
    std::vector<Call> calls;
    bool result = true;

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo& info) override
    {
        calls.push_back ({ info.commandID, info.invocationMethod });
        return result;
    }
};

/** The effect editor's side: every block the grid published. */
struct EditorLog : GridUnitContent::Listener
{
    std::vector<int> blocks;
    void selectBlock (BlockId id, bool requestValues) override
    {
        EXPECT_TRUE (requestValues);
        blocks.push_back (id);
    }
};

struct OwnerWindow : GridUnitContent::Owner, juce::ChangeBroadcaster
{
    bool dialog = false;
    int event = 0;
    bool isDialogVisible() const override { return dialog; }
    int getBroadcastEvent() const override { return event; }
};

inline GridUnitContent::Services servicesFor (TrevDeviceManager& manager, CommandLog& target, OwnerWindow& owner)
{
    auto& skin = gridview::embeddedSkin();
    GridUnitContent::Services s;
    s.deviceManager = &manager;
    s.skin = &skin.skin;
    s.imageDepot = &skin.depot;
    s.commandTarget = &target;
    s.owner = &owner;
    return s;
}

/** The cells whose jacks of that kind are visible. */
inline std::set<std::pair<int, int>> visibleJacks (const GridUnitContent& grid, bool input)
{
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < grid::rows; ++r)
        for (int c = 0; c < grid::columns; ++c)
            if (auto* j = grid.getJack (r, c, input); j != nullptr && j->isVisible())
                out.insert ({ r, c });
    return out;
}

inline std::pair<int, int> selectedCell (const GridUnitContent& grid)
{
    int r = -1, c = -1;
    grid.findSelectedCell (r, c);
    return { r, c };
}

/** Runs the message loop so asynchronous clicks arrive. */
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
}

/** A click on a tile or jack as the mouse gives it (toggles on mouse-down). */
inline void click (juce::Button& b)
{
    b.triggerClick();
    settle();
}
} // namespace gridunit
