#pragma once

#include "app/preferences/PreferencesCategory.h"

/** The Cabinet Import page: how impulse responses become user cabinets when
    they are imported (processing, cabinet format, channels of a stereo WAV
    file). It only stores IR_PROCESSING_MODE, IR_OUTPUT_FORMAT and
    WAV_IMPORT_FORMAT; the importers read them each time. Message thread
    only. */
class PrefsCabImport : public PreferencesCategory,
                       public juce::Button::Listener
{
public:
    PrefsCabImport (const juce::String& pageName, PreferencesPageHost& host);

    void refreshFromSettings() override;
    void setControlsEnabled (bool enabled) override;
    void buttonClicked (juce::Button*) override;

private:
    void buildFromSkin();

    JUCE_DECLARE_NON_COPYABLE (PrefsCabImport)
};
