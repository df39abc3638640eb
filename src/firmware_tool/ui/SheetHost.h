#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class SkinManager;
class vqSheet;

/*  Where the firmware tool's sheets show: one host at a time (the tool's
    dialog registers itself, its skin and its hook when it is made and clears
    them when it goes), the ready-made sheets, and the sheet buttons built
    from the skin's "vqSheet" section.

    When no sheet can be shown (no host, no message manager, a call from
    another thread, a host not on screen) the ready-made sheets ask the
    platform's alert service instead with the same title, text, buttons and
    icon, so a test answers them. The registry is written on the message
    thread only; canShowSheet may be asked from any thread.
*/

/** The host's way to show a text panel as its overlay (shown true) and to
    take it off again (false). */
using SheetHook = std::function<void (juce::Component*, bool)>;

bool canShowSheet();
void setSheetHost (juce::Component* host, SkinManager* skin, SheetHook hook);
/** Clears the registry when host is the registered host. */
void clearSheetHost (juce::Component* host);
void notifySheetHook (juce::Component* component, bool shown);
/** The registered skin, or nullptr. */
SkinManager* sheetSkin();

/** The typeface the registered skin's "FontsSkin" names under key
    ("regular" or "bold"); null without a skin or that element. */
juce::Typeface::Ptr sheetTypeface (const char* key);

/** A font of the typeface at the height, or the default font (bold or
    plain) at that height when there is none. */
juce::Font sheetFont (const juce::Typeface::Ptr& typeface, bool bold, float height);

/** Gives the sheet the host's size, lays it out and puts it in front of the
    host with the keyboard focus; false without a host. */
bool placeSheet (vqSheet& sheet);

/** A blocking message with one button (buttonText, or "OK"). iconType is
    a juce::MessageBoxIconType. */
void showAlertSheet (int iconType, const juce::String& title, const juce::String& message, const juce::String& buttonText,
                     juce::Component* associatedComponent);
/** A blocking question: true for okText (default "OK") over cancelText
    (default "Cancel"). */
bool showOkCancelSheet (const juce::String& title, const juce::String& message, const juce::String& okText,
                        const juce::String& cancelText, juce::Component* associatedComponent);
/** A message that does not wait; deleted when dismissed. */
void showMessageSheetAsync (const juce::String& title, const juce::String& message, const juce::String& buttonText,
                            juce::Component* associatedComponent);

/** A button from the first "Widget" of the skin's "vqSheet" section named
    widgetName, with the text, no keyboard focus and the negated face origin
    as the properties "faceX" and "faceY"; null without a skin, section or
    widget. */
std::unique_ptr<juce::Button> createSheetButton (const juce::String& widgetName, const juce::String& text);

/** Moves a button so its face is at (x, y); nothing for null. */
void placeButtonFace (juce::Component* button, int x, int y);
