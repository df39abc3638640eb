#pragma once

#include "editor/remote/MidiRemoteLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class PickerWindow;
class TrevControlManager;
class VYXEffectParam;

/**
    The Global block's "MIDI/Remote" page: six tabs of the unit's MIDI
    remote-control assignments (MidiRemoteLayout gives their rows), every
    control a parameter of the Global block built by the control manager.

    The panel only builds and arranges the controls. They report their
    changes to the change listener given at construction (the effect
    editor), which sends them like any page control and polls the current
    tab's controls (getCurrentPageControls); a tab change is told to the
    panel's listeners so that the new tab's values are read at once.

    Built once for the unit connected at construction; never rebuilt.
    Message thread only.
*/
class MidiRemotePanel : public juce::TabbedComponent
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void remotePageChanged() = 0;
    };

    struct Services
    {
        TrevControlManager* controlManager = nullptr;
        PickerWindow* picker = nullptr;
        juce::ChangeListener* changeListener = nullptr;
        RemoteUnit unit;
    };

    static constexpr juce::uint16 globalBlock = 1;
    static const juce::Colour tabColour;

    explicit MidiRemotePanel (const Services& services);
    ~MidiRemotePanel() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Appends the controls of the current tab's page. */
    void getCurrentPageControls (std::vector<VYXEffectParam*>& out) const;

    const std::vector<VYXEffectParam*>& getPageControls (int page) const { return pages[(size_t) page].controls; }
    juce::Component& getParamView (int page) const { return *pages[(size_t) page].paramView; }
    juce::Viewport& getViewport (int page) const { return *pages[(size_t) page].viewport; }

    void currentTabChanged (int index, const juce::String& name) override;

private:
    struct Page
    {
        juce::Viewport* viewport = nullptr;   // owned by the tab bar as its content
        juce::Component* paramView = nullptr; // owned by the viewport
        std::vector<VYXEffectParam*> controls; // owned here
    };

    void addPage (int index);
    void buildPages();
    void addControl (int page, const RemoteRow& row);

    Services services;
    std::array<Page, MidiRemoteLayout::pageCount> pages;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRemotePanel)
};
