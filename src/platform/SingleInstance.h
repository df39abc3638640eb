#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace platform
{
/** The hand-over between a running editor and a second start of it.

    The first process listens on a Unix-domain socket in a folder only the
    user may enter ($XDG_RUNTIME_DIR when it is the user's own, mode 0700;
    otherwise the fallback folder given, normally the settings folder). The
    socket file is the user's with mode 0600, and every peer's user id is
    checked (SO_PEERCRED) before a byte is read, so no other user can reach
    it. A second process connects, sends its command line and is told that
    the running one took it; it then ends without a window.

    A socket file left by a process that crashed answers nobody: the next
    start finds no listener, removes it and listens itself. Two starts at the
    same instant settle on whichever binds first.

    The listener runs on its own thread and hands each command line to the
    callback on that thread (the application passes it on to the message
    thread). On platforms without these sockets claim() always reports the
    first instance.
*/
class SingleInstance
{
public:
    enum class Outcome
    {
        first,        ///< no other instance: this one listens now
        handedOver,   ///< a running instance took the command line
        failed        ///< neither listening nor handed over (the program runs on alone)
    };

    using CommandLineCallback = std::function<void (const juce::String& commandLine)>;

    /** The socket file of a program name: in $XDG_RUNTIME_DIR when that is
        a folder of this user's that only they may enter, else in fallbackFolder. */
    static juce::File socketFileFor (const juce::String& programName, const juce::File& fallbackFolder);

    /** Hands the command line to a running instance, or becomes the one. */
    static std::unique_ptr<SingleInstance> claim (const juce::File& socketFile, const juce::String& commandLine,
                                                  CommandLineCallback onAnotherStart, Outcome& outcome);

    ~SingleInstance();

    juce::File getSocketFile() const { return socketFile; }

private:
    class Listener;
    SingleInstance (const juce::File& file, int listeningSocket, CommandLineCallback callback);

    juce::File socketFile;
    std::unique_ptr<Listener> listener;

    JUCE_DECLARE_NON_COPYABLE (SingleInstance)
};
} // namespace platform
