#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class MidiProcessing;
class TQ5SkinManager;
class TQ5ImageDepot;
class TQ5EffectManager;
class TQ5EffectLayoutManager;
class TQ5BlockLibraryManager;
class SnapshotList;
class TQ5GlobalConfiguration;
class LanguageFile;
class TrevCommandTarget;
class TQ5DeviceManager;
class DeviceManagerThreads;
class TQ5ControlManager;
class PresetTranslatorTrev;
class DeviceLockHolder;

/** How each manager is made; the container's source defines one for every
    class it holds. A maker may read the entries made before it through the
    application's container. */
template <typename T>
T* makeSingleton();

/** The process-wide holder of one long-lived manager class.

    getInstance returns the instance, or makes it (makeSingleton<T>) when it
    was never made in this run; once it has been made, and while it is being
    made, a missing instance stays missing: a manager deleted at exit is
    never silently built again, and a constructor that asks for its own class
    gets null. deleteInstance takes the pointer out under the lock, then
    deletes the object. Any thread.
*/
template <typename T>
class SingletonHolder
{
public:
    static T* getInstance()
    {
        if (auto* existing = instance.load())
            return existing;

        const juce::ScopedLock sl (lock);
        if (auto* existing = instance.load())
            return existing;
        if (createdOnce || creating)
            return nullptr;

        creating = true;
        auto* made = makeSingleton<T>();
        creating = false;
        createdOnce = true;
        instance.store (made);
        return made;
    }

    static void deleteInstance()
    {
        T* doomed = nullptr;
        {
            const juce::ScopedLock sl (lock);
            doomed = instance.exchange (nullptr);
            createdOnce = true;
        }
        delete doomed;
    }

    static T* getExisting() noexcept { return instance.load(); }

private:
    static inline juce::CriticalSection lock;
    static inline std::atomic<T*> instance { nullptr };
    static inline bool createdOnce = false;
    static inline bool creating = false;
};

/** The long-lived managers of the editor: made once in a fixed order before
    the message loop runs, handed out as plain pointers, deleted in a second
    fixed order after it has ended. An entry is null when its manager could
    not be made (or its subsystem is not part of this build), so users check.
*/
class SingletonContainer
{
public:
    /** The entries in declaration order. */
    enum class Entry
    {
        midiProcessing,
        skinManager,
        imageDepot,
        effectManager,
        effectLayoutManager,
        blockLibraryManager,
        snapshotList,
        settings,
        languageFile,
        commandTarget,
        deviceManager,
        controlManager,
        presetTranslator,
        deviceLockHolder
    };
    static constexpr int numEntries = 14;
    static const char* entryName (Entry entry) noexcept;

    virtual ~SingletonContainer();

    bool has (Entry entry) const noexcept;

    MidiProcessing* midiProcessing = nullptr;
    TQ5SkinManager* skinManager = nullptr;
    TQ5ImageDepot* imageDepot = nullptr;
    TQ5EffectManager* effectManager = nullptr;
    TQ5EffectLayoutManager* effectLayoutManager = nullptr;
    TQ5BlockLibraryManager* blockLibraryManager = nullptr;
    SnapshotList* snapshotList = nullptr;             // comes with the snapshot list
    TQ5GlobalConfiguration* settings = nullptr;
    LanguageFile* languageFile = nullptr;
    TrevCommandTarget* commandTarget = nullptr;       // comes with the command target
    TQ5DeviceManager* deviceManager = nullptr;
    TQ5ControlManager* controlManager = nullptr;      // the control factory
    PresetTranslatorTrev* presetTranslator = nullptr;
    DeviceLockHolder* deviceLockHolder = nullptr;

    /** The device manager's worker threads (polling and job), made and
        deleted with the device manager; not an entry of its own. */
    DeviceManagerThreads* deviceThreads = nullptr;
};

/** The container this editor makes. Its constructor fills the entries in
    creation order, enables serial ports in the transport's port lists and
    loads the settings, so the single-instance check can read them; its
    destructor empties them in destruction order, the device manager first
    and the transport and the device-lock holder last.

    An observer (tests) hears each step as it happens. Message thread,
    before the message loop starts and after it has ended.
*/
class TQ5SingletonContainer : public SingletonContainer
{
public:
    struct Observer
    {
        virtual ~Observer() = default;
        /** Before the entry is made, with the entries made so far. */
        virtual void creating (Entry, const SingletonContainer&) {}
        virtual void created (Entry, const SingletonContainer&) {}
        /** Before the entry is deleted. */
        virtual void deleting (Entry, const SingletonContainer&) {}
        /** After the serial ports were enabled and the settings loaded. */
        virtual void filled (const SingletonContainer&) {}
    };

    explicit TQ5SingletonContainer (Observer* observer = nullptr);
    ~TQ5SingletonContainer() override;

    /** The container being built or in use; null before and after. Makers
        read earlier entries through it. */
    static SingletonContainer* current() noexcept;

private:
    template <typename T>
    void make (Entry entry, T*& slot);
    template <typename T>
    void destroy (Entry entry, T*& slot);

    Observer* observer;

    JUCE_DECLARE_NON_COPYABLE (TQ5SingletonContainer)
};
