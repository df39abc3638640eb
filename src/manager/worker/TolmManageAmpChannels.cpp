// Kind 7 of the manager worker: every channel of each preset's amp block is
// read, reset and written back, so the preset takes the unit's current
// defaults for what it does not set; and the walk kinds 7 and 8 share.
#include "manager/worker/TolmManageThread.h"

#include "device/link/framing/TrevCommand.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/EffectLayoutManager.h"

#include <set>

/** One value read before the reset, to be written back after it. */
struct TolmManageThread::ValueEntry
{
    juce::int32 block = 0;
    juce::int32 parameter = 0;
    bool isListIndex = false;
    juce::int32 index = 0;
    float value = 0.0f;
};

namespace
{
/** The control types whose value is a list index, read with command 27. */
const std::set<juce::String>& listIndexTypes()
{
    static const std::set<juce::String> names {
        "toggle", "toggle-halfwidth", "toggleCompact", "dropdown1", "dropdown1LFO", "dropdown1Tight",
        "dropdown1Tight1Line", "dropdown1p5", "dropdown1p5Tight", "dropdown1p5Tight1Line", "dropdown1p5NoLabel",
        "dropdown1p5Mini", "dropdownThin1Line", "dropdownThin2Line", "dropdownCompact", "dropdownCompact2",
        "dropdownCompact3", "dropdownNoLabel", "dropdownMini", "dropdownMiniReadout", "dropdownLeftLabel",
        "dropdownLeftLabelLong",
    };
    return names;
}
} // namespace

const EffectPage* TolmManageThread::findLayoutPage (int blockId, int value) const
{
    if (services.layouts == nullptr)
        return nullptr;
    const auto* set = services.layouts->findEffectLayout (services.layouts->typeIndexOfBlock ((juce::uint16) blockId));
    if (set == nullptr)
        return nullptr;
    const auto* variant = set->findVariantByValue (value);
    if (variant == nullptr)
        return nullptr;

    const auto major = deviceInfo.firmwareMajor & ~DeviceInfo::betaBit, minor = deviceInfo.firmwareMinor;
    juce::Array<EffectPage*> pages;
    variant->collectPages (0, pages);
    for (const auto* page : pages)
        if ((! page->hasControllingParameter() || page->isShownForValue ((juce::int16) value)) && page->isValidFor (major, minor))
            return page;
    return nullptr;
}

void TolmManageThread::runAmpChannelJobs (const char* textFormat, const std::function<bool (int)>& perChannel)
{
    const int count = numJobs();
    for (int n = 0; n < count; ++n)
    {
        if (! waitWhilePaused())
            return;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;

        BlockState state;
        if (! changePreset (job->value) || ! getBlockState (ampBlock, state))
            continue;
        const int current = state.getChannel();
        const int channels = juce::jlimit (0, 64, (int) state.getChannelCount());

        bool ok = true;
        if (channels == 0)
            ok = setBlockChannel (ampBlock, current);
        else
        {
            for (int c = 0; c < channels && ! threadShouldExit(); ++c)
            {
                setProgress ((double) (n + 1) / (double) (count + 1),
                             juce::String::formatted (textFormat, displayNumber (job->value), 1, (char) ('A' + c)));
                // A channel whose steps failed is left as it was; the others still go on.
                if (! perChannel (c))
                    ok = false;
            }
            // The amp's own channel comes back whatever happened to the others.
            ok = setBlockChannel (ampBlock, current) && ok;
        }

        // A preset with a failed step, or stopped before its save, is not saved and not done.
        if (ok && ! threadShouldExit() && savePreset (job->value))
            setDone (*job);
        if (threadShouldExit())
            return;
    }
}

void TolmManageThread::updateAmpChannels()
{
    runAmpChannelJobs ("Preset %d: Updating AMP%d channel %c", [this] (int c) { return updateAmpChannel (c); });
}

bool TolmManageThread::updateAmpChannel (int channel)
{
    juce::uint32 type = 0;
    if (! setBlockChannel (ampBlock, channel) || ! getParameterValue (ampBlock, ampTypeParameter, type))
        return false;
    const auto* page = findLayoutPage (ampBlock, (int) type);
    std::vector<ValueEntry> values;
    // Every value must be in hand before the reset: a value not read would
    // be lost with it.
    if (page == nullptr || ! readAmpValues (*page, values) || threadShouldExit())
        return false;
    if (! resetBlock (ampBlock))
        return false;

    bool written = true;
    for (const auto& v : values)
    {
        if (threadShouldExit())
            return false;
        const bool ok = v.isListIndex ? setParameter (TREV_SET_PARAM_VALUE, v.block, v.parameter, (float) v.index)
                                      : setParameter (TREV_SET_PARAM_NORMALISED, v.block, v.parameter, v.value);
        written = written && ok;
    }
    return written;
}

bool TolmManageThread::readAmpValues (const EffectPage& page, std::vector<ValueEntry>& values)
{
    const auto& listTypes = listIndexTypes();
    for (const auto* list : { &page.controls, &page.parameterControls, &page.mixerControls })
        for (const auto* control : *list)
        {
            const int parameter = control->parameterIdAsUnsigned();
            if (parameter < 0 || parameter == 0xFFFF)
                continue;
            if (threadShouldExit())
                return false;

            ValueEntry entry;
            entry.block = control->hasBlock ? (int) control->block : ampBlock;
            entry.parameter = parameter;
            const auto typeName = editorControlTypeName (control->type);
            bool read = false;
            if (listTypes.count (typeName) != 0)
            {
                juce::uint32 v = 0;
                read = getParameterValue (entry.block, parameter, v);
                entry.isListIndex = true;
                entry.index = (juce::int32) v;
            }
            else
            {
                juce::String text;
                read = getParameterText (entry.block, parameter, entry.value, text);
                if (typeName == "btnBypass")
                {
                    entry.isListIndex = true;
                    entry.index = (juce::int32) entry.value;
                }
            }
            if (! read)
                return false;
            values.push_back (entry);
        }
    return true;
}
