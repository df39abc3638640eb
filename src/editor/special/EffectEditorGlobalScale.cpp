// The Global block's "Scales" page: "Set All" into the twelve shifts of the
// shown scale, and the export and import of those shifts as a `.glblscale`
// file. Part of EffectEditorContent; the file format is editor/scale.
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "editor/scale/GlobalScaleFile.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/ExportFileNames.h"
#include "platform/FileChooserService.h"

namespace
{
constexpr juce::uint16 globalBlock = 1;
constexpr juce::uint16 customScale = 96, shiftFirst = 902, shiftLast = 1285;
// Editor-side ids: handleGlobalScaleControl acts on the first and the last, and reads the cached
// value of the middle one for "Set All".
constexpr juce::uint16 scaleSetAll = 0xFFF0, scaleValueAll = 0xFFF1, scaleMenu = 0xFFF2;
constexpr int cmdSetValue = 9;

void warn (const juce::String& message)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit", message);
}

/** The remembered folder: the chosen file's parent, split by juce::File so
    that both separators of the platforms are understood. */
juce::String folderOf (const juce::File& chosen)
{
    return chosen.getParentDirectory().getFullPathName();
}
} // namespace

// Collects the page's shift controls in page order. Export writes one text per control and import
// assigns texts by the same position, so a change of order here would move the shifts of existing
// files.
juce::Array<VYXEffectParam*> EffectEditorContent::getScaleShiftControls() const
{
    juce::Array<VYXEffectParam*> out;
    for (auto* control : pageControls)
        if (control->getParameterId() >= shiftFirst && control->getParameterId() <= shiftLast)
            out.add (control);
    return out;
}

// Acts on scaleSetAll and scaleMenu; other ids fall through without effect.
void EffectEditorContent::handleGlobalScaleControl (VYXEffectParam* control, juce::uint16 p)
{
    if (p == scaleSetAll)
    {
        // The Global block has one channel: its cached list is channel 0.
        ParamValue cached;
        // With nothing cached, the shifts are all set to 0.
        const float value = cachedValueOf (globalBlock, scaleValueAll, cached) ? cached.normalisedValue : 0.0f;
        for (auto* shift : getScaleShiftControls())
            setParameter ({ globalBlock, shift->getParameterId(), cmdSetValue, value }, false, nullptr);
        return;
    }
    if (p != scaleMenu)
        return;
    auto* component = dynamic_cast<juce::Component*> (control);
    if (component == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Export...");
    menu.addItem (2, "Import...");
    // The menu blocks until it closes and gives 0 when dismissed, which matches neither branch.
    const int chosen = menu.showMenu (juce::PopupMenu::Options().withTargetComponent (component));
    if (chosen == 1)
        exchangeGlobalScaleFile (true);
    else if (chosen == 2)
        exchangeGlobalScaleFile (false);
}

juce::File EffectEditorContent::suggestedScaleExportFile (const juce::File& folder) const
{
    // The scale index comes from the cache of channel 0, or is 0 without one: a cached 4 suggests
    // global-scale-05.glblscale.
    ParamValue cached;
    int scale = 0;
    if (services.comm.effectManager != nullptr && services.comm.effectManager->getParameterInfo (globalBlock, customScale, 0, cached))
        scale = cached.intValue;
    juce::File out = folder.getChildFile (globalscale::defaultBaseName (scale) + globalscale::extension);
    // out goes in holding the plain name, which stands unless the helper changes it.
    platform::makeUniqueExportFile (folder, globalscale::defaultBaseName (scale), globalscale::extension, false, platform::currentTime, out);
    return out;
}

void EffectEditorContent::exchangeGlobalScaleFile (bool exporting)
{
    if (services.settings == nullptr)
        return;
    // A copy, so a cancelled dialog leaves the remembered folder as it was; export and import each
    // have their own.
    auto folder = exporting ? services.settings->mruDirectory : services.settings->mruDirImport;
    useDocumentsFolderIfMissing (folder);

    platform::FileChooserService::Request request;
    request.mode = exporting ? platform::FileChooserService::Mode::saveFile : platform::FileChooserService::Mode::openFile;
    request.title = exporting ? "Export Global Scale" : "Import Global Scale";
    request.initial = exporting ? suggestedScaleExportFile (juce::File (folder)) : juce::File (folder);
    request.patterns = "*.glblscale";
    const auto files = platform::FileChooserService::get().choose (request);
    if (files.isEmpty())
        return;
    if (exporting)
        exportGlobalScaleTo (files.getFirst());
    else
        importGlobalScaleFrom (files.getFirst());
}

juce::Result EffectEditorContent::writeGlobalScaleFile (const juce::File& file, const juce::StringArray& texts)
{
    GlobalScaleIdentity unit;
    unit.deviceId = (juce::uint8) identity.model;
    unit.deviceMajor = identity.firmwareMajor;
    unit.deviceMinor = identity.firmwareMinor;
    return globalscale::writeFile (file, texts, unit);
}

void EffectEditorContent::exportGlobalScaleTo (const juce::File& chosen)
{
    juce::StringArray texts;
    // A control that has received no value gives an empty text. It still takes a place, which
    // keeps the later texts aligned, and reads back as 0 on import.
    for (auto* shift : getScaleShiftControls())
        texts.add (lastDisplayTextOf (shift));
    // Remembered before the write, so the folder is kept even when writing fails.
    if (services.settings != nullptr)
        services.settings->mruDirectory = folderOf (chosen);
    const auto result = writeGlobalScaleFile (globalscale::withExtension (chosen), texts);
    if (result.failed())
        warn (result.getErrorMessage());
}

void EffectEditorContent::importGlobalScaleFrom (const juce::File& chosen)
{
    // Remembered before reading, so a file that is refused still moves the import folder.
    if (services.settings != nullptr)
        services.settings->mruDirImport = folderOf (chosen);
    juce::StringArray texts;
    GlobalScaleIdentity fileUnit; // read, but a scale imports into whichever scale the page shows
    const auto result = globalscale::readFile (chosen, texts, fileUnit);
    if (result.failed())
    {
        warn (result.getErrorMessage());
        return;
    }
    // Texts and controls pair by position. With five texts only the first five shifts change;
    // texts beyond the last control are ignored.
    int j = 0;
    for (auto* shift : getScaleShiftControls())
    {
        if (j >= texts.size())
            break;
        // Only the leading whole number of the text is sent, so "+7 cents" gives 7 and "2.5" gives
        // 2.
        setParameter ({ globalBlock, shift->getParameterId(), cmdSetValue, (float) globalscale::leadingInteger (texts[j]) },
                      false, nullptr);
        ++j;
    }
}
