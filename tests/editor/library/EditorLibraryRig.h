#pragma once

// The effect editor with the block library on a temporary folder, the
// library's naming dialog and a window stand-in that records what the
// editor asks of it: the editor's library, menu and slot tests share it.
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorResources.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "editor/modifier/ModifierDialog.h"
#include "model/grid/BlockData.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/TempFolder.h"
#include "widgets/VYXLabelComponent.h"

#include <cstring>
#include <functional>
#include <vector>

namespace editorlibtest
{
/** The window around the editor: the naming dialog, the block records of the
    last library query, the bubble, the commands and the menus. */
struct LibraryHost : EffectEditorHost
{
    void performCommand (int id) override { commands.push_back (id); }
    void showBubbleMessage (const juce::String& text, int ms) override { bubbles.push_back ({ text, ms }); }
    BlockLibrarySaveDlg* getBlockLibrarySaveDlg() override { return dialog; }
    bool copyBlockRecords (std::vector<BlockData>& out) override
    {
        out = records;
        return true;
    }
    const BlockData* getChannelClipboard() override { return clipboard.has_value() ? &*clipboard : nullptr; }
    ModifierDialog* getModifierDialog() override { return modifier; }
    juce::Component* getVisiblePerformPanel() override { return performPanel; }
    int showPopupMenu (juce::PopupMenu& menu, juce::Component*) override
    {
        shownMenus.push_back (menu);
        return menuAnswer;
    }

    BlockLibrarySaveDlg* dialog = nullptr;
    ModifierDialog* modifier = nullptr;
    juce::Component* performPanel = nullptr;
    std::vector<BlockData> records;
    std::optional<BlockData> clipboard;
    std::vector<int> commands;
    std::vector<std::pair<juce::String, int>> bubbles;
    std::vector<juce::PopupMenu> shownMenus;
    int menuAnswer = 0;
};

/** The editor that keeps the performance slots it is asked to write. */
struct SlotEditor : TQ5EffectEditorContent
{
    using TQ5EffectEditorContent::TQ5EffectEditorContent;
    void setPerformControl (const PerformControlAssignment& a) override { slots.push_back (a); }
    std::vector<PerformControlAssignment> slots;
};

inline BlockData storedRecord (int block, juce::uint8 fill = 1)
{
    BlockData d (effectTypeOfBlock (block));
    d.setSourceBlockId ((juce::uint16) block);
    juce::MemoryBlock bytes (16, true);
    std::memset (bytes.getData(), fill, bytes.getSize());
    d.addDataChunk (bytes, false);
    return d;
}

struct Rig : editortest::EditorResources
{
    Rig()
    {
        load();
        library.configureForStartup ({ folder });
        library.setDevice (17, 13, 0);
        dialog = std::make_unique<BlockLibrarySaveDlg> (&skin, &library);
        host.dialog = dialog.get();
        ModifierDialog::Services m;
        m.comm.effectManager = &effects;
        m.comm.deviceManager = &device;
        m.skinManager = &skin;
        m.layoutManager = &layouts;
        m.controlManager = &controls;
        m.settings = &settings;
        modifier = std::make_unique<ModifierDialog> (m);
        host.modifier = modifier.get();
        makeEditor();
    }

    void makeEditor()
    {
        auto s = services();
        s.blockLibrary = &library;
        s.jobRunner = jobRunner;
        editor = std::make_unique<SlotEditor> (s, &host);
        DeviceInfo info;
        info.firmwareMajor = 13;
        info.model = 17;
        editor->setUnitIdentity (info);
        editor->setConnected (true);
    }

    /** The preset as the polling thread would have published it: its name
        and blocks in grid order, each with its channel count and channel. */
    struct Placed
    {
        int block, channels, channel;
    };
    void publish (const juce::String& presetName, const std::vector<Placed>& blocks, bool edited = false, int preset = 1)
    {
        DeviceStatus status;
        status.bytes[0] = (juce::uint8) preset;
        status.bytes[4] = edited ? 1 : 0;
        const auto utf8 = presetName.toStdString();
        std::memcpy (status.bytes.data() + 16, utf8.c_str(), juce::jmin ((size_t) 31, utf8.size()));
        std::vector<BlockState> states;
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            status.bytes[304 + 4 * i] = (juce::uint8) (blocks[i].block & 0xFF);
            status.bytes[305 + 4 * i] = (juce::uint8) (blocks[i].block >> 8);
            BlockState st;
            st.writeInt32 (0, blocks[i].block);
            st.writeInt32 (16, blocks[i].channel);
            st.writeInt32 (24, blocks[i].channels);
            states.push_back (st);
        }
        published.publishedStatusValid = true;
        published.publishedStatus = status;
        published.publishedBlockStates = states;
        device.setPollingPublishArea (&published);
        device.setPollingResultsEnabled (true);
        device.copyPollingResults();
    }

    /** Adds an item of the block's type to the library (written to its file). */
    int addItem (int block, const juce::String& name, bool channelOnly = false)
    {
        auto d = std::make_unique<BlockData> (storedRecord (block));
        d->setName (name);
        d->setChannelOnly (channelOnly, 0);
        const int n = library.addItemUnchecked (std::move (d), true, true);
        library.saveModifiedItems();
        return n;
    }

    juce::StringArray dropDownShortTexts() const
    {
        juce::StringArray out;
        auto* dd = editor->getLibraryDropDown();
        for (int i = 0; i < dd->getItemCount(); ++i)
            out.add (dd->getItem (i)->shortText);
        return out;
    }

    /** The modifier dialog's title while it is open; empty while closed. */
    juce::String modifierTitle() const
    {
        return modifier->isVisible() && modifier->getTitleLabel() != nullptr ? modifier->getTitleLabel()->getText() : juce::String();
    }

    juce::Colour libraryTextColour() const
    {
        return editor->getLibraryDropDown()->getValueLabel()->findColour (juce::Label::textColourId);
    }

    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp;
    juce::File folder = temp.folder.getChildFile ("Library");
    TQ5BlockLibraryManager library;
    DeviceJobRunner* jobRunner = nullptr;
    std::unique_ptr<BlockLibrarySaveDlg> dialog;
    std::unique_ptr<ModifierDialog> modifier;
    LibraryHost host;
    std::unique_ptr<SlotEditor> editor;
    PollingPublishArea published;
};
} // namespace editorlibtest
