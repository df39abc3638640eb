#pragma once

#include "controls/NamGearText.h"
#include "controls/QvDropDownCtrl.h"
#include "files/nam/NamModelData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The drop-down of the unit's NAM model slots. Its picker shows each model's
    gear type and badges and sorts by number, name or type and filters by
    gear type (the last choice holds for every NAM picker of the run). One
    .nam or .syx file dropped on it is checked and, once the user agrees,
    prepared as the SysEx download of one slot (or of the scratchpad, target
    127) for the listeners. Message thread only. */
class NamModelDropdown : public QvDropDownCtrl,
                         public juce::FileDragAndDropTarget
{
public:
    /** Told when a download has been prepared in getMessages. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void namModelDownloadPrepared (NamModelDropdown& dropDown) = 0;
    };

    using MetadataSource = std::function<bool (int modelIndex, VYX_NAM::NAM_METADATA& out)>;

    NamModelDropdown();
    ~NamModelDropdown() override;

    static std::unique_ptr<NamModelDropdown> createFromSettings (const DropDownProperties& properties);

    void setSlotImages (const juce::Drawable* amp, const juce::Drawable* cab, const juce::Drawable* pedal,
                        const juce::Drawable* untyped, int cellSize, int cellGap);
    void setDeviceModel (juce::uint8 model) noexcept { deviceModel = model; }
    void setMetadataSource (MetadataSource source) { getMetadata = std::move (source); }
    /** 127 auditions to the scratchpad; anything else installs into the slot. */
    void setTarget (int newTarget, int newSlot) noexcept
    {
        target = (juce::uint16) newTarget;
        slot = (juce::uint16) newSlot;
    }
    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    bool getPickerSetup (PickerSetup& setup) override;
    void decoratePickerItem (const DropDownItem& item, SLC_ITEM& listItem) override;

    /** The drop flow: checks the file, asks, prepares the download on OK.
        Answers whether the control still exists after its dialogs. */
    bool installFile (const juce::String& path);

    /** The sort and filter the NAM pickers of this run start with. */
    static int getRememberedSort() noexcept;
    static int getRememberedFilter() noexcept;
    static void setRemembered (int sortIndex, int filterIndex) noexcept;

    /** The extension from the last dot after the last separator, dot included. */
    static juce::String extensionOf (const juce::String& path);

    const juce::Array<juce::MidiMessage>& getMessages() const noexcept { return messages; }
    bool isDragOver() const noexcept { return dragOver; }
    const NamModelData& getModelBuffer() const noexcept { return *modelBuffer; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void paint (juce::Graphics&) override;

    juce::Colour dropHighlightColour { 0xFFFFBC00 };

private:
    /** The model read from the file into modelBuffer; the error text when it fails. */
    bool readModelFile (const juce::File& file, juce::String& error);

    std::unique_ptr<NamModelData> modelBuffer;
    MetadataSource getMetadata;
    namgear::BadgeStyle badgeStyle;
    std::vector<std::unique_ptr<juce::Drawable>> badgeImages;
    juce::Array<juce::MidiMessage> messages;
    juce::ListenerList<Listener> listeners;
    juce::uint8 deviceModel = 0;
    juce::uint16 target = 0, slot = 0;
    bool dragOver = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (NamModelDropdown)
};
