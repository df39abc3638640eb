#pragma once

#include "app/preferences/WindowCommandHandlers.h"
#include "app/preferences/WindowCommands.h"

class EffectEditorContent;
class GridUnitContent;
class MainAppWindow;
class TrevCommandTarget;

/** The Preferences dialog and the window commands in today's main window:
    the dialog fills the main content's preferences slot (the content owns,
    scales and wires it), and the window's title-bar commands go to the
    window commands, which reach the content's dialogs, tool panels, grid,
    effect editor, undo client and firmware-tool request through this host. With the command
    target, the target's window handlers are these commands, and the pages
    run their commands through the target as every other command runs.

    The port reopening and the pause request go to the main window, whose
    tick owns the connection. Owned by the application
    object and deleted before the main window; message thread only.
*/
class MainWindowPreferences : private WindowCommandHost
{
public:
    MainWindowPreferences (MainAppWindow& window, PreferencesServices services, TrevCommandTarget* target = nullptr);
    ~MainWindowPreferences() override;

    WindowCommands& getCommands() noexcept { return commands; }
    /** What to install as the command target's handlers. */
    WindowCommandHandlers& getHandlers() noexcept { return handlers; }
    /** The dialog in the content's slot (null once the content is gone). */
    PreferencesDialog* getDialog() const noexcept;

private:
    bool isDialogVisible() override;
    bool closeDialogs() override;
    PreferencesDialog* getPreferencesDialog() override { return getDialog(); }
    juce::ResizableWindow* getMainWindow() override;
    juce::Rectangle<int> getDefaultWindowSize() override;
    bool hasMidiLink() override { return true; }
    void requestPause() override;
    void reopenInputPort() override;
    void reopenOutputPort() override;
    void setTooltipsEnabled (bool enabled) override;
    ToolPanel* getToolPanel (int commandId) override;
    bool hasToolPanel (int commandId) override;
    void hideToolPanels() override;
    void requestFirmwareTool() override;
    bool provides (int commandId) override;
    void openTuner (int modelByte) override;

    /** Opens the content's songs dialog for the connected unit's model. */
    void showSongsDialog() override;
    void showPresetLeveling (int modelByte) override;
    /** Opens the exchange window for the unit, offering the models' presets. */
    void showExchangeWindow (const juce::Array<int>& acceptedModels, const DeviceInfo& unit, int presetNumberBase) override;
    bool hasGrid() override { return getGrid() != nullptr; }
    int getSelectedGridCell() override;
    void clearGridSelection() override;
    void pressGridCell (int cell) override;
    int getEditorBlock() override;
    void selectNoEditorBlock() override;

    GridUnitContent* getGrid() const;
    EffectEditorContent* getEditor() const;

    /** The pages' commands: through the command target when there is one. */
    struct PageCommands : PreferencesCommandTarget
    {
        WindowCommands* commands = nullptr;
        TrevCommandTarget* target = nullptr;
        bool invokeDirectly (int commandId) override;
    };

    MainAppWindow& window;
    WindowCommands commands;
    WindowCommandHandlers handlers;
    PageCommands pageCommands;
    juce::Component::SafePointer<juce::Component> dialog;
};
