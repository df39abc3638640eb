#pragma once

#include "device/state/panels/QvComponentComm.h"
#include "widgets/LabelProperties.h"
#include "widgets/VYXToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class QvToggleCtrl;
class SkinManager;
class TrevGlobalConfiguration;
class VYXMeter;

/**
    The unit's analog and USB input and output levels as vertical bar meters
    in four groups ("ANALOG IN", "ANALOG OUT", "USB IN", "USB OUT"), each with
    a toggle that switches its polling on or off; the analog inputs also show
    a "CLIP" mark that holds for 1.5 s after the last clipping level.

    The content of the I/O meters window (MetersWindow). Its owner adds the
    meter pairs once (addMeterPair), calls setEnabledSections whenever the
    window is shown and poll on every tick of the main timer. While the panel
    is showing the poll asks the unit for the level of every meter of the
    enabled groups (command 76, the meter id as the parameter), at most once
    every 33 x r ms and only while fewer than 50 transactions are queued; the
    replies set the meters. Which groups are on is bit i of the setting
    METERS_ENABLED_SECTIONS; switching a group off cancels its requests
    still waiting in the queue.

    Message thread only.
*/
class MetersPanel : public juce::Component,
                    public juce::ChangeListener,
                    public QvComponentComm
{
public:
    static constexpr int groupCount = 4;
    static constexpr int maxPairs = 4;
    static constexpr juce::uint32 levelCommand = 76;
    static constexpr int queueLimit = 50;
    static constexpr juce::uint32 clipHoldMs = 1500;
    static constexpr float clipLevel = 0.8912f;   // -1 dB
    static constexpr int meterWidth = 20, meterHeight = 120, titleHeight = 28;

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // the poll period and the enabled groups
    };

    /** One meter: its id at the unit (-1: none), label and the widget. */
    struct MeterEntry
    {
        int id = -1;
        juce::String label;
        juce::Rectangle<int> labelArea, clipArea;
        std::unique_ptr<VYXMeter> meter;
        bool clipLit = false;
        juce::uint32 clipTime = 0;
    };

    struct MeterPair
    {
        MeterEntry left, right;
    };

    struct MeterGroup
    {
        juce::String name;
        bool input = false;     // cyan when true, green otherwise
        bool enabled = false;
        bool hasClip = false;
        juce::Rectangle<int> titleArea;
        std::vector<std::unique_ptr<MeterPair>> pairs;
        std::unique_ptr<QvToggleCtrl> toggle;
    };

    /** The six fill colours of a meter (on and off of its three zones). */
    struct MeterColours
    {
        juce::uint32 on, off, preClipOn, preClipOff, clipOn, clipOff;
    };

    explicit MetersPanel (const Services& services);
    ~MetersPanel() override;

    /** The four groups' pairs as the editor shows them. */
    void addStandardPairs();

    /** False when the group already has four pairs (or is no group); an id
        below 0 is a pair without that meter. */
    bool addMeterPair (int group, int leftId, int rightId, const juce::String& leftLabel, const juce::String& rightLabel);
    void removeAllMeters();

    /** The window is being shown: the model byte, the groups from the
        settings, every meter cleared. */
    void setEnabledSections (juce::uint8 model);

    /** Once per main-timer tick, shown or not. */
    void poll();

    /** The level a linear gain shows: -80..0 dB over 0..1; NaN gives 0. */
    static float levelOfGain (float gain) noexcept;

    /** The colours of a meter of the group in its state. */
    static MeterColours coloursFor (const MeterGroup& group, bool clipLit) noexcept;

    const MeterGroup& getGroup (int index) const { return *groups[(size_t) index]; }
    juce::uint32 getLastRequestTime() const noexcept { return lastRequest; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void handleCommandReply (SysExTransaction* transaction) override;
    void paint (juce::Graphics&) override;

private:
    void readSkin();
    void layOut();
    void setGroupEnabled (int index, bool enabled);
    void forgetAnsweredRequests();
    void cancelQueuedLevels (int index);
    void resetMeters (MeterGroup& group);
    void showLevel (juce::uint32 id, float gain);
    void expireClipMarks (juce::uint32 now);
    static void colourMeter (const MeterGroup& group, MeterEntry& entry);

    Services services;
    std::array<std::unique_ptr<MeterGroup>, groupCount> groups;
    LabelProperties titleLook, meterLook;
    ToggleProperties toggleLook;
    juce::uint32 lastRequest = 0;
    /** Each group's level requests still on the pending list. */
    std::array<juce::Array<SysExTransactionPtr>, groupCount> queuedLevels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetersPanel)
};
