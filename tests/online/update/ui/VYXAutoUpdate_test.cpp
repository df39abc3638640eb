// The update windows' panels as the embedded skin builds them: what the
// information panel says of a newer release and of the last one, its
// authored colours, and the download folder it starts in.
#include "online/update/TQ5AutoUpdateFeed.h"
#include "online/update/ui/TQ5AutoUpdate.h"
#include "platform/Folders.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "support/TempFolder.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include "../UpdateTestSettings.h"
#include "AutoUpdateTestSkin.h"

#include <gtest/gtest.h>

namespace
{
// Appears as 1.07.18 in the text about a newer release, but as 1.7.18 in the text about the final
// version.
const VersionTriple installed { 1, 7, 18 };

// Looks a widget up in the skin's own XML, so expected positions and colours follow the skin
// instead of being copied into the tests. The skin must have loaded with an AutoUpdateSkin
// section, because the section pointer is used directly. An unknown name yields an element without
// attributes, whose integer attributes read as 0.
const juce::XmlElement& widget (const char* name)
{
    auto* section = autoupdatetest::embeddedSkin().skin.getSkinXml()->getChildByName ("AutoUpdateSkin");
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        if (w->getStringAttribute ("name") == name)
            return *w;
    // Static, so the returned reference stays valid after the function has returned.
    static juce::XmlElement none ("none");
    return none;
}
} // namespace

// The information panel and the progress window are separate areas: the panel is reached through
// getInfoPanel, while the progress widgets sit in the update component itself. Each group is
// therefore checked against its own container.
TEST (AutoUpdatePanels, TheSkinBuildsBothPanelsAtTheirSizes)
{
    // An ASSERT, because without a loaded skin the checks that follow would have no widgets to
    // look at.
    ASSERT_TRUE (autoupdatetest::embeddedSkin().loaded);
    TQ5AutoUpdate update (&autoupdatetest::embeddedSkin().skin, installed, nullptr, {});
    EXPECT_EQ (update.getInfoPanel().getBounds(), juce::Rectangle<int> (0, 0, 550, 475));
    EXPECT_EQ (update.getBounds(), juce::Rectangle<int> (0, 0, 400, 145));
    for (juce::Component* c : { (juce::Component*) update.getInfoLabel(), (juce::Component*) update.getNotes(),
                                (juce::Component*) update.getInfoButtonLabel(), (juce::Component*) update.getOkButton(),
                                (juce::Component*) update.getCancelButton() })
    {
        // Stops the test before the pointer is used, since a widget absent from the skin comes
        // back as null.
        ASSERT_NE (c, nullptr);
        EXPECT_TRUE (update.getInfoPanel().getLocalBounds().contains (c->getBounds())) << c->getName();
    }
    for (juce::Component* c : { (juce::Component*) update.getProgressLabel(), (juce::Component*) update.getProgressBar(),
                                (juce::Component*) update.getProgressCancelButton() })
    {
        ASSERT_NE (c, nullptr);
        EXPECT_TRUE (update.getLocalBounds().contains (c->getBounds()));
    }
    EXPECT_EQ (update.getSkipToggle(), nullptr) << "the editor's skin has no skip toggle";

    // Without a skin the notes box is not built, and preparing the panel has to report 0 instead
    // of relying on it.
    TQ5AutoUpdate bare (nullptr, installed, nullptr, {});
    EXPECT_EQ (bare.getNotes(), nullptr);
    EXPECT_EQ (bare.prepareInfoPanel(), 0);
}

// One object goes through all three results of prepareInfoPanel: 1 for a newer release, 2 for the
// last one and 0 for nothing to show. Reusing it proves that each call replaces what the call
// before left in the labels and buttons.
TEST (AutoUpdatePanels, TheInformationNamesTheNewerReleaseOrTheLastOne)
{
    TQ5AutoUpdate update (&autoupdatetest::embeddedSkin().skin, installed, nullptr, {});
    update.updateInfo.version = { 1, 8, 2 };
    update.updateInfo.releaseNotes = "What is new.";
    update.updateInfo.eolNotes = "The end.";
    ASSERT_EQ (update.prepareInfoPanel(), 1);
    // Minor and patch numbers are padded to two digits here, so 1.8.2 reads as 1.08.02.
    EXPECT_EQ (update.getInfoLabel()->getText(),
               "IMPORTANT!\nBefore clicking OK to install this update, please review the notes below to ensure your "
               "hardware has the required firmware version!\n\nVersion 1.08.02 is available. You have version 1.07.18 installed.");
    EXPECT_EQ (update.getInfoButtonLabel()->getText(), "Click OK to download and install the update.");
    EXPECT_EQ (update.getNotes()->getText(), "What is new.");
    EXPECT_TRUE (update.getCancelButton()->isVisible());
    EXPECT_EQ (update.getOkButton()->getX(), widget ("infoOkayButton").getIntAttribute ("positionX"));

    // The release notes from the first step are still set, so the text found below has to come
    // from eolNotes.
    update.updateInfo.version = installed;
    update.updateInfo.endOfLife = true;
    ASSERT_EQ (update.prepareInfoPanel(), 2);
    EXPECT_EQ (update.getInfoLabel()->getText(), "1.7.18 is the final version of TQ5-Edit. No future updates are planned.");
    EXPECT_EQ (update.getInfoButtonLabel()->getText(), "");
    EXPECT_EQ (update.getNotes()->getText(), "The end.");
    EXPECT_FALSE (update.getCancelButton()->isVisible());
    // With Cancel hidden, OK moves from positionX to the skin's centerPositionX; the first step
    // checked the normal position.
    EXPECT_EQ (update.getOkButton()->getX(), widget ("infoOkayButton").getIntAttribute ("centerPositionX"));

    update.updateInfo.endOfLife = false;
    EXPECT_EQ (update.prepareInfoPanel(), 0) << "current and not at its end: nothing to show";
}

// Note colours are compared with the skin's attributes, while the background is compared both as
// the stored value and as painted pixels, so a panel that knows its colour but does not fill with
// it fails.
TEST (AutoUpdatePanels, NotesAndBackgroundsPaintInTheAuthoredColours)
{
    TQ5AutoUpdate update (&autoupdatetest::embeddedSkin().skin, installed, nullptr, {});
    update.updateInfo.version = { 1, 8, 0 };
    update.updateInfo.releaseNotes = "Notes";
    // The panel has to be prepared with a newer release first; 1.8.0 against 1.7.18 gives 1.
    ASSERT_EQ (update.prepareInfoPanel(), 1);
    const auto& notes = widget ("infoNotes");
    EXPECT_EQ (update.getNotes()->findColour (juce::TextEditor::backgroundColourId),
               skinColour (notes, "colorBackground", {}));
    EXPECT_EQ (update.getNotes()->findColour (juce::TextEditor::textColourId), skinColour (notes, "colorText", {}));
    EXPECT_EQ (update.getNotes()->findColour (juce::TextEditor::outlineColourId), skinColour (notes, "colorBoxOutline", {}));
    EXPECT_EQ (update.getNotes()->findColour (juce::TextEditor::highlightColourId), skinColour (notes, "colorHighlight", {}));

    const auto section = juce::Colour (0xff25262a);
    EXPECT_EQ (update.getDialogColour(), section);
    // The snapshot paints the component into an image, so no window has to be open. Point (2, 2)
    // is close to the corner, where the plain background is expected.
    juce::Image panel = update.getInfoPanel().createComponentSnapshot (update.getInfoPanel().getLocalBounds());
    EXPECT_EQ (panel.getPixelAt (2, 2), section);
    juce::Image progress = update.createComponentSnapshot (update.getLocalBounds());
    EXPECT_EQ (progress.getPixelAt (2, 2), section);
}

TEST (AutoUpdatePanels, TheDownloadFolderIsAStoredFolderButNeverTheProfileItself)
{
    testsupport::TempFolder temp;
    struct Case
    {
        juce::String stored;
        juce::File expected;
    };
    // The stored folder is used just in the first row. The home folder itself, an empty setting, a
    // folder that does not exist and a relative path each fall back to the downloads folder.
    const Case cases[] = {
        { temp.folder.getFullPathName(), temp.folder },
        { platform::Folders::homeFolder().getFullPathName(), platform::Folders::downloadsFolder() },
        { "", platform::Folders::downloadsFolder() },
        { temp.folder.getChildFile ("gone").getFullPathName(), platform::Folders::downloadsFolder() },
        { "relative/folder", platform::Folders::downloadsFolder() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        UpdateTestSettings settings;
        settings.autoDir = c.stored;
        // No skin is needed, as the choice of folder depends on the settings alone.
        TQ5AutoUpdate update (nullptr, installed, &settings, {});
        EXPECT_EQ (update.getDownloadFolder(), c.expected);
        EXPECT_EQ (settings.autoDir, c.stored) << "a default is not written back";
    }
}
