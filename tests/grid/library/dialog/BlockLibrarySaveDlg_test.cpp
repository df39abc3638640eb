// The block library's naming dialog on the embedded skin: what it shows in
// each mode, what its name box takes, and which of its keys and buttons
// reach the listener. Headless: typing goes through the name box's own
// input path, keys and clicks straight to the dialog.
#include "model/library/LibraryFixtures.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "view/GridViewFixture.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <gtest/gtest.h>

namespace
{
// Runs one naming dialog against a library holding a single stored block and records what the
// dialog reports. Opening it with showFor hands over the listener, the mode, the item's id and a
// suggested name; hideDialog drops the listener again. Reports land in one log, so a test can
// check their order as well as their number. The dialog does not close itself on save or cancel,
// which leaves that step to the listener.
struct Calls : BlockLibrarySaveDlg::Listener
{
    std::vector<juce::String> log;
    void blockLibrarySaveClicked() override { log.push_back ("save"); }
    void blockLibrarySaveCancelled() override { log.push_back ("cancel"); }
};

struct SaveDialog : ::testing::Test
{
    TQ5BlockLibraryManager library;
    // Declared after the library because it is given a pointer to it; members are destroyed in
    // reverse, so the dialog goes first.
    BlockLibrarySaveDlg dialog { &gridview::embeddedSkin().skin, &library };
    Calls calls;
    juce::Uuid crunch;

    void SetUp() override
    {
        // The call returns the new item's number, which is used to look the item up and keep its
        // id for the rename cases.
        const int n = library.addItemUnchecked (librarytest::storedBlock (10, "Crunch Rhythm"), false, false);
        ASSERT_NE (library.findItemByNumber (n), nullptr);
        crunch = library.findItemByNumber (n)->getUuid();
    }

    // Empties the box without a notification, then inserts at the caret. JUCE applies a text box's
    // input filter on insertion, so the result is what survives of the typed text.
    juce::String typed (const juce::String& text)
    {
        auto* box = dialog.getNameEditor();
        box->setText ({}, false);
        box->insertTextAtCaret (text);
        return box->getText();
    }
};

TEST_F (SaveDialog, EveryWidgetOfTheSkinIsMadeInsideThePanel)
{
    const juce::Component* widgets[] = { dialog.getTitleLabel(), dialog.getDescriptionLabel(), dialog.getNameEditor(),
                                         dialog.getEntireBlockChoice(), dialog.getCurrentChannelChoice(),
                                         dialog.getChannelIcon(), dialog.getBlockIcon(), dialog.getSaveButton(),
                                         dialog.getCancelButton(), dialog.getCloseButton() };
    for (auto* w : widgets)
    {
        ASSERT_NE (w, nullptr);
        // The widgets' bounds and the panel's are both in dialog coordinates, and the dialog
        // itself covers the full 1280 x 932 area.
        EXPECT_TRUE (BlockLibrarySaveDlg::panelBounds.contains (w->getBounds())) << w->getName() << " " << w->getBounds().toString();
    }
    EXPECT_EQ (dialog.getTitleLabel()->getBounds(), juce::Rectangle<int> (402, 347, 477, 28));
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    EXPECT_FALSE (dialog.getCloseButton()->getWantsKeyboardFocus());
    EXPECT_TRUE (dialog.getSaveButton()->getWantsKeyboardFocus());
    // Sharing one radio group makes the two choices exclude each other: turning one on turns the
    // other off.
    EXPECT_EQ (dialog.getEntireBlockChoice()->getRadioGroupId(), 100);
    EXPECT_EQ (dialog.getCurrentChannelChoice()->getRadioGroupId(), 100);
}

TEST_F (SaveDialog, RenameHidesTheChannelChoiceAndSaveShowsItWithTheCurrentChannelChosen)
{
    dialog.showFor (&calls, BlockLibrarySaveMode::rename, crunch, {});
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getTitleLabel()->getText(), "Library: Rename");
    // The casts give the list a single element type, since the choices and the icons are of
    // different classes.
    for (juce::Component* c : { (juce::Component*) dialog.getEntireBlockChoice(), (juce::Component*) dialog.getCurrentChannelChoice(),
                                (juce::Component*) dialog.getChannelIcon(), (juce::Component*) dialog.getBlockIcon() })
        EXPECT_FALSE (c->isVisible());

    // The synchronous notification runs any callback before the next line, so a report to the
    // listener would already be in the log.
    dialog.getEntireBlockChoice()->setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (dialog.isCurrentChannelChosen());
    EXPECT_TRUE (calls.log.empty());   // the choice calls no one

    // Opening again must undo the "entire block" choice made just above: the current channel is
    // chosen each time the save mode is shown here.
    dialog.showFor (&calls, BlockLibrarySaveMode::save, juce::Uuid::null(), "Lead");
    EXPECT_EQ (dialog.getTitleLabel()->getText(), "Library: Save");
    EXPECT_TRUE (dialog.getCurrentChannelChoice()->isVisible());
    EXPECT_TRUE (dialog.getEntireBlockChoice()->isVisible());
    EXPECT_TRUE (dialog.isCurrentChannelChosen());
    EXPECT_EQ (dialog.getMode(), BlockLibrarySaveMode::save);

    dialog.hideDialog();
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (dialog.getListener(), nullptr);
}

TEST_F (SaveDialog, TheNameBoxStartsFromTheNameTheItemOrTheTitle)
{
    struct Case { BlockLibrarySaveMode mode; bool known, zero; const char* name; const char* shown; };
    // A given name wins over everything else. With an empty name, a known id supplies the item's
    // stored name, an id the library does not hold falls back to the dialog's title, and the null
    // id leaves the box empty.
    const Case cases[] = {
        { BlockLibrarySaveMode::save, false, true, "", "" },
        { BlockLibrarySaveMode::save, false, true, "Given", "Given" },
        { BlockLibrarySaveMode::rename, true, false, "", "Crunch Rhythm" },
        { BlockLibrarySaveMode::rename, true, false, "Given", "Given" },
        { BlockLibrarySaveMode::saveAs, false, false, "", "Library: Save As" },
    };
    for (const auto& c : cases)
    {
        // A default-constructed juce::Uuid is a fresh random id, not the null one, so it stands
        // for an item the library does not know.
        const auto id = c.zero ? juce::Uuid::null() : c.known ? crunch : juce::Uuid();
        dialog.showFor (&calls, c.mode, id, c.name);
        auto* box = dialog.getNameEditor();
        EXPECT_EQ (dialog.getEnteredName(), c.shown) << c.shown;
        // The whole name is selected so that typing replaces it. For the empty name this is the
        // empty range 0 to 0.
        EXPECT_EQ (box->getHighlightedRegion(), juce::Range<int> (0, box->getTotalNumChars())) << c.shown;
        EXPECT_EQ (box->getCaretPosition(), box->getTotalNumChars()) << c.shown;
        EXPECT_EQ (dialog.getUuid(), id);
    }
}

TEST_F (SaveDialog, ANameTakesAtMost31PrintableAsciiCharacters)
{
    dialog.showFor (&calls, BlockLibrarySaveMode::save, juce::Uuid::null(), {});
    const juce::String thirtyOne = juce::String::repeatedString ("a", 31);
    struct Case { juce::String typed, kept; };
    // Filtering works per character: a refused one is dropped and the rest of the insertion is
    // kept, as "Tab\there" becoming "Tabhere" shows. The limit counts the characters that remain.
    const Case cases[] = {
        { thirtyOne, thirtyOne },
        { thirtyOne + "b", thirtyOne },                                     // the 32nd is refused
        { " ~!Az09", " ~!Az09" },                                           // 0x20 and 0x7E are in
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")), "Caf" },   // no é
        { "Tab\there", "Tabhere" },
        { juce::String ("del") + juce::String::charToString (0x7F), "del" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (typed (c.typed), c.kept) << c.typed;
}

TEST_F (SaveDialog, ReturnEscapeAndTheButtonsReachTheListener)
{
    // Without a listener both keys are still taken.
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    dialog.showFor (&calls, BlockLibrarySaveMode::save, juce::Uuid::null(), "Lead");
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // An unhandled key returns false, so JUCE can offer it to the parent component.
    EXPECT_FALSE (dialog.keyPressed (juce::KeyPress ('x')));
    dialog.buttonClicked (dialog.getSaveButton());
    dialog.buttonClicked (dialog.getCancelButton());
    dialog.buttonClicked (dialog.getCloseButton());
    dialog.buttonClicked (dialog.getEntireBlockChoice());
    // Return and Escape give the first two entries, then Save, Cancel and Close give the other
    // three. The radio choice is clicked last and adds nothing.
    EXPECT_EQ (calls.log, (std::vector<juce::String> { "save", "cancel", "save", "cancel", "cancel" }));

    // A refused name: the listener selects it all again and leaves the dialog open.
    dialog.getNameEditor()->setCaretPosition (1);
    dialog.focusNameEditor();
    // "Lead" has four characters, so 0 to 4 is the whole name again after the caret was put inside
    // it.
    EXPECT_EQ (dialog.getNameEditor()->getHighlightedRegion(), juce::Range<int> (0, 4));
    EXPECT_TRUE (dialog.isVisible());
}
} // namespace
