#pragma once

#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class BlockLibraryManager;
class SkinManager;
class VYXCheckBox;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;

/** What the block library's naming dialog is asked for. */
enum class BlockLibrarySaveMode
{
    save = 1,     // a new item: "Save"
    saveAs = 2,   // under another name: "Save As"
    rename = 3    // an item's new name: "Rename"
};

/**
    The block library's naming dialog: an overlay over the whole main window
    (a darkened veil with a small panel in the middle) that asks for the name
    under which a block, or one channel of it, goes into the library, or for
    an item's new name. It holds a title, a description, the name box (at
    most 31 printable ASCII characters), the choice between the current
    channel and the entire block (not shown when renaming) and the buttons
    Save and Cancel.

    The dialog only collects the input. The one who opens it (showFor) is its
    listener until it is hidden: Save and Return reach blockLibrarySaveClicked,
    Cancel, the close button and Escape blockLibrarySaveCancelled; the
    listener reads the name, mode, UUID and channel choice back, checks the
    name, saves or renames, and hides the dialog (or, refusing the name,
    calls focusNameEditor and leaves it open).

    The look comes from the skin's "BlockLibraryNameDialog" section, whose
    widget positions count from the panel's top-left corner. The main
    window's content creates one, hidden, and owns it; the dialog owns its
    widgets. Message thread only.
*/
class BlockLibrarySaveDlg : public juce::Component,
                            public juce::Button::Listener,
                            public juce::ChangeListener,
                            public VYXResizableComponent
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void blockLibrarySaveClicked() = 0;
        virtual void blockLibrarySaveCancelled() = 0;
    };

    static constexpr int nameLength = 31;
    static const juce::Rectangle<int> panelBounds, innerBounds;
    static constexpr int headerHeight = 28;

    BlockLibrarySaveDlg (SkinManager* skinManager, BlockLibraryManager* library);
    ~BlockLibrarySaveDlg() override;

    /** Reads the skin section, replacing the widgets it names. */
    virtual void applySkin();

    /** Opens the dialog for the listener: the title "Library: " and the
        mode's word, the name box filled (the given name; without one the
        name of the item with that UUID; else the title), all of it selected,
        and "Current Channel" chosen. The channel choice is hidden when
        renaming. */
    void showFor (Listener* listener, BlockLibrarySaveMode mode, const juce::Uuid& uuid, const juce::String& name);
    /** Hides the dialog, stops it taking the focus and forgets the listener. */
    void hideDialog();
    /** Selects the whole name and gives the name box the focus (after a refused name). */
    void focusNameEditor();

    juce::String getEnteredName() const;
    BlockLibrarySaveMode getMode() const noexcept { return mode; }
    const juce::Uuid& getUuid() const noexcept { return uuid; }
    bool isCurrentChannelChosen() const;
    Listener* getListener() const noexcept { return listener; }

    void notifySaveClicked();
    void notifyCancelled();

    /** The mode's word: "Save", "Save As" or "Rename". */
    static juce::String titleOf (BlockLibrarySaveMode mode);
    /** The 95 printable ASCII characters, 0x20 to 0x7E: what a name may hold. */
    static juce::String allowedNameCharacters();

    // The widgets, for the owner's tests and the gallery (none while the skin lacks them).
    VYXLabelComponent* getTitleLabel() const noexcept { return labelTitle.get(); }
    VYXLabelComponent* getDescriptionLabel() const noexcept { return labelDescription.get(); }
    juce::TextEditor* getNameEditor() const noexcept { return editBox.get(); }
    VYXCheckBox* getEntireBlockChoice() const noexcept { return checkEntireBlock.get(); }
    VYXCheckBox* getCurrentChannelChoice() const noexcept { return checkCurrentChannel.get(); }
    VYXLabelComponent* getChannelIcon() const noexcept { return labelChannelSvg.get(); }
    VYXLabelComponent* getBlockIcon() const noexcept { return labelBlockSvg.get(); }
    VYXPaintedButton* getSaveButton() const noexcept { return btnSave.get(); }
    VYXPaintedButton* getCancelButton() const noexcept { return btnCancel.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }

    //==========================================================================
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void applyScaleFactor (bool apply) override;

private:
    void readWidget (juce::XmlElement& widget);
    template <typename Widget>
    void install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made);

    SkinManager* skin = nullptr;
    BlockLibraryManager* library = nullptr;
    Listener* listener = nullptr;
    BlockLibrarySaveMode mode = BlockLibrarySaveMode::save;
    juce::Uuid uuid = juce::Uuid::null();

    std::unique_ptr<VYXLabelComponent> labelTitle, labelDescription, labelChannelSvg, labelBlockSvg;
    std::unique_ptr<VYXDrawableButton> btnClose;
    std::unique_ptr<VYXPaintedButton> btnSave, btnCancel;
    std::unique_ptr<juce::TextEditor> editBox;
    std::unique_ptr<VYXCheckBox> checkEntireBlock, checkCurrentChannel;
    RoundedRectProperties slotSaveButton, slotCancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlockLibrarySaveDlg)
};
