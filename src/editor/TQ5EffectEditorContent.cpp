/*
 * Rebuilds the effect editor when another block is selected and picks the parameters its header
 * works with. selectBlock stores the new block and its type first, since the layout lookup,
 * selectorParametersOf and the value requests depend on them, and clears the old controls before
 * the layout variant is applied. Selecting the block already shown keeps its page and at most asks
 * for its values again. Firmware tests also decide the name of the first Amp tab.
 */
#include "editor/TQ5EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/EffectPage.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace
{
enum : int
{
    typeControllers = 2,
    typeAmp = 10,
    typeCab = 11,
    typeMultiDelay = 14,
    typePlexDelay = 15,
    typeMegaTap = 33,
    typeGateExpander = 35
};

// 0 is a real parameter id (the delays' base type), so absence needs a value of its own.
constexpr juce::uint16 none = 0xFFFF;
constexpr int firstModifierBlock = 3, lastModifierBlock = 34;
constexpr juce::uint16 presetKpBlock = 200;

// The major number decides first: 5.0 passes a test for 4.2, while 4.1 does not.
bool firmwareFrom (juce::uint32 major, juce::uint32 minor, juce::uint32 wantMajor, juce::uint32 wantMinor)
{
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}
} // namespace

TQ5EffectEditorContent::TQ5EffectEditorContent (const Services& s, EffectEditorHost* h) : EffectEditorContent (s, h) {}

// A multi-delay with selector 20 gets 114 and 0 on firmware 4.2, but 20 and 20 on 4.1. A negative
// t leaves both ids at none.
void TQ5EffectEditorContent::selectorParametersOf (int type, int t, int model, juce::uint32 major, juce::uint32 minor,
                                                   juce::uint16& typeParameter, juce::uint16& variantParameter)
{
    typeParameter = variantParameter = none;
    if (t < 0)
        return;
    const auto selector = (juce::uint16) t;
    typeParameter = variantParameter = selector;
    const bool from402 = firmwareFrom (major, minor, 4, 2);
    switch (type)
    {
        case typeCab:
            // The Cab's mode list became a type list on firmware 7.
            typeParameter = model == 17 && major >= 7 ? selector : none;
            break;
        case typeMultiDelay:
            typeParameter = from402 ? 114 : selector;     // MULTITAP_PRESETS
            variantParameter = from402 ? 0 : selector;    // MULTITAP_BASETYPE
            break;
        case typePlexDelay:
            typeParameter = from402 ? 90 : selector;      // PLEX_PRESETS
            variantParameter = from402 ? 0 : selector;    // PLEX_BASETYPE
            break;
        case typeMegaTap:
            typeParameter = major >= 10 ? selector : none;
            break;
        case typeGateExpander:
            // Firmware 1.0 and 1.1 lose only the type list; the variant still follows the
            // selector.
            typeParameter = major == 1 && minor <= 1 ? none : selector;
            break;
        default:
            break;
    }
}

void TQ5EffectEditorContent::selectBlock (juce::uint16 blockId, bool requestValues)
{
    refreshIdentity();

    if (blockId == shownBlock)
    {
        if (blockId != 0 && requestValues)
            requestShownBlockValues();
        repaint();
        return;
    }

    // A cabinet picker (pinned or not) belongs to the block it was opened for.
    if (isPickerPending() && cabinetPicker.blockId != blockId)
        closeDropdownPopups (true, true, false);

    shownBlock = blockId;
    shownType = effectTypeOfBlock (blockId);
    typeParameterId = variantParameterId = none;
    layoutSet = services.layoutManager != nullptr ? services.layoutManager->findEffectLayout (shownType) : nullptr;

    // A shunt keeps both ids at none. A model of 0 counts as 17, which matters for the Cab's type
    // list.
    if (blockId != 0 && ! isShuntId (blockId))
        selectorParametersOf (shownType, typeParamOfBlock (blockId), identity.model != 0 ? identity.model : 17,
                              firmwareMajor(), firmwareMinor(), typeParameterId, variantParameterId);

    buildBlockEditor (blockId);
    hidePageTabs();
    clearControls();

    pageFrame = false;
    // Reset once the controls are gone and before applyLayoutVariant runs, so that no pointer to
    // the previous block's page is carried over.
    shownPage = lastBuiltPage = nullptr;
    shownVariant = nullptr;

    if (blockId != 0)
    {
        applyLayoutVariant();
        if (shownType == typeCab && services.settings != nullptr && services.settings->refreshScratchpads
            && services.deviceManager != nullptr)
            services.deviceManager->queueRefreshCabinetNames (true);
    }

    if (blockId != 0 && requestValues)
        requestShownBlockValues();
    repaint();
}

// For the Controllers block this makes 34 requests: the shown block, blocks 3 to 34 and block 200.
void TQ5EffectEditorContent::requestShownBlockValues()
{
    requestBlockRefresh (shownBlock);
    // The Controllers page shows what every modifier and the preset's
    // switches drive: their values are read with it.
    if (shownType == typeControllers)
    {
        for (int m = firstModifierBlock; m <= lastModifierBlock; ++m)
            requestBlockRefresh ((juce::uint16) m);
        requestBlockRefresh (presetKpBlock);
    }
}

void TQ5EffectEditorContent::getPageTabName (const EffectPage* page, juce::String& name)
{
    if (page != nullptr && shownType == typeAmp && page->pageNumber == 0
        && firmwareFrom (firmwareMajor(), firmwareMinor(), 5, 3))
    {
        name = "Tone";
        return;
    }
    EffectEditorContent::getPageTabName (page, name);
}
