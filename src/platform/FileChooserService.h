#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <mutex>

namespace platform
{
/** Asks the user for files and folders to open or save.

    Every chooser of the program goes through the current service, so tests
    answer it from a script. The real service (platform/gui) is modal and belongs to the
    message thread; the scripted one never blocks.
*/
class FileChooserService
{
public:
    enum class Mode { openFile, openFiles, saveFile, chooseFolder };

    struct Request
    {
        Mode mode = Mode::openFile;
        juce::String title;
        juce::File initial;
        juce::String patterns; // e.g. "*.syx;*.zip"
    };

    virtual ~FileChooserService() = default;

    /** The files chosen; empty when the user cancelled. */
    virtual juce::Array<juce::File> choose (const Request& request) = 0;

    static FileChooserService& get();
    static void install (FileChooserService* service);
};

/** The file to write for a save chooser's answer: the answer itself when it
    has the extension (with its dot, ".syx"), else the answer with the
    extension added. The chooser asked before replacing the file it named,
    but not the one the added extension names: when that one exists, the
    alert service asks whether to replace it, and a refusal gives an empty
    file (write nothing). */
juce::File saveTargetWithExtension (const juce::File& chosen, const juce::String& extension);

/** Answers from a queue of results (an empty result means cancel) and
    records every request. Installs itself for its lifetime. Thread-safe. */
class ScriptedFileChooserService final : public FileChooserService
{
public:
    ScriptedFileChooserService();
    ~ScriptedFileChooserService() override;

    juce::Array<juce::File> choose (const Request& request) override;

    void queueResult (juce::Array<juce::File> files);
    std::vector<Request> requests() const;

private:
    mutable std::mutex requestsLock;
    std::vector<Request> seen;
    std::deque<juce::Array<juce::File>> results;
    FileChooserService* previous = nullptr;
};
} // namespace platform
