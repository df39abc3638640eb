// Part of EffectEditorContent: what the editor does once the unit's
// initialisation finished (device event 8).
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/library/BlockLibraryManager.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace
{
// The user cabinet bank's names, which the definitions read stores with the
// definitions: without them the cache is from before that read finished.
constexpr juce::uint16 userCabinetNames = 0xFFF3;
} // namespace

bool EffectEditorContent::reloadDefinitions()
{
    auto* manager = services.deviceManager;
    auto* effects = services.comm.effectManager;
    DeviceInfo info;
    if (manager == nullptr || ! manager->getDeviceInfo (info, false))
        return false;
    setUnitIdentity (info);
    if (effects == nullptr)
        return false;

    const auto major = info.firmwareMajor & ~DeviceInfo::betaBit;
    const auto minor = info.firmwareMinor;
    auto* settings = services.settings;
    if (settings != nullptr && juce::File::isAbsolutePath (settings->effectDefsDir))
        effects->loadDefinitionsCache (settings->effectDefsDir, info.model, (int) major, (int) minor);

    // Another unit holds other presets and cabinets: the names the cache or
    // the last unit left are dropped and read from this one, as at a first
    // connection.
    const bool newUnit = manager->takeUnitChange();
    if (newUnit)
    {
        manager->clearCachedPresetNames();
        manager->clearCabinetNameLists();
    }

    // Definitions of other firmware describe other parameters; below 10.01
    // the version text tells builds of one number apart.
    if (major != effects->getFirmwareMajor() || minor != effects->getFirmwareMinor())
        effects->setFirmwareVersion (major, minor);
    if (major < 10 || (major == 10 && minor < 1))
    {
        const auto id = EffectManager::identityOf (info);
        if (id != effects->getDefinitionsIdentity())
            effects->setDefinitionsIdentity (id.data());
    }

    const bool current = effects->hasDefinitions()
                         && effects->findParameterDefinition (ID_CAB1, userCabinetNames) != nullptr
                         && settings != nullptr && settings->editorVersion == TrevGlobalConfiguration::editorVersionValue()
                         && ! manager->opQueryAllParamDefinitions.isActive();
    if (! current)
    {
        if (host != nullptr)
            host->requestDefinitionsRead();
    }
    else if (settings != nullptr && manager->isConnected())
    {
        if ((settings->readPresetsAtStartup || newUnit) && ! manager->opRefreshPresetNames.isActive())
            manager->queueRefreshPresetNames();
        if ((settings->readCabsAtStartup || newUnit) && ! manager->opRefreshCabinetNames.isActive())
            manager->queueRefreshCabinetNames (false);
    }

    if (manager->supportsNamModels())
        manager->queueRefreshNamModels();

    if (auto* library = services.blockLibrary;
        library != nullptr && library->isConfigured() && ! library->isSameDevice ((int) info.model, (int) major, (int) minor))
    {
        library->setDevice ((int) info.model, (int) major, (int) minor);
        manager->queueLibraryLoad();
    }
    return ! current;
}
