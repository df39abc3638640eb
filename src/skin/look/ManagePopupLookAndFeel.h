#pragma once

#include "skin/look/VyxLookAndFeel.h"

/** The dark look of the memory manager's popups (context menus, alert
    windows, small dialogs with text buttons and check boxes), and of the main
    window while the manager's dialog is on screen: the application
    look-and-feel with the manager's palette and its own buttons and tick
    boxes.

    The manager's dialog makes one from the `PopupColours` element of its
    section (createManagePopupLookAndFeel), owns it, hands it to the popups it
    builds and lends it to the main window while it is visible
    (lendToMainWindow). Message thread only.
*/
class ManagePopupLookAndFeel : public VyxLookAndFeel
{
public:
    ManagePopupLookAndFeel();

    juce::Colour buttonBorderColour { 0xff5a5a5a };
    juce::Colour buttonFocusColour { 0xffa6a6a6 };
    juce::Colour checkFillColour { 0xff1f1f1f };

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Makes main the user of this look while the dialog is visible; when it
        is hidden, main's look is reset only while it is still this one. */
    void lendToMainWindow (juce::Component& mainWindow, bool dialogVisible);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ManagePopupLookAndFeel)
};

/** The colours of `PopupColours` the manager's dialog keeps for its own
    widgets: its text fields and a window's primary button. */
struct ManageDialogColours
{
    juce::Colour editBackground { 0xff0f0f0f };
    juce::Colour editText { 0xfff0f0f0 };
    juce::Colour editBorder { 0xff00ffff };
    juce::Colour editHighlight { 0xff1d5866 };
    juce::Colour primaryButtonFill { 0xff593b3d };
    juce::Colour primaryButtonText { 0xfff0f0f0 };

    /** Gives the button the primary colours (fill and both text colours). */
    void applyToPrimaryButton (juce::TextButton& button) const;
};

/** A new popup look from the element (every key a colour by name or hex,
    the tooltip margins integers; an absent or empty key its default),
    started from all the application look's skin settings. The element may be
    missing: every default then. dialogColours, when given, receives the
    colours the dialog keeps for itself. */
std::unique_ptr<ManagePopupLookAndFeel> createManagePopupLookAndFeel (const juce::XmlElement* popupColours,
                                                                      SkinManager* skin,
                                                                      ManageDialogColours* dialogColours = nullptr);
