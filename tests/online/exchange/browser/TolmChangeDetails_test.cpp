/*
 * Tests the details pane alone, without a browser or server. A listener notes the event code
 * behind each change message, and the tests click the pane's buttons by widget name or call it
 * directly, then compare the noted codes and the shown texts. Clicks and change messages arrive
 * through the message queue, so each check waits for its effect, or drains the queue where nothing
 * should happen.
 */
#include "online/exchange/browser/TolmChangeDetailsComponent.h"

#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "support/MessageLoop.h"
#include "widgets/VYXEffectParam.h"

#include <gtest/gtest.h>

namespace
{
// A change message names only its sender, so the code is read from the pane at the time of
// delivery. The static_cast holds because this listener is added to nothing but the pane.
struct NotedEvents : juce::ChangeListener
{
    std::vector<int> events;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        events.push_back (static_cast<TolmChangeDetailsComponent*> (source)->getLastEvent());
    }
};

// The inner post is made only when the outer one runs, so it lands behind whatever the messages
// before it have posted. That covers a click whose handler posts a change message.
bool drain()
{
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { juce::MessageManager::callAsync ([done] { *done = true; }); });
    return testsupport::pumpUntil ([done] { return *done; });
}

class Details : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto loaded = readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                                      "__components.xml", 2.0);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        pane = std::make_unique<TolmChangeDetailsComponent> (&skin);
        pane->addChangeListener (&noted);
    }

    juce::Button* button (const char* name) const { return dynamic_cast<juce::Button*> (pane->findWidget (name)); }
    // Reads the text wherever the widget type keeps it: a label or an editor in its text, an
    // effect param in its component name. A missing widget or another type gives an empty string.
    juce::String text (const char* name) const
    {
        auto* w = pane->findWidget (name);
        if (auto* label = dynamic_cast<juce::Label*> (w))
            return label->getText();
        if (auto* editor = dynamic_cast<juce::TextEditor*> (w))
            return editor->getText();
        return dynamic_cast<VYXEffectParam*> (w) != nullptr ? dynamic_cast<VYXEffectParam*> (w)->getName() : juce::String();
    }

    // Declared before the pane, which is built on a pointer to it, and so destroyed after it.
    SkinManager skin;
    std::unique_ptr<TolmChangeDetailsComponent> pane;
    NotedEvents noted;
};

TEST_F (Details, EachButtonPostsItsEventAndNoneWhileThePaneIsDisabled)
{
    const struct { const char* name; int event; } buttons[] = {
        { "btnPreviousPreset", detailsEventPrevious }, { "btnNextPreset", detailsEventNext },
        { "btnAudition", detailsEventAudition },       { "btnSaveToDisk", detailsEventSaveToDisk },
        { "btnSaveToDevice", detailsEventSaveToDevice },
    };
    for (const auto& b : buttons)
    {
        // Emptied for each button, so the exact comparison below also shows that one click gives
        // one event.
        noted.events.clear();
        ASSERT_NE (button (b.name), nullptr) << b.name;
        button (b.name)->triggerClick();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! noted.events.empty(); })) << b.name;
        EXPECT_EQ (noted.events, std::vector<int> { b.event }) << b.name;
    }

    // Disabled through its parent: the click reaches the pane, which posts nothing.
    juce::Component parent;
    // Takes the pane by reference without owning it; the fixture's unique_ptr still does.
    parent.addAndMakeVisible (*pane);
    // The pane's own flag is untouched, but a JUCE component counts as disabled while a parent is.
    parent.setEnabled (false);
    noted.events.clear();
    static_cast<VYXEffectParam*> (dynamic_cast<VYXEffectParam*> (pane->findWidget ("btnPreviousPreset")))
        ->broadcastChange (2, false, 0);
    // There is no event to wait for, so the queue is drained to give a wrongly posted one the
    // chance to arrive.
    ASSERT_TRUE (drain());
    EXPECT_TRUE (noted.events.empty());
    parent.removeChildComponent (pane.get());
}

TEST_F (Details, TheScratchpadMenuSetsTheAuditionTargetAndADismissalKeepsIt)
{
    // Built from its character code because the skin's button text ends in this one character as
    // its menu arrow.
    const juce::String arrow = juce::String::charToString ((juce::juce_wchar) 0xD6);
    EXPECT_EQ (text ("btnAuditionTo"), "Scratchpad 1 " + arrow);
    pane->setScratchpadCount (6);
    juce::StringArray offered;
    // Menu ids count from 1 and scratchpads from 0: answer 3 shows "Scratchpad 3" and makes
    // getAuditionScratchpad return 2.
    int answer = 3;
    // Captures this test's locals by reference, so the hook is usable only while the test body
    // runs.
    pane->showMenu = [&] (juce::PopupMenu menu, juce::Component&)
    {
        offered.clear();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            offered.add (it.getItem().text);
        return answer;
    };
    button ("btnAuditionTo")->triggerClick();
    // A filled list shows that the hook was called; its answer is handled in the same message, so
    // the label can be read straight afterwards.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! offered.isEmpty(); }));
    EXPECT_EQ (offered.size(), 6);
    EXPECT_EQ (offered[0], "Scratchpad 1");
    EXPECT_EQ (text ("btnAuditionTo"), "Scratchpad 3 " + arrow);
    EXPECT_EQ (pane->getAuditionScratchpad(), 2);
    EXPECT_TRUE (noted.events.empty());

    // Zero stands for a dismissed menu. The list is emptied first, or the wait below would end on
    // the earlier menu's items.
    answer = 0;
    offered.clear();
    button ("btnAuditionTo")->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! offered.isEmpty(); }));
    EXPECT_EQ (text ("btnAuditionTo"), "Scratchpad 3 " + arrow);
    EXPECT_EQ (pane->getAuditionScratchpad(), 2);
}

TEST_F (Details, APresetAndACabShowTheirOwnLines)
{
    // Holds the fields of both kinds at once, so the lines shown depend on the kind passed to
    // showDetails: 1 for a cab, 0 for a preset.
    ExchangeResult r;
    r.name = "Edge";
    r.author = "amy";
    r.artist = "Trio";
    r.song = "Blue";
    r.instrument = "Guitar";
    r.cabtype = "4x12";
    r.densiq = true;
    r.live = false;
    r.description = "Warm";
    pane->showDetails (&r, 1);
    EXPECT_EQ (text ("labelName"), "Edge");
    EXPECT_EQ (text ("labelAuthor"), "Author: amy");
    // The artist, song and instrument labels are reused for a cab, with the flags written as Y or
    // N.
    EXPECT_EQ (text ("labelArtist"), "Type: 4x12");
    EXPECT_EQ (text ("labelSong"), "Densiq: Y");
    EXPECT_EQ (text ("labelInstrument"), "Vosmer of a live amp/cab: N");
    EXPECT_EQ (text ("descriptionText"), "Description: Warm");
    pane->showDetails (&r, 0);
    EXPECT_EQ (text ("labelArtist"), "Band/Artist/Player: Trio");
    EXPECT_EQ (text ("labelSong"), "Song: Blue");
    EXPECT_EQ (text ("labelInstrument"), "Instrument: Guitar");
    // A null result leaves the old texts standing; emptying the pane takes clearDetails.
    pane->showDetails (nullptr, 0);
    EXPECT_EQ (text ("labelName"), "Edge");
    pane->clearDetails();
    EXPECT_EQ (text ("labelName"), "");
    EXPECT_EQ (text ("descriptionText"), "");
}

TEST_F (Details, TheDescriptionFollowsThePaneHeight)
{
    auto* description = pane->findWidget ("descriptionText");
    // Taken before the resize, since the expected bounds are worked out from it.
    const auto before = description->getBounds();
    pane->setPaneBounds (16, 400, 1248, 380);
    EXPECT_EQ (description->getX(), before.getX());
    EXPECT_EQ (description->getWidth(), before.getWidth());
    // Only the height takes up the change; the left edge and the width stay as the skin laid them
    // out.
    EXPECT_EQ (description->getHeight(), before.getHeight() + 100 + 45);
    EXPECT_EQ (pane->getBounds(), juce::Rectangle<int> (16, 400, 1248, 380));
}
} // namespace
