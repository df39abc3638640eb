#pragma once

#include "device/link/messages/CabDumpImage.h"
#include "online/exchange/ExchangeClient.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/CabBlock.h"

#include <juce_core/juce_core.h>

/** What the exchange tests share: the listener the browser would be, and
    the files the exchange serves (a preset of this unit as its .syx
    messages, a standard cabinet as a cab transfer). */
namespace exchangefiles
{
/** Notes what the client reports, in order. */
struct NotedResults : ExchangeClient::Listener
{
    juce::StringArray events;
    void exchangeResultsChanged (ExchangeKind kind, bool selectFirst) override
    {
        events.add ("results " + exchangeKindText (kind) + (selectFirst ? " first" : " keep"));
    }
    void exchangeSkipNextAudition() override { events.add ("skip audition"); }
};

inline juce::MemoryBlock presetSyx (const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (17, name, { { ID_DISTORT1, 0, 0, {} } }), 17);
    juce::MemoryBlock out;
    if (! translator.translate (17) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

inline juce::MemoryBlock cabSyx (const juce::String& name)
{
    DeviceInfo unit;
    unit.model = 17;
    unit.firmwareMajor = 9;
    juce::MemoryBlock out;
    if (! encodeCabDump (testsupport::cabBlock (name), CAB_LOCATION_NONE, 0, unit, nullptr, out))
        out.reset();
    return out;
}
} // namespace exchangefiles
