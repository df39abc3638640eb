#pragma once

#include "controls/PickerWindow.h"
#include "files/bundle/PresetBundleMap.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;
class TrevControlManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;

/**
    The dialog that shows a preset bundle read from a file and writes it to
    the unit: the bundle's preset (when the unit can take it), its cabinets
    (one row per archive entry, however many slots of the preset share it)
    and its NAM models, each with the unit location it is to be saved to.

    A location is chosen per row in the shared picker (in its Save mode),
    by Auto Pick (the first empty slots) or by Use Current (the locations the
    bundle names, or those it was renumbered to). Import hands a copy of the
    working map, with the chosen locations and selections written into it, to
    the device manager's "Import Preset Bundle"; when that finishes the dialog
    hides, names in a warning whatever was not written, and asks for the
    names of the unit's presets and cabinets again.

    A bundle from a model whose presets this unit cannot read, or one without
    preset data, has no preset row; a note says so and its cabinets and NAM
    models can still be imported. Cabinets in a bank the unit does not have as
    its user bank, and every cabinet of a bundle whose preset is not imported,
    are renumbered into the unit's first bank of their kind from 0.

    It covers the whole main window (a darkened veil, a panel in the middle),
    built from the skin's "PresetCabBundleImport" section. The main window's
    content creates one, hidden, and owns it; it listens to the device
    manager only while shown. Message thread only.
*/
class PresetCabBundleImport : public juce::Component,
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
        TrevControlManager* controls = nullptr;   // the pickers' resolution badges
        PickerWindow* picker = nullptr;           // the main content's shared picker
    };

    static constexpr int designWidth = 1280, designHeight = 932;
    static constexpr juce::uint32 greyName = 0xff666666;

    /** One table row: the preset, or one cabinet or NAM archive entry with
        every further item of its kind that shares the entry. */
    struct BundleRow
    {
        bool isPreset = false;
        int cabIndex = -1;
        int namIndex = -1;
        std::vector<int> members;
        bool hasTarget = false;
    };

    /** The table's rows and cells over the dialog's working map, and the
        picker a row opens. */
    class BundleModel : public juce::TableListBoxModel,
                        public juce::ChangeListener
    {
    public:
        explicit BundleModel (const Services& services) : picker (services.picker), services (services) {}
        ~BundleModel() override;

        int getNumRows() override { return (int) rows.size(); }
        void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
        void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
        void cellClicked (int row, int column, const juce::MouseEvent&) override;
        void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;
        void returnKeyPressed (int row) override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;

        void buildRows();
        void setAllTargets (bool on);
        void setRowTarget (int row, int location);
        int countSelectedLocations() const;
        /** The text of a cell as paintCell draws it (empty for PICK). */
        juce::String cellText (int row, int column) const;

        /** Every cabinet item that holds a Plenix cabinet (the first message
            stores a Plenix block, or the data is one). */
        static bool isPlenixCab (const CabData& cab);

        PresetBundleMap map;
        bool presetImportable = false;
        std::vector<BundleRow> rows;
        bool pickerShown = false;
        int currentRow = -1;

        juce::Colour rowColorEven { 0xff25262a }, rowColorOdd { 0xff2b2c31 }, rowColorSelected { 0xff4a3d14 };
        juce::Colour pickClrLockBg { 0xff45474d }, pickClrLockName { 0xffa2a5ab };
        juce::Colour pickClrUnlockBg { 0xffffbc00 }, pickClrUnlockName { 0xff1c1d20 };
        juce::Colour fontColour { 0xffe8e8ea };
        juce::Font font { 14.0f };
        juce::TableListBox* table = nullptr;
        /** The content's picker, held weakly: the content may let it go first. */
        juce::WeakReference<PickerWindow> picker;

    private:
        void openCabPicker (const BundleRow& row);
        void openPresetPicker();
        void openNamPicker (const BundleRow& row);
        void putPickerInSaveMode (int colourType);
        void repaintTable();

        Services services;
    };

    explicit PresetCabBundleImport (const Services& services);
    ~PresetCabBundleImport() override;

    /** Fills the dialog from a bundle that was read and shows it. */
    void showBundle (const PresetBundleMap& bundle);
    void hideDialog();
    /** The main window's tick, and the dialog's own choices: the selection label and Import follow the choices. */
    void updateSelectionLabel();
    void autoPick();
    void useCurrentLocations();
    /** Asks when rows have no location, then queues the import; true when queued. */
    bool startImport();

    /** The number of cabinet slots per block of the connected unit. */
    static int cabSlotsPerBlock (int model);
    /** Whether a unit of the connected model reads presets of a bundle of that model. */
    static bool acceptsPresetsOf (int connectedModel, int bundleModel);

    // What the owner's tests and the gallery look at.
    BundleModel& getModel() noexcept { return model; }
    juce::TableListBox* getTable() const noexcept { return itemTable.get(); }
    VYXLabelComponent* getLabel (const juce::String& name) const;
    VYXPaintedButton* getButton (const juce::String& name) const;
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }
    juce::Rectangle<int> getPanelBounds() const noexcept { return panel; }

    //==========================================================================
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

private:
    void buildFromSkin();
    void readWidget (const juce::XmlElement& widget);
    void readTableModel (const juce::XmlElement& widget);
    void filterItems (int slotsPerBlock, const juce::Array<int>& userBanks, const juce::Array<int>& plenixBanks);
    void finishImport();
    void stopListening();

    /** The table header in the table's own font. */
    struct HeaderLook : juce::LookAndFeel_V4
    {
        void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& name, int columnId,
                                    int width, int height, bool isMouseOver, bool isMouseDown, int columnFlags) override;
        juce::Font font { 13.0f };
        juce::Colour text { 0xffa2a5ab };
    };

    Services services;
    HeaderLook headerLook;
    BundleModel model;
    juce::Rectangle<int> panel, innerPanel;
    juce::Colour panelColour { 0xff25262a }, innerColour { 0xff1c1d20 };
    juce::String description, descriptionNam, noteTemplate;

    std::vector<std::pair<juce::String, std::unique_ptr<VYXLabelComponent>>> labels;
    std::vector<std::pair<juce::String, std::unique_ptr<VYXPaintedButton>>> buttons;
    std::unique_ptr<VYXDrawableButton> btnClose;
    std::unique_ptr<juce::TableListBox> itemTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCabBundleImport)
};
