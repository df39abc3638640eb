/*
 * Shows the name of the cabinet in one bank and slot, tints it by resolution kind, and runs import
 * and export for that slot. A dropped file and the menu's file chooser both end in importFile,
 * which checks the bank, loads the file through the converter, settles mode and format and hands
 * the converted block to the device. Export is asynchronous: startExport registers a change
 * listener and records the slot, changeListenerCallback waits for the ending event, and
 * finishExport asks for a target and writes the dump. The flag waitingForExport pairs that
 * registration with its removal in stopWaiting.
 */
#include "controls/CabNameLabel.h"

#include "controls/CabStepKeys.h"
#include "settings/GlobalConfiguration.h"
#include "settings/LanguageFile.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/CabDumpImage.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"

namespace
{
const char* const bankRefusal = "To import a Cab IR, please select a User or Scratchpad bank.";
const char* const standardRefusal =
    "Unable to import.\nPlease select a non-Plenix bank when importing a standard resolution or Densiq IR.";
const char* const plenixRefusal =
    "Unable to import.\nPlease select a Plenix User or Scratchpad bank when importing a Plenix IR.";
const char* const invalidFile = "Unable to import.\nNot a valid Cab IR file.";
const char* const noConverter = "Unable to import.\nImporting cabinet IR files is not available in this build.";

// An output format, while the next two are processing modes; both scales run from 1 to 3, so
// swapping them would compile unnoticed.
constexpr int plenixFormat = 3;
constexpr int minimumPhase = 3;
constexpr int autoTrim = 2;
// Ids start at 1 because JUCE reports 0 for a menu dismissed without a choice.
constexpr int menuImport = 1, menuExport = 2;
} // namespace

CabNameLabel::CabNameLabel (const Services& s) : services (s)
{
    setWantsKeyboardFocus (true);
}

CabNameLabel::~CabNameLabel()
{
    // The broadcaster keeps a plain pointer to its listeners, so a label destroyed during an
    // export must unregister here. The device therefore has to outlive the label.
    stopWaiting();
}

std::unique_ptr<CabNameLabel> CabNameLabel::createFromSettings (const LabelProperties& p, const Services& services)
{
    if (! p.valid)
        return nullptr;
    std::unique_ptr<CabNameLabel> label (new CabNameLabel (services));
    VYXLabelComponent::applySettings (*label, p);
    label->setWantsKeyboardFocus (true);
    // Only labels made here report presses; one built directly keeps the flag false, though focus,
    // wheel and arrow codes do not depend on it.
    label->reportsClicks = true;
    return label;
}

void CabNameLabel::setCabBank (int bank)
{
    // Each setter refreshes at once, so a change of bank and then number briefly looks up the new
    // bank with the old number.
    cabBank = bank;
    refreshCabName();
}

void CabNameLabel::setCabNumber (int number)
{
    cabNumber = number;
    refreshCabName();
}

void CabNameLabel::setConverter (std::unique_ptr<CabImportConverter> c)
{
    // A converter set here keeps importFile from calling makeConverter. After a null one, the next
    // import makes a converter again if the services can.
    converter = std::move (c);
}

void CabNameLabel::refreshCabName()
{
    if (services.device == nullptr)
        return;
    juce::String name;
    int kind = 255;
    // A failed lookup leaves the previous text, colours and tooltip in place.
    if (! services.device->getCabName (cabBank, cabNumber, name, kind))
        return;
    // Any kind but 0 takes the high resolution colour, 255 (unknown) included. With colourByKind
    // off the text is plain, yet the tooltip still follows the kind.
    const juce::uint32 colour = ! colourByKind ? plainColour : kind == 0 ? standardColour : highResolutionColour;
    const juce::Colour c (colour);
    // A template with state colours keeps its backgrounds; every text state
    // takes the kind's colour, so hovering does not lose it.
    if (const auto states = getStateColours(); states.use)
        setStateColours (c, states.normalBackground, c, states.selectedBackground, c, states.mouseOverBackground);
    setColour (juce::Label::textColourId, c);
    setText (name.trim(), juce::dontSendNotification);
    setTooltip (kind == 1 ? "Densiq (tm)" : kind == 2 ? "Plenix (tm)" : "");
}

void CabNameLabel::refuse (const juce::String& message) const
{
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, message);
}

juce::File CabNameLabel::documentsOr (const juce::String& folder) const
{
    // The path is tested first because juce::File asserts on a relative path in debug builds. A
    // remembered folder that no longer exists falls back to the user's documents as well.
    const juce::File f (folder.isNotEmpty() && juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File());
    return f.isDirectory() ? f : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

// The device is written to only in the last step, so a refusal on the way leaves the slot as it
// was. The bank is checked twice: first for being writable, then, once the file is loaded, for
// taking its kind.
void CabNameLabel::importFile (const juce::String& path)
{
    auto* device = services.device;
    if (device == nullptr || ! device->isCabBankWritable (cabBank))
        return refuse (bankRefusal);

    int mode = 1, format = 1;
    if (services.settings != nullptr)
    {
        mode = services.settings->irProcessingMode;
        format = services.settings->irOutputFormat;
    }

    // Made on first use, not with the page: pages are rebuilt often and a
    // converter carries a 1 MB table.
    if (converter == nullptr && services.makeConverter)
        converter = services.makeConverter();

    // Without a converter nothing can be told of the file, so nothing is said of it.
    if (converter == nullptr)
        return refuse (noConverter);

    CabImportItem item;
    // The converter is kept between imports, so items of an earlier one are dropped before this
    // path is added and loaded.
    converter->clearItems();
    converter->addFile (path);
    converter->loadNextItem (item);

    // A .syx or .ir file is Plenix by its length of 65,536 samples, whatever the bank. A .wav
    // follows its destination: the bank must take Plenix and the secondary parameter id must be 6
    // or 7.
    bool plenix = false;
    if ((item.kind == CabImportItem::syx || item.kind == CabImportItem::ir) && item.sampleCount == CabImportItem::plenixSamples)
        plenix = true;
    else if (item.kind == CabImportItem::wav)
    {
        const bool bankTakesPlenix = device->isPlenixCabBank (cabBank)
                                     || (device->isScratchpadCabBank (cabBank) && device->scratchpadTakesPlenix());
        const int secondary = (int) getSecondaryParameterId();
        plenix = bankTakesPlenix && (secondary == 6 || secondary == 7);
    }

    juce::Array<int> banks;
    device->getCabImportBanks (plenix, banks);
    if (! banks.contains (cabBank))
        return refuse (plenix ? plenixRefusal : standardRefusal);

    // Plenix overrides the configured format, and minimum phase becomes auto trim: mode 3 with
    // format 1 reaches the converter as mode 2 with format 3. Modes 1 and 2 pass unchanged.
    if (plenix)
    {
        format = plenixFormat;
        if (mode == minimumPhase)
            mode = autoTrim;
    }

    juce::MemoryBlock cabinet;
    // A cabinet that already holds Densiq data counts as usable even when ok is false.
    const bool usable = item.ok || item.resultCode == CabImportItem::densiqCabinet;
    if (usable && converter->convertItem (item, mode, format, cabinet))
        device->importCab (cabBank, cabNumber, cabinet);
    else
        refuse (invalidFile);
}

void CabNameLabel::chooseImportFile()
{
    juce::String title ("Import User Cab");
    if (services.language != nullptr)
        services.language->getText (24, title);

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = title;
    request.initial = documentsOr (services.settings != nullptr ? services.settings->mruDirImport : juce::String());
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return;
    // Stored before the import, so a file that is then refused still moves the remembered folder.
    // Imports and exports remember separate folders.
    if (services.settings != nullptr)
        services.settings->mruDirImport = chosen[0].getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
    importFile (chosen[0].getFullPathName());
}

void CabNameLabel::startExport()
{
    auto* device = services.device;
    if (device == nullptr)
        return;
    stopWaiting();
    // Listening starts before the request, so an event published while the request is made is not
    // missed; a refused request undoes it below.
    device->getEventBroadcaster().addChangeListener (this);
    waitingForExport = true;
    // The slot is copied because the page may show another cabinet before the dump arrives.
    exportBank = cabBank;
    exportNumber = cabNumber;
    if (! device->requestCabExport (cabBank, cabNumber))
        stopWaiting();
}

void CabNameLabel::stopWaiting()
{
    if (waitingForExport && services.device != nullptr)
        services.device->getEventBroadcaster().removeChangeListener (this);
    waitingForExport = false;
}

void CabNameLabel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* device = services.device;
    if (device == nullptr || ! waitingForExport || source != &device->getEventBroadcaster())
        return;
    const int event = device->getEventCode();
    if (event == exportFinishedEvent)
    {
        // Another label's export also ends with this event: only the dump of
        // this label's own slot is offered for saving.
        if (! device->isExportedCabFrom (exportBank, exportNumber))
            return;
        // Unregistered before the save dialog opens, so events arriving meanwhile cannot start a
        // second save.
        stopWaiting();
        finishExport();
    }
    else if (event == idleEvent && ! device->isCabExportPending())
    {
        // The export failed or was aborted: nothing will follow.
        stopWaiting();
    }
}

void CabNameLabel::finishExport()
{
    // The caller has already checked the device. The dump is held in a local block, so what is
    // saved does not depend on later exports.
    const auto data = services.device->getExportedCab();
    juce::String name;
    if (! readDumpName (data, name))
        name.clear();

    auto folder = documentsOr (services.settings != nullptr ? services.settings->mruDirectory : juce::String());
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = "Export Cab";
    request.initial = folder.getChildFile (juce::File::createLegalFileName (name.trim()));
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return;

    if (services.settings != nullptr)
        services.settings->mruDirectory = chosen[0].getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
    const auto file = platform::saveTargetWithExtension (chosen[0], ".syx");
    if (file == juce::File())
        return;
    const auto error = saveDataToFile (file, data);
    if (error.isNotEmpty())
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, error);
}

juce::PopupMenu CabNameLabel::makeMenu() const
{
    const bool usable = services.device != nullptr && services.device->isCabBankExportable (cabBank);
    juce::PopupMenu menu;
    menu.addItem (menuImport, "Import Cab...", usable);
    menu.addItem (menuExport, "Export Cab...", usable);
    return menu;
}

void CabNameLabel::showMenu()
{
    // The menu outlives this call, and the label may be deleted while the menu or a command's
    // dialog is open, so the pointer is tested before the command and again after it.
    makeMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safe = juce::Component::SafePointer<CabNameLabel> (this)] (int id) {
                            if (safe == nullptr)
                                return;
                            if (id == menuImport)
                                safe->chooseImportFile();
                            else if (id == menuExport)
                                safe->startExport();
                            if (safe != nullptr && safe->isEnabled() && safe->reportsClicks)
                                safe->broadcastChange (CHANGE_FROM_READOUT, false, 0);
                        });
}

void CabNameLabel::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled() && e.mods.isRightButtonDown())
        return showMenu(); // code 1 follows when the menu closes
    juce::Label::mouseDown (e);
    if (isEnabled() && reportsClicks)
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void CabNameLabel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    broadcastWheelStep (*this, isEnabled(), wheel);
    juce::Component::mouseWheelMove (e, wheel);
}

bool CabNameLabel::keyPressed (const juce::KeyPress& key)
{
    return broadcastArrowStep (*this, key);
}

void CabNameLabel::focusGained (FocusChangeType cause)
{
    // Focus given by code rather than by click or Tab sends nothing.
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void CabNameLabel::paint (juce::Graphics& g)
{
    VYXLabelComponent::paint (g);
    if (! dragOver)
        return;
    drawDashedRectangle (g, { 1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) },
                         juce::Colour (dropHighlightColour), 0.5f);
}

bool CabNameLabel::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One slot takes one cabinet. The kind of file is not examined here, so an unsuitable one is
    // refused only after the drop.
    return files.size() == 1;
}

void CabNameLabel::fileDragEnter (const juce::StringArray& files, int, int)
{
    dragOver = files.size() == 1;
    repaint();
}

void CabNameLabel::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void CabNameLabel::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.size() == 1)
        importFile (files[0]);
    dragOver = false;
    repaint();
}
