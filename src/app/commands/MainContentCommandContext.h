#pragma once

#include "app/commands/CommandContext.h"

class MainContentComponent;

/** The command target's view of the main content: the visible dialog, the
    memory manager and performance controls as shown or hidden, the focused
    panel's undo manager, the grid's selected cell and commands (Delete,
    Disconnect All, the cell an insert re-selects, keyboard mode, block
    information), and the content's own commands (the I/O meters as a
    command message, the firmware tool's request, the bundle import dialog). The panels (the grid's
    selection, the effect editor's block, the control strip's editors, the
    browser) answer through this class from their slots; a panel whose slot
    is empty (the browser) reads as absent. Owned by the
    application beside the main window; message thread only. */
class MainContentCommandContext : public CommandContext
{
public:
    explicit MainContentCommandContext (MainContentComponent& content) : content (content) {}

    bool isDialogOpen() override;
    bool isManagerShown() override;
    bool isPerformanceShown() override;
    juce::UndoManager* getFocusedUndoManager() override;
    bool getSelectedCell (int& row, int& column) override;
    bool performPanelCommand (int commandId, int argument) override;
    BrowserState getBrowserState() override;
    int getEditorBlockId() override;
    juce::String getEditorChannelLabel (int channel) override;
    bool isLibraryEntrySelected() override;
    bool runParamImportScript (const juce::File& file) override;
    bool hasEffectEditor() override;
    bool showBundleImport (const juce::File& file, juce::String& message) override;
    bool requestFirmwareTool (const juce::String& path) override;
    bool isPresetNameEditorOpen() override;
    juce::Component* getContentComponent() override;
    void closeDialogs() override;
    void hideToolPanels() override;

private:
    MainContentComponent& content;
};
