#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A page of the firmware tool laid over its content area: 610 x 502 at
    (229, 8) of the tool's window, the origin of the skin's panel
    coordinates. It paints nothing itself; each kind of panel draws its own
    page and reports its buttons to its listener (the tool's dialog), asking
    allowPrimary or allowSecondary first. Owned by the dialog or by the
    device descriptor; the listener is not owned. Message thread only.
*/
class vqPanel : public juce::Component
{
public:
    /** What a panel tells the tool's dialog. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The panel's main button (OK, Install, Close, Download). */
        virtual void primaryClicked() = 0;
        /** The panel's Cancel button. */
        virtual void secondaryClicked() = 0;
        /** A file's bytes to send to the unit now. */
        virtual void installFileData (const juce::MemoryBlock& data) { juce::ignoreUnused (data); }
        virtual void cancelTransmission() {}
        virtual void selectSendMode() {}
        virtual void selectReceiveMode() {}
    };

    vqPanel();
    ~vqPanel() override;

    void setListener (Listener* newListener) noexcept { listener = newListener; }
    void clearListener() noexcept { listener = nullptr; }
    Listener* getListener() const noexcept { return listener; }

    void paint (juce::Graphics&) override {}

    virtual bool allowPrimary() = 0;
    virtual bool allowSecondary() = 0;

private:
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqPanel)
};
