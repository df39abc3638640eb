#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "device/link/messages/DeviceModels.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/jobs/KpClipboardQueue.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"

namespace
{
constexpr int maxSuggestedNameLength = 64;

/** The file a layout's name suggests in the folder: a legal name without
    leading dots, at most 64 characters, always a child of the folder (the
    folder itself when nothing is left of the name). */
juce::File suggestedLayoutFile (const juce::File& folder, const juce::String& layoutName)
{
    auto name = juce::File::createLegalFileName (layoutName.trim());
    while (name.startsWithChar ('.'))
        name = name.substring (1);
    name = name.substring (0, maxSuggestedNameLength).trim();
    if (name.isEmpty())
        return folder;
    const auto file = folder.getChildFile (name);
    return file.getParentDirectory() == folder ? file : folder;
}

juce::File rememberedFolder (juce::String text)
{
    useDocumentsFolderIfMissing (text);
    return juce::File (text);
}

/** Gives every switch function the file left out, or that was dropped as
    out of range, what Reset Switch leaves on the unit (every value 0, no
    text, no links; a switch wholly left out also loses its override), so an
    import overwrites the whole layout as its question says. One line per
    layout that had switches reset, naming them. */
juce::StringArray resetWhatTheFileLeftOut (KpLayoutArray& layouts)
{
    juce::StringArray lines;
    for (int i = 0; i < layouts.size(); ++i)
    {
        auto layout = layouts.get (i);
        if (! layout.valid)
            continue;
        juce::StringArray reset;
        for (size_t s = 0; s < layout.switches.size(); ++s)
        {
            auto& sw = layout.switches[s];
            if (sw.tap.valid && sw.hold.valid)
                continue;
            for (auto* f : { &sw.tap, &sw.hold })
                if (! f->valid)
                {
                    *f = KpSwitchFunction();
                    f->valid = true;
                }
            reset.add (juce::String ((int) s + 1));
        }
        if (reset.isEmpty())
            continue;
        layouts.set (i, layout);
        lines.add ("Layout " + juce::String (i + 1) + ": " + (reset.size() == 1 ? "switch " : "switches ")
                   + reset.joinIntoString (", ") + " reset.");
    }
    return lines;
}

int majorOf (int major) noexcept { return (major & ~(int) DeviceInfo::betaBit) & 0xFFFF; }

/** True when the editor's firmware is older than the file's (majors first, beta bit ignored). */
bool olderThan (const KpFileDevice& editor, const KpFileDevice& file) noexcept
{
    const int a = majorOf (editor.major), b = majorOf (file.major);
    return a != b ? a < b : editor.minor < file.minor;
}
} // namespace

KpFileDevice KpSwitchEditor::editorDevice() const
{
    return { (int) snapshot.model, majorOf ((int) snapshot.firmwareMajor), (int) snapshot.firmwareMinor };
}

void KpSwitchEditor::exportLayouts()
{
    auto* h = handover();
    if (h == nullptr)
        return;
    if (! exportPending)
    {
        layoutClipboard = h->layoutClipboard.get (0);
        return;
    }
    exportPending = false;
    const auto layouts = h->layoutClipboard;
    if (layouts.isEmpty())
        return;

    const auto folder = rememberedFolder (services.settings != nullptr ? services.settings->mruDirectory : juce::String());
    juce::File suggested;
    if (layouts.size() == 1)
        suggested = suggestedLayoutFile (folder, layouts.get (0).name);
    else if (! platform::makeUniqueExportFile (folder, "all-layouts", kplayoutfile::extension, true, services.clock, suggested))
        suggested = folder;

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = "Export Layout";
    request.initial = suggested;
    request.patterns = "*.kplayout";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return;
    if (services.settings != nullptr)
        services.settings->mruDirectory = chosen.getFirst().getParentDirectory().getFullPathName();
    // The chooser asked about the file it named, not the one the added extension names.
    const auto file = platform::saveTargetWithExtension (chosen.getFirst(), kplayoutfile::extension);
    if (file == juce::File())
        return;
    const auto message = writeLayoutFile (file, layouts, editorDevice());
    if (message.isNotEmpty())
        warn (message);
}

void KpSwitchEditor::importLayouts (bool all)
{
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = "Import Layout";
    request.initial = rememberedFolder (services.settings != nullptr ? services.settings->mruDirImport : juce::String());
    request.patterns = "*.kplayout";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return;
    const auto file = chosen.getFirst();
    if (services.settings != nullptr)
        services.settings->mruDirImport = file.getParentDirectory().getFullPathName();

    KpLayoutArray layouts;
    const auto editor = editorDevice();
    const auto read = readLayoutFile (file, layouts, editor);
    auto message = read.message;
    if (message.isEmpty())
    {
        const auto& from = read.fileDevice;
        if (from.deviceId == editor.deviceId)
        {
            if (olderThan (editor, from)
                && ! confirm ("The selected layout was saved from a newer firmware and may not be compatible. Continue?"))
                return;
        }
        else if (! confirm ("The selected layout is from the " + deviceModelName (from.deviceId)
                            + " and may not be compatible. Continue ? "))
            return;

        int target = -1;
        if (all && layouts.size() <= 1)
            message = "The selected layout file contains only 1 layout.\nPlease use \"Import Layout...\" to import this file.";
        else if (! all && layouts.size() != 1)
            message = "The selected layout file is an 'All Layouts' file.\nPlease use \"Import All Layouts...\" to import this file.";
        else if (! all)
            target = layout;

        if (message.isEmpty())
        {
            auto notice = read.notImported;
            notice.addArray (resetWhatTheFileLeftOut (layouts));
            auto queue = clipboardQueue();
            // Refused while a paste runs: the import ends without a word.
            if (queue == nullptr || ! queue->queuePasteLayout (target, layouts))
                return;
            if (! notice.isEmpty())
                platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit",
                                                               notice.joinIntoString ("\n"));
        }
    }
    if (message.isNotEmpty())
        warn (message);
}
