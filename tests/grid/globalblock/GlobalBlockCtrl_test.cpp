// The global-block link control: its menu, the pending action it stores and
// announces, the labels it shows, and the arguments of command 114 for each
// action. Headless: the menu is built and its result handed back directly.
#include "grid/globalblock/GlobalBlockCtrl.h"

#include "support/MessageLoop.h"
#include "view/GridViewFixture.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

namespace
{
// Pins down the link control by playing the user's part: the menu is built as a tree, flattened
// into a list of paths, and a chosen item id is handed back to the control. The fixture keeps one
// control with a title and a value label and a listener that counts announcements. An action is
// stored at once, so tests read it straight after the call, while the announcement arrives through
// the message loop and is counted after pumping. The last test builds a second control from the
// embedded skin instead of hand-made labels.
struct MenuItem
{
    juce::String path;   // "Sub menu/Text"
    int id;
    bool enabled;
};

// Walks the menu depth first and carries the parent's text down as a prefix, so the first item
// under "Link" becomes "Link/1". A sub menu's own entry ends in ">" and separators end in "-";
// both get id 0 because neither can be chosen.
std::vector<MenuItem> flatten (const juce::PopupMenu& menu, const juce::String& prefix = {})
{
    std::vector<MenuItem> out;
    // The iterator stays on one level by default, so sub menus are entered by the recursive call
    // below and no item appears twice.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.push_back ({ prefix + "-", 0, false });
        else if (item.subMenu != nullptr)
        {
            out.push_back ({ prefix + item.text + ">", 0, item.isEnabled });
            for (auto& sub : flatten (*item.subMenu, prefix + item.text + "/"))
                out.push_back (sub);
        }
        else
            out.push_back ({ prefix + item.text, item.itemID, item.isEnabled });
    }
    return out;
}

// Returns the first match, or null when the path is absent. The pointer refers into the vector
// passed in and dies with it.
const MenuItem* find (const std::vector<MenuItem>& items, const juce::String& path)
{
    for (auto& i : items)
        if (i.path == path)
            return &i;
    return nullptr;
}

struct Listener : juce::ChangeListener
{
    int calls = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
};

struct GlobalBlockCtrlTest : ::testing::Test
{
    GlobalBlockCtrl control;
    Listener listener;

    void SetUp() override
    {
        LabelProperties p;
        p.valid = true;
        p.width = 100;
        p.height = 20;
        control.setTitleLabel (p);
        // The same properties serve both labels; only the top edge moves, stacking the value label
        // under the title in the 100 x 40 control.
        p.y = 20;
        control.setValueLabel (p);
        control.setBounds (0, 0, 100, 40);
        control.addChangeListener (&listener);
    }

    std::pair<int, int> pending() const
    {
        // Starts at -1, which no test expects, so an action that was never written would show up.
        // The index is widened to int so that the pair compares with plain numbers.
        int action = -1;
        juce::uint8 index = 0;
        control.getPendingAction (action, index);
        return { action, (int) index };
    }
};

TEST_F (GlobalBlockCtrlTest, MenuOffersLinkBothLoadAndUnlinkWithTheirIds)
{
    // Link number 5 makes "Unlink" available and ends up in its id.
    control.updateLabel (5);
    const auto items = flatten (control.buildLinkMenu());

    std::vector<juce::String> top;
    for (auto& i : items)
        if (! i.path.containsChar ('/'))
            top.push_back (i.path);
    EXPECT_EQ (top, (std::vector<juce::String> { "Link>", "-", "Link-to and Load-from>", "-", "Load>", "-", "Unlink" }));

    struct Case { const char* sub; int action; };
    for (auto c : { Case { "Link", 1 }, Case { "Link-to and Load-from", 3 }, Case { "Load", 2 } })
        for (int i = 0; i < 8; ++i)
        {
            const auto* item = find (items, juce::String (c.sub) + "/" + juce::String (i + 1));
            ASSERT_NE (item, nullptr) << c.sub << i;
            // The low 16 bits hold the action and the bits above them the zero-based index, while
            // the text counts from 1: "Load/3" has index 2 and id 131072 + 2 = 131074.
            EXPECT_EQ (item->id, (i << 16) + c.action);
            EXPECT_TRUE (item->enabled);
        }
    ASSERT_NE (find (items, "Unlink"), nullptr);
    // Unlink carries the current link number as it was given to updateLabel, without subtracting
    // one.
    EXPECT_EQ (find (items, "Unlink")->id, (5 << 16) + 4);
    EXPECT_TRUE (find (items, "Unlink")->enabled);
}

TEST_F (GlobalBlockCtrlTest, EnableFlagsGateOnlyTheLoadingItemsAndUnlinkNeedsALink)
{
    for (int i = 0; i < 8; ++i)
        control.setGlobalBlockEnabled (i, false);
    const auto items = flatten (control.buildLinkMenu());
    for (int i = 1; i <= 8; ++i)
    {
        EXPECT_TRUE (find (items, "Link/" + juce::String (i))->enabled);
        EXPECT_FALSE (find (items, "Load/" + juce::String (i))->enabled);
        EXPECT_FALSE (find (items, "Link-to and Load-from/" + juce::String (i))->enabled);
    }
    // Until updateLabel has been called the value label is empty; a link number of 0 is what
    // produces the "(Unlinked)" text.
    EXPECT_EQ (control.getValueLabel()->getText(), "");
    control.updateLabel (0);
    EXPECT_EQ (control.getValueLabel()->getText(), "(Unlinked)");
    // The flattened list is a temporary that lives to the end of this statement, just long enough
    // for the found pointer to be read.
    EXPECT_FALSE (find (flatten (control.buildLinkMenu()), "Unlink")->enabled);
}

TEST_F (GlobalBlockCtrlTest, AChoiceIsStoredAndAnnouncedOnceADismissalStoresNothing)
{
    struct Case { int result; int action, index; };
    control.updateLabel (5);
    const Case cases[] = {
        { (2 << 16) + 2, 2, 2 },   // the third "Load" item
        { (5 << 16) + 4, 4, 5 },   // "Unlink" while linked to G5
        { (0 << 16) + 1, 1, 0 },   // "Link" to G1
        { (7 << 16) + 3, 3, 7 },   // link to and load from G8
    };
    for (const auto& c : cases)
    {
        // Reset per case so that one choice must give exactly one announcement.
        listener.calls = 0;
        control.handleMenuResult (c.result);
        EXPECT_EQ (pending(), std::make_pair (c.action, c.index));
        testsupport::pumpFor (20);
        EXPECT_EQ (listener.calls, 1);
    }

    listener.calls = 0;
    // JUCE reports a menu closed without a choice as result 0, so 0 can never be a real item's id;
    // actions start at 1 for that reason to hold even at index 0.
    control.handleMenuResult (0);
    testsupport::pumpFor (20);
    EXPECT_EQ (listener.calls, 0);
    EXPECT_EQ (pending(), std::make_pair (3, 7));   // reading does not clear, dismissing does not touch it
}

TEST_F (GlobalBlockCtrlTest, EachActionGivesTheArgumentsOfCommand114)
{
    struct Case { int action, index; bool send; int parameter, value; };
    // For actions 1 to 3 the parameter is index + 1 and the value is action - 1: action 2 with
    // index 2 gives 3 and 1. Unlink ignores its index and gives 0 and 0. Actions 5 and 0 send
    // nothing.
    const Case cases[] = {
        { 1, 0, true, 1, 0 }, { 2, 2, true, 3, 1 }, { 3, 7, true, 8, 2 },
        { 4, 5, true, 0, 0 }, { 5, 0, false, 0, 0 }, { 0, 0, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto r = GlobalBlockCtrl::linkRequestFor (c.action, c.index);
        EXPECT_EQ (r.send, c.send) << c.action;
        EXPECT_EQ (r.parameter, c.parameter) << c.action;
        EXPECT_EQ (r.value, c.value) << c.action;
    }
}

TEST_F (GlobalBlockCtrlTest, LabelShowsTheLinkSelectedOnlyWhileLinked)
{
    control.setBlockId (62);
    control.updateLabel (3);
    EXPECT_EQ (control.getValueLabel()->getText(), "Linked to: G3");
    EXPECT_TRUE (control.getValueLabel()->isSelected());
    control.updateLabel (0);
    EXPECT_EQ (control.getValueLabel()->getText(), "(Unlinked)");
    EXPECT_FALSE (control.getValueLabel()->isSelected());
    control.setBlockId (0);
    EXPECT_EQ (control.getValueLabel()->getText(), "");
    // Takes a zero-based index, unlike updateLabel, whose 3 is shown as G3. Index 7 is the last of
    // the eight; beyond it the text is empty.
    EXPECT_EQ (GlobalBlockCtrl::formatGlobalNumber (7), "8");
    EXPECT_EQ (GlobalBlockCtrl::formatGlobalNumber (8), "");
}

TEST_F (GlobalBlockCtrlTest, FocusByClickOrTabActivatesFocusByProgramDoesNot)
{
    control.focusGained (juce::Component::focusChangedDirectly);
    testsupport::pumpFor (20);
    EXPECT_EQ (listener.calls, 0);
    EXPECT_EQ (pending().first, 0);

    for (auto cause : { juce::Component::focusChangedByTabKey, juce::Component::focusChangedByMouseClick })
    {
        // A different action is stored first, so the 5 and 0 expected below must come from the
        // focus change. Pumping before the counter is reset keeps an earlier announcement out of
        // the count.
        control.setPendingAction (1, 4);
        testsupport::pumpFor (20);
        listener.calls = 0;
        control.focusGained (cause);
        EXPECT_EQ (pending(), std::make_pair (5, 0));
        testsupport::pumpFor (20);
        EXPECT_EQ (listener.calls, 1);
    }
}

TEST_F (GlobalBlockCtrlTest, KeysOtherThanReturnAndKeysWhileHiddenArePassedOn)
{
    // Not on screen: even Return is passed on and no menu opens.
    EXPECT_FALSE (control.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (control.keyPressed (juce::KeyPress ('a')));
}

TEST (GlobalBlockCtrlSkin, TheEditorSkinDefinesTheControl)
{
    auto& shared = gridview::embeddedSkin();
    ASSERT_TRUE (shared.loaded);
    auto& skin = shared.skin;
    auto* section = skin.getSkinXml()->getChildByName ("EffectEditorSkin");
    ASSERT_NE (section, nullptr);
    const juce::XmlElement* element = nullptr;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        if (w->getStringAttribute ("name") == "dropdownGlobalBlock")
            element = w;
    ASSERT_NE (element, nullptr);

    GlobalBlockCtrlSettings settings;
    GlobalBlockCtrl::readSkinSettings (&skin, element, settings);
    std::unique_ptr<GlobalBlockCtrl> control (GlobalBlockCtrl::create (settings));
    EXPECT_FALSE (control->getBounds().isEmpty());
    ASSERT_NE (control->getTitleLabel(), nullptr);
    ASSERT_NE (control->getValueLabel(), nullptr);
    EXPECT_EQ (control->getTitleLabel()->getText(), "GLOBAL BLOCK");
    // The label's bounds are relative to the control, so the control's own position is taken out
    // before comparing.
    EXPECT_TRUE (control->getBounds().withZeroOrigin().contains (control->getValueLabel()->getBounds()));
    EXPECT_TRUE (control->getWantsKeyboardFocus());
}
} // namespace
