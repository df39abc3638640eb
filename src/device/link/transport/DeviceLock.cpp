#include "device/link/transport/DeviceLock.h"

#include "platform/AlertService.h"

#include <juce_events/juce_events.h>

#include <mutex>
#include <set>

namespace
{
// Locks of the operating system are held per process, so a second holder in
// this process would be let in (and its release would drop the first one's
// lock): names held here are refused here.
std::mutex heldNamesLock;
std::set<juce::String>& heldNames()
{
    static std::set<juce::String> names;
    return names;
}

juce::String portPart (const juce::String& portName)
{
    auto text = portName.trim().replace (" ", "-");
    juce::String safe;
    for (auto c : text)
    {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'
                             || c == '_' || c == '-';
        safe += allowed ? juce::String::charToString (c) : juce::String ("-");
    }
    return safe;
}
} // namespace

juce::String deviceLockName (int deviceCode, const juce::String& inputName, const juce::String& outputName)
{
    return "VYX." + juce::String::toHexString (deviceCode & 0xFFFF).toUpperCase() + "." + portPart (inputName) + "."
           + portPart (outputName);
}

juce::String deviceLockRefusalText()
{
    return "The device you selected is in use by another Vantrel application.\n\n"
           "Please quit that application before continuing with "
           + platform::programName() + ".";
}

DeviceLockHolder::~DeviceLockHolder() { releaseDeviceLock (*this); }

void releaseDeviceLock (DeviceLockHolder& holder)
{
    if (holder.lock == nullptr)
        return;
    holder.lock->exit();
    holder.lock.reset();
    const std::lock_guard<std::mutex> guard (heldNamesLock);
    heldNames().erase (holder.name);
    holder.name.clear();
}

bool acquireDeviceLock (DeviceLockHolder& holder, int deviceCode, const juce::String& inputName,
                        const juce::String& outputName, bool showRefusal)
{
    releaseDeviceLock (holder);

    const auto name = deviceLockName (deviceCode, inputName, outputName);
    bool entered = false;
    {
        const std::lock_guard<std::mutex> guard (heldNamesLock);
        if (heldNames().count (name) == 0)
        {
            auto lock = std::make_unique<juce::InterProcessLock> (name);
            if (lock->enter (0))
            {
                holder.lock = std::move (lock);
                holder.name = name;
                heldNames().insert (name);
                entered = true;
            }
        }
    }

    if (! entered && showRefusal)
    {
        const auto text = deviceLockRefusalText();
        juce::MessageManager::callAsync ([text] { platform::AlertService::get().showAlert (platform::AlertService::Icon::info, text); });
    }
    return entered;
}
