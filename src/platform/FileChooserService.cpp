/*
 * Keeps the current chooser in one atomic pointer, and works out the final name for a save. A
 * scripted chooser puts itself into that pointer when built and hands it back when destroyed,
 * while a lock guards its queue and its record of requests.
 */
#include "platform/FileChooserService.h"

#include "platform/AlertService.h"

#include <atomic>

namespace platform
{
namespace
{
std::atomic<FileChooserService*> installedChooser { nullptr };
}

FileChooserService& FileChooserService::get()
{
    if (auto* service = installedChooser.load())
        return *service;
    // Building the fallback also installs it through its constructor. With nothing queued it
    // answers each request as cancelled.
    static ScriptedFileChooserService fallback;
    return fallback;
}

void FileChooserService::install (FileChooserService* service) { installedChooser.store (service); }

ScriptedFileChooserService::ScriptedFileChooserService() { previous = installedChooser.exchange (this); }

ScriptedFileChooserService::~ScriptedFileChooserService()
{
    FileChooserService* self = this;
    // Restores the earlier service only if this one is still current; one installed since then
    // stays in place.
    installedChooser.compare_exchange_strong (self, previous);
}

juce::File saveTargetWithExtension (const juce::File& chosen, const juce::String& extension)
{
    if (chosen == juce::File() || chosen.hasFileExtension (extension))
        return chosen;
    // The extension is added, not exchanged: "bank.mid" with ".syx" becomes "bank.mid.syx".
    const auto file = chosen.getSiblingFile (chosen.getFileName() + extension);
    if (file.exists()
        && ! AlertService::get().askYesNo (file.getFileName() + " already exists.\nDo you want to replace it?",
                                           "Replace", "Cancel"))
        return {};
    return file;
}

juce::Array<juce::File> ScriptedFileChooserService::choose (const Request& request)
{
    std::lock_guard<std::mutex> guard (requestsLock);
    // Recorded before the queue is looked at, so requests answered as cancelled are in the record
    // too.
    seen.push_back (request);
    if (results.empty())
        return {};
    auto result = results.front();
    results.pop_front();
    return result;
}

void ScriptedFileChooserService::queueResult (juce::Array<juce::File> files)
{
    std::lock_guard<std::mutex> guard (requestsLock);
    results.push_back (std::move (files));
}

std::vector<FileChooserService::Request> ScriptedFileChooserService::requests() const
{
    std::lock_guard<std::mutex> guard (requestsLock);
    return seen;
}
} // namespace platform
