// The firmware tool's sheets and text page over its own window's ground:
// an alert with a heading, a warning, an action, bullets and a control row;
// an OK / Cancel question; the text page with its notes and two buttons.

#include "ShotSheet.h"
#include "ToolWindowShot.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/vqSheet.h"
#include "firmware_tool/ui/vqTextPanel.h"
#include "skin/SkinManager.h"

namespace
{
// The blank lines split the text into its parts. The doubled braces mark the highlighted word and
// [[action]] marks the action line.
const char* const alertText = "Warning\n\n"
                              "The unit restarts when the firmware is in. Keep it connected and switched on until "
                              "{{Vantrel-Bot}} says it is done.\n\n"
                              "[[action]] Press Begin to send the file.";
} // namespace

// Each picture has a scope of its own: the component is built, put over the shared window, saved
// and taken off again, so the next one starts from an empty ground.
static ShotSheet sheet ("firmware_tool_sheets", [] (ShotContext& shots)
{
    SkinManager skin;
    auto look = openVantrelBotLook (skin, vantrelBotSkinArchive());
    if (look == nullptr)
    {
        shots.fail ("the firmware tool's skin did not load");
        return;
    }

    ToolWindowShot window (skin);
    // The window only refers to the look, which stays owned here. It is declared before the window
    // and so outlives it.
    window.setLookAndFeel (look.get());
    // placeSheet is given nothing but the sheet, so the window it goes over has to be set before
    // the first call.
    setSheetHost (&window, &skin, nullptr);

    {
        // The dash is not ASCII, so the literal has to be wrapped as UTF-8; a plain char pointer
        // would not be read that way by juce::String.
        juce::ToggleButton keep (juce::String (juce::CharPointer_UTF8 ("Keep the user cabs (1\u20131024)")));
        keep.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd2d2d2));
        keep.setSize (240, 22);
        keep.setToggleState (true, juce::dontSendNotification);
        vqSheet alert;
        alert.formatSheetText ("Update the firmware", alertText);
        alert.addBullet ("Presets and cabinets stay as they are.");
        alert.addBullet ("The **system settings** return to their defaults.");
        // The row takes a pointer to the toggle. It is declared before the alert, so it is
        // destroyed after it.
        alert.addControlRow ("After it:", { &keep });
        alert.setButtons ("Begin", "Cancel");
        if (placeSheet (alert))
            shots.save ("firmware-tool-sheet-alert", window.snapshot(),
                        "Firmware tool sheet: heading, warning, highlighted word, action, bullets with a bold word and a control row");
        window.removeChildComponent (&alert);
    }

    {
        vqSheet question;
        question.formatSheetText ("TQ5-Edit", "The file is a firmware for the TQ5, version 12.04.\n\nInstall it now?");
        question.setButtons ("OK", "Cancel");
        if (placeSheet (question))
            shots.save ("firmware-tool-sheet-ok-cancel", window.snapshot(), "Firmware tool sheet: an OK / Cancel question without a heading");
        window.removeChildComponent (&question);
    }

    {
        vqTextPanel panel;
        panel.setTitle ("RELEASE NOTES");
        panel.addLine ("Vantrel-Bot 3.1.1", juce::Colour (0xff8c8c8c));
        juce::MemoryBlock notes;
        {
            // The stream reads the block in place (false means no copy) and the zip reads through
            // the stream. The three must stay in this order so that each outlives the one that
            // uses it.
            const auto archive = vantrelBotSkinArchive();
            juce::MemoryInputStream in (archive, false);
            juce::ZipFile zip (in);
            // Without this entry the notes stay empty and the page is still shown, with an empty
            // field.
            if (auto* entry = zip.getEntry ("Vantrel-Bot-Release-Notes.txt"))
                std::unique_ptr<juce::InputStream> (zip.createStreamForEntry (*entry))->readIntoMemoryBlock (notes);
        }
        panel.showText (notes.toString(), { 25, 94, 560, 346 });
        panel.setButtons ("Install", "Cancel", false);
        // The text page is added as a plain child and does not go through placeSheet.
        window.addAndMakeVisible (panel);
        shots.save ("firmware-tool-text-panel", window.snapshot(), "Firmware tool text page: title, line, the rounded notes field and two buttons");
        window.removeChildComponent (&panel);
    }

    // The host goes first, while the window it points to still exists.
    clearSheetHost (&window);
    window.setLookAndFeel (nullptr);
});
