/*
 * Hands a link or path to the opener program as a child process and keeps that child in a list
 * until it has exited. Both public calls go through launch(), which reports whether the child was
 * started, not whether the target opened. Exited children are cleared at the next launch. The
 * opener's name and the child list have a lock each.
 */
#include "platform/Launcher.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
namespace
{
std::mutex openerLock;
juce::String opener = "xdg-open";

bool launch (const juce::String& target)
{
    if (target.isEmpty())
        return false;

    // Copied under its lock, so a slow start never holds up setOpenerForTesting().
    juce::String program;
    {
        std::lock_guard<std::mutex> guard (openerLock);
        program = opener;
    }

    // Openers that have exited are reaped here, so none is left a zombie.
    static std::mutex childrenLock;
    static std::vector<std::unique_ptr<juce::ChildProcess>> children;
    std::lock_guard<std::mutex> guard (childrenLock);
    children.erase (std::remove_if (children.begin(), children.end(), [] (auto& c) { return ! c->isRunning(); }),
                    children.end());

    // ChildProcess with an argument list execs the program directly.
    auto child = std::make_unique<juce::ChildProcess>();
    if (! child->start (juce::StringArray { program, target }, 0))
        return false;
    children.push_back (std::move (child));
    return true;
}
} // namespace

bool Launcher::openUrl (const juce::String& url) { return launch (url); }

bool Launcher::openFile (const juce::File& fileOrFolder) { return launch (fileOrFolder.getFullPathName()); }

void Launcher::setOpenerForTesting (const juce::String& program)
{
    std::lock_guard<std::mutex> guard (openerLock);
    opener = program;
}
} // namespace platform
