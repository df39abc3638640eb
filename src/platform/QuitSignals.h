#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace platform
{
/** Turns SIGTERM (a logout, `kill`) and SIGINT (Ctrl-C) into quit requests
    on the message thread, so a program ended from outside saves and stops
    its threads as on a normal quit.

    The signal handler only writes one byte to a pipe (async-signal-safe);
    a watcher thread reads it and posts the request to the message thread.
    One instance at a time; the previous handlers come back when it goes.
*/
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitRequest);
    ~QuitSignals();

    bool isInstalled() const noexcept { return installed; }

private:
    class Watcher;
    std::unique_ptr<Watcher> watcher;
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE (QuitSignals)
};
} // namespace platform
