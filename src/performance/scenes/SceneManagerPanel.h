#pragma once

#include "model/vocabulary/CommandId.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/panels/QvComponentComm.h"
#include "performance/scenes/SceneControl.h"
#include "performance/scenes/SceneServices.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class QvDropDownCtrl;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;

/**
    The Scene Manager: the eight scenes of the current preset as eight rows
    (SceneControl) and, for up to four blocks of the preset chosen in the
    block columns, the bypass state and channel of each block in every scene.

    The columns list the grid's blocks (no shunts) and "Controllers", in the
    block-list order; Reset puts them back to Amp 1, Cab 1, Drive 1 and
    Delay 1 where the preset has them (else the first block no other column
    shows). With tracking on, the first column follows the grid's selected
    block. A column's menu sets its block's bypass or channel in all scenes
    or spreads a channel pattern over them, offering only the channels the
    block has; the scene-name menu clears all eight names at once.

    The poll, once per main-timer tick: while showing, the status gives the
    current scene, the names (an open name editor is left alone) and, when
    its 192-byte grid table changed, new block lists; each row polls while
    fewer than 20 transactions are queued, the gate asked again before each
    row so that a pass never queues more than one row's queries above it.

    The main content makes it once, hidden, at (0, 522, 1280, 410); the
    command "Scene Manager" (2407) shows it (after the firmware gate) and
    hides it. Message thread only.
*/
class SceneManagerPanel : public juce::Component,
                          public juce::ChangeListener,
                          public juce::Button::Listener,
                          public VYXResizableComponent,
                          public QvComponentComm
{
public:
    static constexpr int rowCount = 8;
    static constexpr int columnCount = SceneControl::columnCount;
    static constexpr int queueGate = 20;
    static constexpr int toggleCommand = CMD_SCENE_MANAGER;
    static constexpr int controllersBlock = 2;
    static constexpr int defaultBlocks[columnCount] = { 58, 62, 118, 70 };
    static const juce::Rectangle<int> defaultBounds;

    /** Column menu ids. */
    enum ColumnMenuId
    {
        bypassAll = 1,
        engageAll = 2,
        channelAll = 3,    // 3..6: A..D
        patternAbcd = 7,   // A-B-C-D-A-B-C-D
        patternAabb = 8    // A-A-B-B-C-C-D-D
    };

    explicit SceneManagerPanel (const SceneServices& services);
    ~SceneManagerPanel() override;

    /** Asks the firmware gate: shows the panel in front with the focus, or
        the gate's text in an alert titled "Scene Manager". */
    void showPanel();
    /** Hides the panel and cancels its own requests (the rows' stay). */
    void hidePanel();

    void poll();
    /** The panel's and the rows' replies only (while not connected). */
    void serviceAllRequests();

    void refreshBlockChoices();
    void selectColumnBlock (int column, int wanted, int fallback);
    void setColumnBlock (int column, int blockId);
    void resetColumns();

    juce::PopupMenu buildColumnMenu (int column);
    void performColumnMenuItem (int column, int id);
    void showColumnMenu (int column);
    void setBypassInAllScenes (int blockId, int value);
    void setChannelInAllScenes (int blockId, const std::function<int (int scene)>& channelOfScene);
    void clearAllNames();
    void showSceneNameMenu();

    /** The two-tone mask over the eight scene names. */
    void setNameMasking (bool masked);

    /** The block a column shows (0: none). */
    int getColumnBlock (int column) const;
    bool isTracking() const noexcept { return tracking; }
    bool isStatusValid() const noexcept { return statusValid; }
    SceneControl* getRow (int index) const { return rows[(size_t) index].get(); }
    QvDropDownCtrl* getBlockDropDown (int column) const { return blockColumns[(size_t) column].get(); }
    VYXLabelComponent* getColumnArrow (int column) const { return columnArrows[(size_t) column].get(); }
    VYXLabelComponent* getSceneNameArrow() const noexcept { return labelSceneNameArrow.get(); }
    VYXPaintedButton* getTrackingButton() const noexcept { return btnTracking.get(); }
    VYXPaintedButton* getResetButton() const noexcept { return btnReset.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

private:
    void buildFromSkin();
    void buildWidget (const juce::XmlElement& element);
    void buildRows (const juce::XmlElement& element, const juce::XmlElement* rowTemplate);
    void buildColumnWidgets (const juce::XmlElement& section);
    void readStatus();
    void showStatus();
    void followGridSelection();
    void pollRows();
    void emptyColumn (int column);
    bool otherColumnShows (int column, int blockId) const;
    int knownChannelCount (int column) const;

    SceneServices services;
    DeviceInfo deviceInfo;
    bool statusValid = false;
    DeviceStatus lastStatus;
    bool choicesDirty = true;
    bool tracking = false;
    PanelProperties gridPanel;

    std::array<std::unique_ptr<SceneControl>, rowCount> rows;
    std::array<std::unique_ptr<QvDropDownCtrl>, columnCount> blockColumns;
    std::array<std::unique_ptr<VYXLabelComponent>, columnCount> columnArrows;
    std::unique_ptr<VYXLabelComponent> labelSceneNum, labelSceneName, labelSceneNameArrow;
    std::unique_ptr<VYXPaintedButton> btnTracking, btnReset;
    std::unique_ptr<VYXDrawableButton> btnClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneManagerPanel)
};
