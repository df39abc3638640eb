/*
 * Builds the application's long-lived objects in dependency order and takes them down again, the
 * control manager and the device side first, the transport and the device-lock holder last. The
 * makeSingleton specialisations say how the types they name are constructed; make and destroy move
 * such an object in and out of a container slot and tell the optional observer. The slots fill one
 * by one while the constructor runs, so code that reaches the container through current() in that
 * time finds the later ones not yet filled. Statement order in the constructor and the destructor
 * therefore matters.
 */
#include "app/SingletonContainer.h"

#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/LanguageFile.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

namespace
{
// The container that current() returns. It is set at the start of construction, not at the end,
// because the device manager's maker reads the half-filled container through it.
SingletonContainer* currentContainer = nullptr;
} // namespace

//==============================================================================
template <>
TQ5SkinManager* makeSingleton<TQ5SkinManager>() { return new TQ5SkinManager(); }

template <>
TQ5ImageDepot* makeSingleton<TQ5ImageDepot>() { return new TQ5ImageDepot(); }

template <>
TQ5GlobalConfiguration* makeSingleton<TQ5GlobalConfiguration>() { return new TQ5GlobalConfiguration(); }

template <>
TQ5EffectManager* makeSingleton<TQ5EffectManager>() { return new TQ5EffectManager(); }

template <>
TQ5EffectLayoutManager* makeSingleton<TQ5EffectLayoutManager>() { return new TQ5EffectLayoutManager(); }

template <>
TQ5BlockLibraryManager* makeSingleton<TQ5BlockLibraryManager>() { return new TQ5BlockLibraryManager(); }

template <>
LanguageFile* makeSingleton<LanguageFile>() { return new LanguageFile(); }

template <>
SnapshotList* makeSingleton<SnapshotList>() { return new SnapshotList(); }

template <>
TrevCommandTarget* makeSingleton<TrevCommandTarget>()
{
    // The services are gathered at the moment the target is made, so what they need must exist by
    // then; the constructor makes the target after the device manager for this reason among
    // others.
    return new TrevCommandTarget (TrevCommandTarget::servicesFromApplication());
}

template <>
TQ5DeviceManager* makeSingleton<TQ5DeviceManager>()
{
    TrevDeviceManager::Services services;
    // The services come from the container under construction, so the transport, effect manager,
    // translator, lock holder and settings must already be in their slots. Without a container the
    // services keep their defaults.
    if (auto* c = TQ5SingletonContainer::current())
    {
        services.midi = c->midiProcessing;
        services.effectManager = c->effectManager;
        services.translator = c->presetTranslator;
        services.deviceLockHolder = c->deviceLockHolder;
        if (c->settings != nullptr)
        {
            // These are addresses inside the settings object, not copies, so the settings must
            // outlive the device manager. The destructor keeps to that by deleting the settings
            // later.
            services.busyCounter = &c->settings->getBusyCounter();
            services.pollingIntervals = &c->settings->getPollingIntervals();
        }
    }
    return new TQ5DeviceManager (services);
}

//==============================================================================
const char* SingletonContainer::entryName (Entry entry) noexcept
{
    // There is no default case, so a compiler can warn when a new entry lacks a name. The return
    // after the switch serves a value outside the enumeration.
    switch (entry)
    {
        case Entry::midiProcessing:      return "MIDI processing";
        case Entry::skinManager:         return "skin manager";
        case Entry::imageDepot:          return "image depot";
        case Entry::effectManager:       return "effect manager";
        case Entry::effectLayoutManager: return "effect layout manager";
        case Entry::blockLibraryManager: return "block library manager";
        case Entry::snapshotList:        return "snapshot list";
        case Entry::settings:            return "settings";
        case Entry::languageFile:        return "language file";
        case Entry::commandTarget:       return "command target";
        case Entry::deviceManager:       return "device manager";
        case Entry::controlManager:      return "control manager";
        case Entry::presetTranslator:    return "preset translator";
        case Entry::deviceLockHolder:    return "device-lock holder";
    }
    return "";
}

// The slots are plain pointers, so nothing is deleted here; the derived destructor has already
// done that.
SingletonContainer::~SingletonContainer() = default;

// Tells whether an entry's slot is filled at this moment. During construction the answers turn
// true one after another, and during destruction they turn false again, which lets an observer
// check the order. A new entry needs a case here as well as in entryName.
bool SingletonContainer::has (Entry entry) const noexcept
{
    switch (entry)
    {
        case Entry::midiProcessing:      return midiProcessing != nullptr;
        case Entry::skinManager:         return skinManager != nullptr;
        case Entry::imageDepot:          return imageDepot != nullptr;
        case Entry::effectManager:       return effectManager != nullptr;
        case Entry::effectLayoutManager: return effectLayoutManager != nullptr;
        case Entry::blockLibraryManager: return blockLibraryManager != nullptr;
        case Entry::snapshotList:        return snapshotList != nullptr;
        case Entry::settings:            return settings != nullptr;
        case Entry::languageFile:        return languageFile != nullptr;
        case Entry::commandTarget:       return commandTarget != nullptr;
        case Entry::deviceManager:       return deviceManager != nullptr;
        case Entry::controlManager:      return controlManager != nullptr;
        case Entry::presetTranslator:    return presetTranslator != nullptr;
        case Entry::deviceLockHolder:    return deviceLockHolder != nullptr;
    }
    return false;
}

//==============================================================================
SingletonContainer* TQ5SingletonContainer::current() noexcept { return currentContainer; }

// Fills one slot from its singleton holder. The observer hears creating while the slot is not yet
// assigned and created once the pointer can be used, so it may look at the container in both
// calls.
template <typename T>
void TQ5SingletonContainer::make (Entry entry, T*& slot)
{
    if (observer != nullptr)
        observer->creating (entry, *this);
    slot = SingletonHolder<T>::getInstance();
    if (observer != nullptr)
        observer->created (entry, *this);
}

template <typename T>
void TQ5SingletonContainer::destroy (Entry entry, T*& slot)
{
    if (observer != nullptr)
        observer->deleting (entry, *this);
    // The slot is cleared before the object is deleted, so code that runs in the object's
    // destructor and looks at the container finds null instead of an object half gone. The
    // observer was called earlier, while the slot was still set.
    slot = nullptr;
    SingletonHolder<T>::deleteInstance();
}

TQ5SingletonContainer::TQ5SingletonContainer (Observer* o) : observer (o)
{
    // This must come before the first make, since the makers may ask for current().
    currentContainer = this;

    make (Entry::skinManager, skinManager);

    if (observer != nullptr)
        observer->creating (Entry::midiProcessing, *this);
    // The transport has its own instance functions and does not go through make, so the two
    // observer calls are written out around it.
    midiProcessing = MidiProcessing::getInstance();
    if (observer != nullptr)
        observer->created (Entry::midiProcessing, *this);

    make (Entry::imageDepot, imageDepot);
    make (Entry::settings, settings);   // made now, read at the end
    make (Entry::effectManager, effectManager);
    make (Entry::effectLayoutManager, effectLayoutManager);
    make (Entry::blockLibraryManager, blockLibraryManager);
    make (Entry::languageFile, languageFile);
    make (Entry::snapshotList, snapshotList);

    if (observer != nullptr)
        observer->creating (Entry::presetTranslator, *this);
    // The log lives in the data folder, where "Preset Translation Log..." opens it.
    presetTranslator = new PresetTranslatorTrev (settings != nullptr && juce::File::isAbsolutePath (settings->dataFolder)
                                                     ? juce::File (settings->dataFolder)
                                                     : juce::File());
    if (observer != nullptr)
        observer->created (Entry::presetTranslator, *this);

    if (observer != nullptr)
        observer->creating (Entry::deviceLockHolder, *this);
    deviceLockHolder = new DeviceLockHolder();
    if (observer != nullptr)
        observer->created (Entry::deviceLockHolder, *this);

    // The device manager caches the translator and the lock holder, so both exist by now.
    make (Entry::deviceManager, deviceManager);
    // The threads object takes a reference to the device manager, so it can only be made after it.
    // The link back is set through setJobRunner once both exist. The observer gets no call for the
    // threads, as they are not an entry of their own.
    if (deviceManager != nullptr)
    {
        DeviceManagerThread::Services threadServices;
        threadServices.midi = midiProcessing;
        threadServices.effects = effectManager;
        threadServices.intervals = settings != nullptr ? &settings->getPollingIntervals() : nullptr;
        deviceThreads = new DeviceManagerThreads (*deviceManager, threadServices);
        deviceThreads->setBlockLibrary (blockLibraryManager);
        deviceManager->setJobRunner (deviceThreads);
    }
    make (Entry::commandTarget, commandTarget);

    // The control factory caches the managers before it; start-up reads its
    // templates once the skin is loaded.
    if (observer != nullptr)
        observer->creating (Entry::controlManager, *this);
    // The pointers are passed in the order the control manager's services expect, and each of
    // these slots has been filled by now. A manager added later in this constructor could not be
    // handed over here.
    controlManager = new TQ5ControlManager ({ skinManager, effectManager, effectLayoutManager, settings, deviceManager,
                                              imageDepot, languageFile });
    if (observer != nullptr)
        observer->created (Entry::controlManager, *this);

    if (midiProcessing != nullptr && ! midiProcessing->areSerialPortsEnabled())
        midiProcessing->setSerialPortsEnabled (true);

    // Loading waits until every slot has been filled. Code above that reads a setting's value sees
    // it as it was before the load, while the device manager and its threads hold pointers to the
    // polling intervals inside the settings.
    if (settings != nullptr)
        settings->load();

    if (observer != nullptr)
        observer->filled (*this);
}

TQ5SingletonContainer::~TQ5SingletonContainer()
{
    // The control factory only holds pointers to the others; nothing of it
    // outlives the panels, which went with the main window.
    if (observer != nullptr)
        observer->deleting (Entry::controlManager, *this);
    // The exchange empties the member before delete runs, so the container never shows a pointer
    // to an object that is being destroyed.
    delete std::exchange (controlManager, nullptr);

    // The device manager goes first: its threads and operations use the
    // others. Its threads were stopped by the application's shutdown; the
    // threads object waits for them once more before it lets go.
    // The command target listens to the device manager: it lets go first.
    if (commandTarget != nullptr)
        commandTarget->forgetDeviceManager();
    if (observer != nullptr)
        observer->deleting (Entry::deviceManager, *this);
    // The threads object refers to the device manager and has to be gone before the manager is
    // deleted. Swapping the two would leave it with a dangling reference during its last wait.
    delete std::exchange (deviceThreads, nullptr);
    // Written out instead of calling destroy because the threads must be deleted between the
    // observer's call and the deletion of the manager.
    deviceManager = nullptr;
    SingletonHolder<TQ5DeviceManager>::deleteInstance();

    // The command target listens to the device manager and reads the others.
    destroy (Entry::commandTarget, commandTarget);
    // The snapshot list and the managers below follow the command target, which still reads them
    // until it is destroyed.
    destroy (Entry::snapshotList, snapshotList);

    destroy (Entry::effectManager, effectManager);
    destroy (Entry::effectLayoutManager, effectLayoutManager);
    destroy (Entry::blockLibraryManager, blockLibraryManager);
    destroy (Entry::languageFile, languageFile);
    destroy (Entry::skinManager, skinManager);
    destroy (Entry::imageDepot, imageDepot);
    // The settings may go only now: the device manager and its threads, deleted above, held
    // pointers to the busy counter and the polling intervals inside them.
    destroy (Entry::settings, settings);

    if (observer != nullptr)
        observer->deleting (Entry::presetTranslator, *this);
    // The translator was passed to the device manager as a bare pointer, so it is deleted only
    // after that manager.
    delete std::exchange (presetTranslator, nullptr);

    // The transport goes after everything that queues transactions on it.
    if (observer != nullptr)
        observer->deleting (Entry::midiProcessing, *this);
    midiProcessing = nullptr;
    MidiProcessing::deleteInstance();

    if (observer != nullptr)
        observer->deleting (Entry::deviceLockHolder, *this);
    // The device manager received this holder too, which is why it stays until the device side and
    // the transport are gone.
    delete std::exchange (deviceLockHolder, nullptr);   // leaves a held lock

    // A second container made while this one lives takes over the pointer. If A is made, then B,
    // and A is destroyed first, current() must go on returning B, so only the container still
    // registered clears it.
    if (currentContainer == this)
        currentContainer = nullptr;
}
