/*
 * Runs three refresh operations of the device manager from painted buttons and reports when they
 * end. A click arrives as a change message from the button and becomes a queue call; the outcome
 * comes back later as an event of the device manager, to which the page listens from construction
 * to destruction. The events, not the clicks, disable the buttons at the start of an operation and
 * show the bubble at its end, so operations begun elsewhere are reflected too. Widget names tie
 * the skin, the note texts, the buttons and the events together.
 */
#include "app/preferences/PrefsCacheContent.h"

#include "settings/LanguageTextId.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
struct NoteText
{
    const char* widget;
    LanguageTextId textId;
    const char* fallback;
};

const NoteText noteTexts[] = {
    { "presetNamesNotes", LanguageTextId::PREFS_DESC_REFRESH_PRESETNAMES,
      "Select the Refresh button below to refresh all preset names from the TQ5." },
    { "cabNamesNotes", LanguageTextId::PREFS_DESC_REFRESH_CABNAMES,
      "Select the Refresh button below to refresh User and Scratchpad Cab names from the TQ5." },
    { "blockDefsNotes", LanguageTextId::PREFS_DESC_REFRESH_BLOCKDEFS,
      "Select the Refresh button below to refresh the Block Definitions and all Cab names from the TQ5." },
};

const char* const refreshButtons[] = { "presetNamesRefreshBtn", "cabNamesRefreshBtn", "blockDefsRefreshBtn" };
} // namespace

PrefsCacheContent::PrefsCacheContent (const juce::String& pageName, PreferencesPageHost& host)
    : PreferencesCategory (pageName, host)
{
    if (auto* manager = services().deviceManager)
        manager->addChangeListener (this);

    buildFromSkin();
    bubble.setColour (juce::BubbleComponent::backgroundColourId, bubbleBackground);
    bubble.setColour (juce::BubbleComponent::outlineColourId, bubbleBackground);
    // Added as a hidden child; showAt makes it visible when there is something to say.
    addChildComponent (bubble);
}

PrefsCacheContent::~PrefsCacheContent()
{
    // The manager keeps a plain pointer to each listener, so the page has to leave the list before
    // it is destroyed. This requires that the manager outlives the page.
    if (auto* manager = services().deviceManager)
        manager->removeChangeListener (this);
}

void PrefsCacheContent::buildFromSkin()
{
    auto* section = findSkinSection ("PreferencesCache");
    if (section == nullptr)
        return;

    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        if (name == "presetNamesLabel" || name == "cabNamesLabel" || name == "blockDefsLabel")
            addStringLabel (*widget);
        else if (name == "presetNamesNotes" || name == "cabNamesNotes" || name == "blockDefsNotes")
            addLabel (*widget);
        else if (name == "presetNamesRefreshBtn" || name == "cabNamesRefreshBtn" || name == "blockDefsRefreshBtn")
            addPaintedButton (*widget, this);
        else if (name == "snapshotBubble")
        {
            // This entry makes no child component; it only supplies the font in which the bubble
            // messages are set.
            readSkinFont (services().skin, *widget, bubbleFont);
            bubbleFont.setBold (skinInteger (*widget, "fontBold") != 0);
        }
    }
}

void PrefsCacheContent::refreshFromSettings()
{
    for (const auto& note : noteTexts)
        if (auto* label = findWidgetAs<VYXLabelComponent> (note.widget))
        {
            // The width is fitted after the text is set, because it follows from the new text.
            label->setText (languageText (note.textId, note.fallback), juce::dontSendNotification);
            fitLabelWidthToText (*label);
        }
}

void PrefsCacheContent::setControlsEnabled (bool enabled)
{
    for (auto* name : refreshButtons)
        if (auto* button = findWidget (name))
            button->setEnabled (enabled);
}

void PrefsCacheContent::updateEnablement()
{
    auto* midi = services().midi;
    // A missing transport counts as closed. With the input open and the output closed, all three
    // buttons are disabled.
    setControlsEnabled (midi != nullptr && midi->isInputOpen() && midi->isOutputOpen());
}

void PrefsCacheContent::showRefreshedBubble (juce::Component* button, const juce::String& text)
{
    // Recorded before the null check, so the last text is kept even when the button is absent and
    // no bubble appears.
    lastBubbleText = text;
    lastBubbleTarget = button;
    if (button == nullptr)
        return;

    juce::AttributedString message;
    message.append (text, bubbleFont, bubbleTextColour);
    message.setWordWrap (juce::AttributedString::byWord);
    bubble.toFront (false);
    // The true lets a mouse click remove the bubble before its time is up. The final false stops
    // it from deleting itself after use, which must not happen because it is a member of the page.
    bubble.showAt (button, message, bubbleTimeMs, true, false);
}

//==============================================================================
void PrefsCacheContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Both the manager and the buttons report here, so the source decides the path: the manager's
    // event goes to handleDeviceEvent, a button's click to buttonClicked.
    auto* manager = services().deviceManager;
    if (manager != nullptr && source == manager)
    {
        handleDeviceEvent (manager->getEvent());
        return;
    }

    for (auto* name : refreshButtons)
        if (auto* button = findWidgetAs<VYXPaintedButton> (name);
            button != nullptr && source == static_cast<juce::ChangeBroadcaster*> (button))
        {
            if (button->getChangeCode() == VYXPaintedButton::clickCode)
                buttonClicked (name);
            return;
        }
}

void PrefsCacheContent::buttonClicked (const juce::String& name)
{
    // The queue functions refuse an operation that is already active.
    auto* manager = services().deviceManager;
    if (manager == nullptr)
        return;

    if (name == "presetNamesRefreshBtn")
    {
        // Both name refreshes are queued only while connected. Their completion is not known here;
        // it arrives through handleDeviceEvent.
        if (manager->isConnected())
            manager->queueRefreshPresetNames();
    }
    else if (name == "cabNamesRefreshBtn")
    {
        if (manager->isConnected())
            manager->queueRefreshCabinetNames (false);   // the user bank and the scratchpad names
    }
    else if (name == "blockDefsRefreshBtn")
    {
        manager->queueQueryAllParamDefinitions();
    }
}

void PrefsCacheContent::handleDeviceEvent (int event)
{
    struct Finished
    {
        int event;
        const char* button;
        LanguageTextId textId;
        const char* fallback;
    };
    static const Finished finished[] = {
        { DME_QUERY_ALL_PARAM_DEFS_FINISHED, "blockDefsRefreshBtn", LanguageTextId::PREFS_TOOLTIP_REFRESHED_BLOCKDEFS, "Block Definition file refreshed." },
        { DME_REFRESH_PRESET_NAMES_FINISHED, "presetNamesRefreshBtn", LanguageTextId::PREFS_TOOLTIP_REFRESHED_PRESETNAMES, "Preset names refreshed." },
        { DME_REFRESH_CAB_NAMES_FINISHED, "cabNamesRefreshBtn", LanguageTextId::PREFS_TOOLTIP_REFRESHED_CABNAMES, "Cab names refreshed." },
    };

    // The started events disable the buttons. The two finished events listed here enable them
    // without a bubble, since no button of this page stands for those operations. The ends of the
    // three refreshes pass through default to the table below, and an event found in neither place
    // changes nothing.
    switch (event)
    {
        case DME_QUERY_DEVICE_VERSION_STARTED:
        case DME_INITIALIZATION_STARTED:
        case DME_QUERY_ALL_PARAM_DEFS_STARTED:
        case DME_REFRESH_PRESET_NAMES_STARTED:
        case DME_REFRESH_CAB_NAMES_STARTED:
            setControlsEnabled (false);
            return;

        case DME_QUERY_DEVICE_VERSION_FINISHED:
        case DME_INITIALIZATION_FINISHED:
            setControlsEnabled (true);
            return;

        default:
            break;
    }

    for (const auto& f : finished)
        if (f.event == event)
        {
            // For DME_REFRESH_CAB_NAMES_FINISHED the third row matches and the bubble points at
            // cabNamesRefreshBtn. If the skin left that button out, findWidget gives null, no
            // bubble is shown and the remaining buttons are still enabled.
            showRefreshedBubble (findWidget (f.button), languageText (f.textId, f.fallback));
            setControlsEnabled (true);
            return;
        }
}
