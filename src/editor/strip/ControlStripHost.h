#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the control strip asks of the application around it: the command
    target's commands and tooltips, the one road of a file into the editor,
    the snapshot list, and the state of the main window's other panels (which
    tool panel shows, the tuner, the amp information popup, the pause state).

    The main window's content implements it; every answer has a harmless
    default, so a strip without a host (tests, the gallery) shows and reacts
    but starts nothing. Message thread only. */
class ControlStripHost
{
public:
    virtual ~ControlStripHost() = default;

    /** Runs an application command (its argument in bits 16 to 31). */
    virtual void invokeCommand (int /*commandId*/) {}
    /** The command's tooltip (its description or name with its keys); empty when none. */
    virtual juce::String getCommandTooltip (int /*commandId*/) { return {}; }
    /** The application's command manager, for the command menus; none: plain items. */
    virtual juce::ApplicationCommandManager* getCommandManager() { return nullptr; }

    /** Opens or imports the file by its type; false when nothing was done. */
    virtual bool openFile (const juce::File& /*file*/, bool /*rememberFolder*/) { return false; }

    /** The snapshot list: a new entry, the "Load Snapshot" submenu, loading one. */
    virtual void addSnapshot (const juce::String& /*name*/, const juce::String& /*path*/) {}
    virtual void buildLoadSnapshotMenu (juce::PopupMenu& /*menu*/) {}
    virtual void loadSnapshot (int /*index*/) {}

    /** The tool panels that light a tool button, in the order the buttons test them. */
    enum class ToolPanel
    {
        quickBuild,
        performControls,
        switchEditor,
        perPresetSwitchEditor,
        sceneManager,
        setLists
    };
    virtual bool isToolPanelShown (ToolPanel) const { return false; }
    /** The block the effect editor shows (0: none). */
    virtual int getEditorBlockId() const { return 0; }
    /** Whether the grid shows its block information. */
    virtual bool isBlockInfoShown() const { return false; }
    virtual bool isTunerShown() const { return false; }

    /** The amp information popup: shown, toggled from the amp labels, told the identity changed. */
    virtual bool isAmpInfoShown() const { return false; }
    virtual void toggleAmpInfo() {}
    virtual void refreshAmpInfoIdentity() {}

    /** The main window's broadcast code (1: connection or pause state changed). */
    virtual int getBroadcastEvent() const { return 0; }
    /** Whether communication with the unit is paused. */
    virtual bool isCommunicationPaused() const { return false; }

    /** The application's menu bar drops its cached menus, so that they are
        rebuilt with the current command states. */
    virtual void dropCachedMenus() {}

    /** Masks the names on the effect editor and the Scene Manager too. */
    virtual void setNameMasking (bool /*masked*/) {}

    /** The preset bundle the device manager holds goes to the bundle-export dialog. */
    virtual void exportPresetBundle() {}
};
