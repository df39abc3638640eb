#pragma once

#include <juce_events/juce_events.h>

#include <vector>

/** One item the preset picker shows. */
struct PresetPickerItem
{
    juce::String label;             // the numbered label, "001 "
    juce::String name;              // the preset name, trimmed
    juce::int32 index = 0;          // the value handed back when picked
    juce::uint8 flag1 = 0, flag2 = 0;   // the two byte flags preset items carry
    juce::int32 limit = 0;          // the longest name a rename takes
    juce::String allowedCharacters; // what a rename may type
    bool hasColour = false;
    juce::uint32 colour = 0;        // ARGB, as juce::Colour::getARGB gives it
};

/** What the batch setter needs of the searchable picker window: open it for a
    listener with items, set it up for choosing several presets, read the
    result and close it.

    The picker window (a component of the preset and cabinet manager) fills
    this in; the batch setter never sees the component. Message thread only;
    the result is read under the picker's own lock.
*/
class PresetPickerService
{
public:
    /** The result code of a confirmed choice. */
    static constexpr int resultPicked = 2;

    virtual ~PresetPickerService() = default;

    /** Opens the picker for the listener (it hears the picker's change
        message when the user finishes), without a bank list. */
    virtual void showPicker (juce::ChangeListener* listener, const std::vector<PresetPickerItem>& items, int currentValue,
                             bool presetsMode, const juce::String& searchText) = 0;

    /** Save and Cancel shown with the list in save-slot selection, or hidden. */
    virtual void setSaveCancelVisible (bool visible) = 0;
    virtual void setManageButtonVisible (bool visible) = 0;
    virtual void setRefreshButtonVisible (bool visible) = 0;
    /** Lets the list hold several selected items. */
    virtual void enableMultipleSelection() = 0;

    /** Under the picker's lock: the result code (2 confirmed) and the chosen indexes. */
    virtual int getPickedValues (juce::Array<juce::int32>& values) = 0;

    /** Closes the picker and resets it. */
    virtual void hidePicker() = 0;

    /** The broadcaster whose change messages report the user's finish. */
    virtual juce::ChangeBroadcaster* getBroadcaster() = 0;
};
