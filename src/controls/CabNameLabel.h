#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/VYXLabelComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class GlobalConfiguration;
class LanguageFile;

/** What the cab name label needs of the device manager: the names and kinds
    of the cab banks, which banks take imports and exports, and the import
    and export operations. DeviceCabSource is the device manager's. */
class CabLabelDevice
{
public:
    virtual ~CabLabelDevice() = default;

    /** Name ("<EMPTY>" for an empty slot) and kind (0 standard, 1 Densiq,
        2 Plenix, 255 unknown); false for a bank outside 0..4. */
    virtual bool getCabName (int bank, int number, juce::String& name, int& kind) = 0;
    virtual bool isCabBankWritable (int bank) = 0;
    virtual bool isCabBankExportable (int bank) = 0;
    virtual bool isScratchpadCabBank (int bank) = 0;
    virtual bool isPlenixCabBank (int bank) = 0;
    virtual bool scratchpadTakesPlenix() = 0;
    /** The banks an import of that kind may go to. */
    virtual void getCabImportBanks (bool plenix, juce::Array<int>& banks) = 0;
    /** Queues "Import User Cab"; false when it cannot. */
    virtual bool importCab (int bank, int number, const juce::MemoryBlock& data) = 0;
    /** Queues "Export User Cab"; false for other banks or while busy. */
    virtual bool requestCabExport (int bank, int number) = 0;
    /** Whether "Export User Cab" is queued or running. */
    virtual bool isCabExportPending() = 0;
    /** Whether the last export read that slot. */
    virtual bool isExportedCabFrom (int bank, int number) = 0;
    virtual juce::MemoryBlock getExportedCab() = 0;
    /** The broadcaster of device-manager events and the event last published. */
    virtual juce::ChangeBroadcaster& getEventBroadcaster() = 0;
    virtual int getEventCode() = 0;
};

/** One file the IR converter has loaded: its kind by extension (1 .syx,
    2 .ir, 3 .wav, 4 other), sample count (65,536 for a Plenix cabinet),
    whether it was read, and the converter's result code (4: a cabinet that
    already holds Densiq data). */
struct CabImportItem
{
    enum Kind { syx = 1, ir = 2, wav = 3, other = 4 };
    static constexpr int densiqCabinet = 4;
    static constexpr int plenixSamples = 65536;

    int kind = other;
    int sampleCount = 0;
    bool ok = false;
    int resultCode = 0;
};

/** What the label needs of the IR converter of the cabinet files: load one
    file, then convert it with a processing mode (1 none, 2 auto trim,
    3 minimum phase) and an output format (1 standard, 2 Densiq, 3 Plenix). */
class CabImportConverter
{
public:
    virtual ~CabImportConverter() = default;
    virtual void clearItems() = 0;
    virtual void addFile (const juce::String& path) = 0;
    virtual bool loadNextItem (CabImportItem& item) = 0;
    virtual bool convertItem (const CabImportItem& item, int processingMode, int outputFormat, juce::MemoryBlock& cabinet) = 0;
};

/** The name of the user cabinet a cab slot uses, coloured and captioned by
    its resolution kind, and the place to import a cabinet into that slot
    (a dropped file, "Import Cab...") or export it ("Export Cab...").

    The page tells it the bank and number it shows. An export registers the
    label with the device manager until the export ends: it finishes (event
    84, and only then when the dump is of its own slot) or the queue goes
    idle without it (event 1: aborted or failed). Import refusals are
    warning alerts. Codes: 1 a press (after the menu of a right press) or
    focus by click or Tab, 5-8 wheel and arrow steps. Message thread only. */
class CabNameLabel : public VYXLabelComponent,
                     public juce::FileDragAndDropTarget,
                     public juce::ChangeListener
{
public:
    static constexpr juce::uint32 standardColour = 0xFF008000;
    static constexpr juce::uint32 highResolutionColour = 0xFF9361E6;
    static constexpr juce::uint32 plainColour = 0xFFFFFFFF;
    static constexpr juce::uint32 dropHighlightColour = 0xFFFFBC00;
    static constexpr int exportFinishedEvent = 84;
    static constexpr int idleEvent = 1;

    struct Services
    {
        CabLabelDevice* device = nullptr;
        GlobalConfiguration* settings = nullptr;
        const LanguageFile* language = nullptr;
        /** Makes the label's converter at its first import (none: every file is refused). */
        std::function<std::unique_ptr<CabImportConverter>()> makeConverter;
    };

    explicit CabNameLabel (const Services& services);
    ~CabNameLabel() override;

    /** nullptr when the template was not loaded. */
    static std::unique_ptr<CabNameLabel> createFromSettings (const LabelProperties& properties, const Services& services);

    void setCabBank (int bank);
    void setCabNumber (int number);
    int getCabBank() const noexcept { return cabBank; }
    int getCabNumber() const noexcept { return cabNumber; }
    void setColourByKind (bool b) noexcept { colourByKind = b; }
    bool getColourByKind() const noexcept { return colourByKind; }
    /** The converter the label imports through (owned), in place of one the
        services would make; none at all refuses every file. */
    void setConverter (std::unique_ptr<CabImportConverter> converter);

    void refreshCabName();
    void importFile (const juce::String& path);

    /** The right-press menu: "Import Cab..." (1) and "Export Cab..." (2),
        both usable only on a bank whose cabinets can be exported. */
    juce::PopupMenu makeMenu() const;

    /** The two menu commands, for the menu and for tests. */
    void chooseImportFile();
    void startExport();
    bool isWaitingForExport() const noexcept { return waitingForExport; }
    bool isDragOver() const noexcept { return dragOver; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void paint (juce::Graphics&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int, int) override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void showMenu();
    void stopWaiting();
    void finishExport();
    void refuse (const juce::String& message) const;
    juce::File documentsOr (const juce::String& folder) const;

    Services services;
    std::unique_ptr<CabImportConverter> converter;
    int cabBank = -1;
    int cabNumber = -1;
    bool colourByKind = true;
    bool dragOver = false;
    bool reportsClicks = false;
    bool waitingForExport = false;
    int exportBank = -1, exportNumber = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CabNameLabel)
};
