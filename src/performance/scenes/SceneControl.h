#pragma once

#include "model/vocabulary/CommandId.h"
#include "model/definitions/TimedFlag.h"
#include "performance/scenes/SceneServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class DropDownCtrl;
class QvDropDownCtrl;
class QvPaintedButton;
class VYXLabelComponent;
class VYXPaintedButton;

/** The block one column of a scene row shows. */
struct SceneRowColumn
{
    static constexpr juce::int32 noParameter = 0xFFFF;

    juce::int32 blockId = 0;                  // 0: no block
    juce::int32 bypassParameter = noParameter;
    juce::int32 channelCount = 0;             // 0: not read yet
};

/** One outstanding scene query and what its replies said. */
struct SceneQuery
{
    TimedFlag flag { 3000 };
    int replies = 0;
    juce::int32 previous = 0;
    juce::int32 value = 0;

    void replied (juce::int32 v) noexcept
    {
        ++replies;
        previous = value;
        value = v;
        flag.clear();
    }
};

/** The channel (88), bypass (90) and modifier (57) queries of one column. */
struct SceneQueryFlags
{
    SceneQuery channel, bypass, modifier;
};

/**
    One row of the scene manager: scene i's number button (selects the
    scene), its name (double-click to edit; 31 printable characters, queued
    as "Set Scene Name" with trailing blanks cut), a menu arrow (copy, swap,
    all blocks) and, for each of the panel's four block columns, a bypass
    button and a channel drop-down showing that block's state in scene i.

    The row asks the unit for each column's channel, bypass state and bypass
    modifier every 100 x r ms, at most one of each outstanding (3,000 ms),
    through its own request mix-in; a reply updates every column that shows
    its block. A change goes out as command 22 or 18 (no payload) in the row
    of the current scene, else 87 or 89 with the scene as payload. A bypass
    driven by a modifier is refused with a warning and nothing is sent.

    The scene manager panel creates, places and assigns the rows and calls
    poll from its own poll. Message thread only.
*/
class SceneControl : public juce::Component,
                     public juce::ChangeListener,
                     public juce::Label::Listener,
                     public QvComponentComm
{
public:
    static constexpr int columnCount = 4;
    static constexpr int selectSceneCommand = CMD_SELECT_SCENE_1;   // + scene index
    static constexpr int copyEvent = 53, swapEvent = 55;
    static constexpr int maxNameLength = 31;

    /** Scene menu ids. */
    enum MenuId
    {
        copyToScene = 1,     // 1..8
        copyToAll = 9,
        copyToEnd = 10,
        swapWithScene = 101, // 101..108
        allBypass = 201,
        allEngage = 202,
        allChannel = 203     // 203..206
    };

    explicit SceneControl (const SceneServices& services);
    ~SceneControl() override;

    /** Builds the widgets from the row template (element SceneControl). */
    void buildFromSkin (const juce::XmlElement* templateElement);

    void setSceneIndex (int index);
    int getSceneIndex() const noexcept { return sceneIndex; }
    void setCurrent (bool isCurrent);
    bool isCurrent() const noexcept { return current; }

    /** The per-tick update: channel lists once the counts are known, the
        query round when due (only with a valid status while showing), then
        the replies. */
    void poll (bool statusValid);
    /** The tick of a row the queue gate holds back: the channel lists still
        follow the block states (nothing is asked of the unit for them), and
        the replies are serviced; no query round. */
    void pollHeldBack (bool statusValid);

    /** Gives a column its block (0: none): the record, the bypass button's
        enabling and modifier mark, an empty channel list and clear flags. */
    void assignColumn (int column, int blockId);

    void setChannelInScene (int scene, int blockId, int channel);
    void setBypassInScene (int scene, int blockId, int value);
    void setChannelForAllBlocks (int channel);
    void setBypassForAllBlocks (int value);
    void toggleBypass (int column);
    void editBypassModifier (int column);

    juce::PopupMenu buildSceneMenu();
    void performSceneMenuItem (int id);
    void showSceneMenu();

    /** The two-tone mask over the scene name (the control strip's masking). */
    void setNameMasked (bool masked);
    /** Shows the unit's name unless its editor is open. */
    void showName (const juce::String& name);

    const SceneRowColumn& getColumn (int column) const { return columns[(size_t) column]; }
    SceneQueryFlags& getQueries (int column) { return queries[(size_t) column]; }
    VYXPaintedButton* getSceneButton() const noexcept { return btnScene.get(); }
    VYXLabelComponent* getSceneArrow() const noexcept { return labelSceneArrow.get(); }
    VYXLabelComponent* getNameLabel() const noexcept { return labelName.get(); }
    QvPaintedButton* getBypassButton (int column) const { return bypass[(size_t) column].get(); }
    QvDropDownCtrl* getChannelDropDown (int column) const { return channel[(size_t) column].get(); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void labelTextChanged (juce::Label* label) override;
    void paint (juce::Graphics&) override;

    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void onChannelInScene (juce::uint16 block, juce::int32 value) override;
    void onBypassInScene (juce::uint16 block, juce::int32 value) override;

private:
    void buildWidget (const juce::XmlElement& element);
    void fillChannelLists();
    void sendQueries();
    void queue (bool built, const juce::MidiMessage& message);
    void forEachGridBlock (const std::function<void (int blockId, int channelCount, juce::int32 lastField)>& f) const;
    void controlChanged (juce::ChangeBroadcaster* source);

    SceneServices services;
    int sceneIndex = 255;
    bool current = false;
    juce::uint32 lastQueryTime = 0;
    std::array<SceneRowColumn, columnCount> columns;
    std::array<SceneQueryFlags, columnCount> queries;

    std::unique_ptr<VYXPaintedButton> btnScene;
    std::unique_ptr<VYXLabelComponent> labelSceneArrow;
    std::unique_ptr<VYXLabelComponent> labelName;
    std::array<std::unique_ptr<QvPaintedButton>, columnCount> bypass;
    std::array<std::unique_ptr<QvDropDownCtrl>, columnCount> channel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneControl)
};
