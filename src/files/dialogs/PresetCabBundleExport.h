#pragma once

#include "files/bundle/PresetBundleMap.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VYXCheckBox;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;

/**
    The dialog in which the user picks which cabinets and NAM models of the
    preset the device manager has just read go into a preset bundle, and
    saves the bundle file.

    It covers the whole main window (a darkened veil, a panel in the middle)
    and is built from the skin's "PresetCabBundleExport" section (or
    "PresetCabBundleExportNAM" for a unit with NAM models): its named widgets
    and one group per Block element, each group a box per channel and slot
    made from the IR_BLOCK_CTRL template. A box is ticked and enabled for an
    item with data (a muted cabinet starts unticked), disabled for an absent
    item or a block not on the grid, and shown locked (its box replaced by a
    padlock and its text) for a cabinet that cannot be exported, such as a
    factory one. With no preset data nothing can be exported: Export is
    disabled and the warning says why.

    Export asks for a file (the chooser service), writes the ticked items
    and the preset as a ".vyxBundle" archive and remembers the folder; a
    failed write is reported in an alert and the dialog stays open. Close,
    Cancel and Escape hide it.

    The main window's content creates one, hidden, and owns it; it works on
    its own copy of the bundle map. Message thread only.
*/
class PresetCabBundleExport : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public VYXResizableComponent
{
public:
    struct Services
    {
        SkinManager* skin = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
    };

    static constexpr int designWidth = 1280, designHeight = 932;
    static constexpr int namPlayerType = 60;

    explicit PresetCabBundleExport (const Services& services);
    ~PresetCabBundleExport() override;

    /** Fills from the map (none: an empty map) with the blocks the device
        manager's grid holds, and shows the dialog. */
    void fillFromPreset (const PresetBundleMap* map);
    /** The same with the grid's blocks given. */
    void fillFromPreset (const PresetBundleMap* map, const std::vector<int>& placedBlocks);

    /** Asks for the file and writes the bundle; true when it was written. */
    bool exportBundle();
    void hideDialog();

    /** "To Export: Preset with %d IR%s, %d NAM model%s" for the ticked boxes. */
    juce::String summaryText() const;
    int countTicked (bool namGroups) const;

    // What the owner's tests and the gallery look at.
    struct Row
    {
        int channel = 0, slot = 0;
        std::unique_ptr<VYXCheckBox> box;
        std::unique_ptr<VYXLabelComponent> lockedLabel, lockIcon, channelLabel, slotLabel;
        bool locked = false;
    };
    struct Group
    {
        int blockId = 0;
        bool nam = false;
        bool labelled = false;   // channel and slot labels stand beside the boxes
        int channels = 0, slots = 0;
        juce::Rectangle<int> frame;
        std::unique_ptr<VYXLabelComponent> caption;
        std::vector<std::unique_ptr<Row>> rows;
    };
    const std::vector<std::unique_ptr<Group>>& getGroups() const noexcept { return groups; }
    Row* findRow (int blockId, int channel, int slot) const;
    const juce::String& getSectionName() const noexcept { return sectionName; }
    const PresetBundleMap& getExportMap() const noexcept { return exportMap; }
    VYXLabelComponent* getLabel (const juce::String& name) const;
    VYXPaintedButton* getExportButton() const noexcept { return btnExport.get(); }
    VYXPaintedButton* getCancelButton() const noexcept { return btnCancel.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }
    juce::Rectangle<int> getPanelBounds() const noexcept { return panel; }

    //==========================================================================
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void applyScaleFactor (bool apply) override;

private:
    void buildFromSkin (const juce::String& name);
    void clearWidgets();
    void readWidget (const juce::XmlElement& widget);
    void readGroup (const juce::XmlElement& block, const juce::XmlElement* templ);
    void fillRow (Group& group, Row& row, bool placed);
    void showLocked (Row& row, bool locked, const juce::String& text);
    void updateSummary();
    juce::String chooseSectionName() const;

    Services services;
    juce::String sectionName;
    juce::Rectangle<int> panel;
    int titleBarHeight = 28;
    juce::Colour titleColour { 0xff444444 }, bodyColour { 0xff2d2d2d };
    juce::Rectangle<int> footer;
    juce::Colour footerColour { 0xff25262a };
    juce::Colour frameColour { 0xff45474d };
    PresetBundleMap exportMap;
    bool hasPresetData = false;

    std::vector<std::unique_ptr<Group>> groups;
    std::vector<std::pair<juce::String, std::unique_ptr<VYXLabelComponent>>> labels;
    std::unique_ptr<VYXDrawableButton> btnClose;
    std::unique_ptr<VYXPaintedButton> btnCancel, btnExport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCabBundleExport)
};
