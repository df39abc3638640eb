#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace detail
{
/** Holds the watched value ahead of juce::ProgressBar, whose constructor
    already reads it. */
struct ProgressValue
{
    double progress = 0.0;
};
} // namespace detail

/** The program's progress bar: a juce::ProgressBar that watches a value it
    holds itself (progress, 0..1, negative for the indeterminate bar; owners
    write it on the message thread and the bar follows on its timer), scales
    with its window and can hand its status text to a companion label. */
class VYXProgressBar : private detail::ProgressValue,
                       public juce::ProgressBar,
                       public VYXResizableComponent
{
public:
    VYXProgressBar();
    ~VYXProgressBar() override;

    using detail::ProgressValue::progress;

    /** With a status label the label shows the text and the bar none; without
        one the bar shows the text instead of the percentage. */
    void setStatusText (const juce::String& text);
    const juce::String& getStatusText() const noexcept { return statusText; }

    /** The label that shows the status text instead of the bar; owned. */
    void setStatusLabel (std::unique_ptr<juce::Label> label) { statusLabel = std::move (label); }
    juce::Label* getStatusLabel() const noexcept { return statusLabel.get(); }

    void applyScaleFactor (bool apply) override;

private:
    std::unique_ptr<juce::Label> statusLabel;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXProgressBar)
};
