// Part of EffectEditorContent: parameter import scripts, read strictly,
// confirmed by the user with a summary and applied as one undo step.
#include "editor/EffectEditorContent.h"

#include "editor/import/ParamImportScript.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"

namespace
{
/** The unit's definitions as the editor holds them. */
class EditorDefinitions final : public ParamImportScript::Definitions
{
public:
    EditorDefinitions (const EffectManager* e, const EffectLayoutManager* l) : effects (e), layouts (l) {}

    bool hasInstance (int blockId) const override { return isBlockInstanceAvailable (blockId); }

    int parameterIdOfName (int effectType, const juce::String& name) const override
    {
        if (layouts == nullptr)
            return -1;
        const int id = layouts->parameterIdOfName ((juce::uint32) effectType, name);
        return ParameterNameTables::isResolved (id) ? id : -1;
    }

    std::shared_ptr<ParameterDefinition> find (juce::uint16 blockId, juce::uint16 parameterId) const override
    {
        return effects != nullptr ? effects->findParameterDefinition (blockId, parameterId) : nullptr;
    }

private:
    const EffectManager* effects;
    const EffectLayoutManager* layouts;
};
} // namespace

bool EffectEditorContent::runParamImportScript (const juce::File& file)
{
    const EditorDefinitions definitions (services.comm.effectManager, services.layoutManager);
    const auto plan = ParamImportScript::readFile (file, definitions);
    if (! plan.isScript)
        return false;

    auto& alerts = platform::AlertService::get();
    const auto summary = plan.describe ([] (juce::uint16 b) {
        juce::String name;
        blockDisplayName (b, name);
        return name;
    });
    if (plan.sets.empty())
    {
        // Nothing to apply; a script whose entries were all refused says why.
        if (! plan.refused.isEmpty())
            alerts.showTitledAlert (platform::AlertService::Icon::warning, "Parameter Import", summary);
        return true;
    }
    const int answer = alerts.askTitled (platform::AlertService::Icon::question, "Parameter Import",
                                         summary + "\n\nApply these changes to the unit?", { "Apply", "Cancel" });
    if (answer != 0)
        return true;

    // The undo step must know what each set replaces: ask for the values the
    // editor does not hold yet, and send the script once they are in.
    pendingImport = std::make_unique<ParamImportPlan> (plan);
    importRequestedAt = platform::getMillisecondCounter();
    serviceImport();
    return true;
}

bool EffectEditorContent::isValueCached (juce::uint16 b, juce::uint16 p) const
{
    int channel = 0;
    if (services.deviceManager != nullptr && ! services.deviceManager->getBlockChannel (b, channel))
        channel = 0;
    ParamValue cached;
    return services.comm.effectManager != nullptr && services.comm.effectManager->getParameterInfo (b, p, channel, cached);
}

void EffectEditorContent::serviceImport()
{
    if (pendingImport == nullptr)
        return;
    // A value missing from the cache is asked for, again every askAgainMs
    // (a block refresh may replace what was there meanwhile).
    constexpr juce::uint32 askAgainMs = 500;
    const auto now = platform::getMillisecondCounter();
    const bool ask = importAskedAt == 0 || now - importAskedAt >= askAgainMs;
    bool known = true;
    for (const auto& s : pendingImport->sets)
        if (! isValueCached (s.blockId, s.parameterId))
        {
            known = false;
            if (ask)
                requestParameterText (s.blockId, s.parameterId);
        }
    if (ask && ! known)
        importAskedAt = juce::jmax<juce::uint32> (1, now);
    if (! known && now - importRequestedAt < importWaitMs)
        return;
    importAskedAt = 0;
    const auto plan = std::move (pendingImport);
    applyImportPlan (*plan);
}

void EffectEditorContent::dropPendingImport()
{
    pendingImport.reset();
    importAskedAt = 0;
}

void EffectEditorContent::applyImportPlan (const ParamImportPlan& plan)
{
    beginUndoGroup (getUndoManager(), "Parameter Import");
    for (const auto& s : plan.sets)
        setParameterFromDisplayValue (s.blockId, s.parameterId, s.displayValue);
    endUndoGroup();
}
