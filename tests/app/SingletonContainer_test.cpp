/*
 * Builds the real container once inside a temporary settings folder and checks which entries it
 * makes, in what order, and in what order it gives them up. An observer passed to the constructor
 * records the entry names and samples the container's state during the callbacks, because some
 * conditions hold only midway through filling or emptying. The test reads those records
 * afterwards, compares the holders with the container's own pointers, and then confirms that the
 * holders return null once it is gone. A second test covers the same holder rules with a small
 * local type.
 */
#include "app/SingletonContainer.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/LanguageFile.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "support/TempFolder.h"

#include "model/presets/PresetTranslatorTrev.h"

#include <gtest/gtest.h>

namespace
{
using Entry = SingletonContainer::Entry;

/** Writes down every step of the container and what it found at the time. */
struct RecordingObserver final : TQ5SingletonContainer::Observer
{
    void creating (Entry entry, const SingletonContainer& c) override
    {
        // Sampled before the device manager exists, so it proves that the translator and the lock
        // holder come earlier in the order.
        if (entry == Entry::deviceManager)
            deviceManagerFound = c.presetTranslator != nullptr && c.deviceLockHolder != nullptr;
    }

    void created (Entry entry, const SingletonContainer& c) override
    {
        made.add (SingletonContainer::entryName (entry));
        // By the time this callback runs the entry must already be present in the container; a
        // name lands in the missing list only if it is not.
        if (! c.has (entry))
            missing.add (SingletonContainer::entryName (entry));
    }

    void deleting (Entry entry, const SingletonContainer& c) override
    {
        deleted.add (SingletonContainer::entryName (entry));
        // The command target must still exist here, with its device manager pointer already null.
        // Deleting the target first would make this false as well.
        if (entry == Entry::deviceManager)
            targetLetGo = c.commandTarget != nullptr && c.commandTarget->getServices().deviceManager == nullptr;
    }

    void filled (const SingletonContainer& c) override
    {
        // The null checks turn an absent entry into a false flag, so the test fails on an
        // expectation and not on a crash.
        serialPortsOn = c.midiProcessing != nullptr && c.midiProcessing->areSerialPortsEnabled();
        settingsLoaded = c.settings != nullptr && c.settings->allowMoreThanOne;
    }

    // The flags start false, so a callback that never arrives fails the test too.
    juce::StringArray made, missing, deleted;
    bool deviceManagerFound = false, serialPortsOn = false, settingsLoaded = false, targetLetGo = false;
};
} // namespace

// The holders are process-wide and a manager is made once per run, so the
// whole life of the real container is one test.
TEST (SingletonContainer, FillsAndEmptiesInItsTwoOrdersAndNeverRemakesAManager)
{
    // The variable has to be set before the container is built, because the settings are loaded
    // during construction. The folder is declared outside the container's scope and so outlives
    // it.
    testsupport::TempFolder temp;
    ::setenv ("XDG_CONFIG_HOME", temp.folder.getFullPathName().toRawUTF8(), 1);
    const auto settingsFile = temp.folder.getChildFile ("Vantrel/TQ5-Edit/TQ5-Edit.settings");
    settingsFile.getParentDirectory().createDirectory();
    ASSERT_TRUE (settingsFile.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                               "  <VALUE name=\"ALLOW_MORE_THAN_ONE\" val=\"1\"/>\n</PROPERTIES>\n"));

    // Declared before the inner scope so that the deletion records can still be read after the
    // container is destroyed.
    RecordingObserver observer;
    const auto lockName = deviceLockName (17, "tq5-container In", "tq5-container Out");
    {
        TQ5SingletonContainer container (&observer);
        EXPECT_EQ (TQ5SingletonContainer::current(), &container);

        // The whole list is compared, so a missing, repeated, extra or moved entry fails. A new
        // container entry needs its name here and in the deletion list below.
        EXPECT_EQ (observer.made, (juce::StringArray { "skin manager", "MIDI processing", "image depot", "settings",
                                                       "effect manager", "effect layout manager",
                                                       "block library manager", "language file", "snapshot list",
                                                       "preset translator", "device-lock holder", "device manager",
                                                       "command target", "control manager" }));
        EXPECT_TRUE (observer.missing.isEmpty()) << observer.missing.joinIntoString (", ");
        EXPECT_TRUE (observer.deviceManagerFound);
        EXPECT_TRUE (observer.serialPortsOn);
        EXPECT_TRUE (observer.settingsLoaded) << "the single-instance check reads the stored value";

        // The control factory was made with the managers before it.
        ASSERT_TRUE (container.has (Entry::controlManager));
        // The command target was made with the managers before it.
        ASSERT_TRUE (container.has (Entry::commandTarget));
        // The target must hold the container's own objects, not merely some non-null ones.
        EXPECT_EQ (container.commandTarget->getServices().deviceManager, container.deviceManager);
        EXPECT_EQ (container.commandTarget->getServices().snapshotList, container.snapshotList);
        EXPECT_NE (container.deviceThreads, nullptr);

        // The translator writes its log where "Preset Translation Log..." looks for it.
        EXPECT_EQ (container.presetTranslator->getLogFile(),
                   juce::File (container.settings->dataFolder).getChildFile ("preset_translator.log"));

        // A singleton asked for again is the one in the container.
        EXPECT_EQ (SingletonHolder<TQ5SkinManager>::getInstance(), container.skinManager);
        EXPECT_EQ (MidiProcessing::getInstance(), container.midiProcessing);

        // Taken through the container's holder and deliberately not released here, so that the
        // second acquire after the scope can succeed only if destruction freed it.
        ASSERT_TRUE (acquireDeviceLock (*container.deviceLockHolder, 17, "tq5-container In", "tq5-container Out", false));
    }

    // Emptying is not the reverse of filling. The device-lock holder is made eleventh of fourteen
    // but goes last, and MIDI processing is made second but goes thirteenth.
    EXPECT_EQ (observer.deleted, (juce::StringArray { "control manager", "device manager", "command target", "snapshot list", "effect manager", "effect layout manager",
                                                      "block library manager", "language file", "skin manager",
                                                      "image depot", "settings", "preset translator",
                                                      "MIDI processing", "device-lock holder" }));
    EXPECT_EQ (TQ5SingletonContainer::current(), nullptr);
    EXPECT_TRUE (observer.targetLetGo) << "the target stops listening before the device manager goes";

    // A null result shows two things at once: the instance is gone, and asking again did not make
    // a new one.
    EXPECT_EQ (SingletonHolder<TQ5SkinManager>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5ImageDepot>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5GlobalConfiguration>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5EffectManager>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5EffectLayoutManager>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5BlockLibraryManager>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<LanguageFile>::getInstance(), nullptr);
    EXPECT_EQ (SingletonHolder<TQ5DeviceManager>::getInstance(), nullptr);
    EXPECT_EQ (MidiProcessing::getInstance(), nullptr);

    // The lock the holder kept was let go with it.
    DeviceLockHolder other;
    // Uses the same number and port names as the acquire inside the scope, so both compete for the
    // same lock.
    EXPECT_TRUE (acquireDeviceLock (other, 17, "tq5-container In", "tq5-container Out", false));
    releaseDeviceLock (other);
    // Removes the lock file by the name computed at the start, after the release, looking in
    // /var/tmp if that is a directory and in /tmp otherwise.
    const juce::File varTmp ("/var/tmp");
    (varTmp.isDirectory() ? varTmp : juce::File ("/tmp")).getChildFile (lockName).deleteFile();
}

namespace
{
// A type of its own lets the test use up its single creation without touching a real manager.
struct Recursive
{
};
} // namespace

// The specialization must be declared before the first use that would instantiate the template for
// this type. It runs inside the outer getInstance() call, so the nested request arrives while
// creation is still under way; if the holder did not refuse it, the two would call each other
// without end.
template <>
Recursive* makeSingleton<Recursive>()
{
    // A constructor that asks for its own class gets nothing.
    EXPECT_EQ (SingletonHolder<Recursive>::getInstance(), nullptr);
    return new Recursive();
}

// The steps depend on their order: the first request creates, the second returns the same pointer,
// and after deletion requests yield null.
TEST (SingletonContainer, HolderRefusesRecursiveCreationAndCreationAfterDeletion)
{
    auto* first = SingletonHolder<Recursive>::getInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (SingletonHolder<Recursive>::getInstance(), first);
    SingletonHolder<Recursive>::deleteInstance();
    EXPECT_EQ (SingletonHolder<Recursive>::getInstance(), nullptr);
    SingletonHolder<Recursive>::deleteInstance();   // nothing left: harmless
}
