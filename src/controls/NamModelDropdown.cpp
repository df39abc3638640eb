/*
 * Supplies the picker with sorting, filtering and gear badges for model slots, and turns one
 * dropped file into SysEx messages. A drop runs from filesDropped to installFile, which reads the
 * file into modelBuffer, asks the user, fills messages and then calls the listeners. The dialogs
 * in that path can outlive the control, so its boolean result must be checked before a member is
 * touched again. The picker callbacks read the gear type back from the first sub-item that
 * decoratePickerItem stored, so items must be decorated before sorting by type or filtering by
 * gear.
 */
#include "controls/NamModelDropdown.h"

#include "device/link/messages/SyxFileType.h"
#include "files/nam/NamModel.h"
#include "platform/AlertService.h"
#include "platform/RegularFile.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/list/SLC_ITEM.h"

namespace
{
// Held at file level rather than in the control, so each instance starts its picker with the same
// choice.
int rememberedSort = 0, rememberedFilter = 0;

const char* const emptyName = "<EMPTY>";
const char* const defaultError = "The file does not contain a valid NAM A2 model.";
const char* const bankError = "This file contains more than one NAM model. Please use Manage NAM to import NAM bank files.";

/** Character by character, both upper-cased: texts that differ only in case are equal. */
int compareCaseBlind (const juce::String& a, const juce::String& b)
{
    // When the shared length matches, the shorter text comes first: "Amp" against "amplifier"
    // agrees for 3 characters, then 3 < 9 gives -1.
    const int n = juce::jmin (a.length(), b.length());
    for (int i = 0; i < n; ++i)
    {
        const auto x = juce::CharacterFunctions::toUpperCase (a[i]), y = juce::CharacterFunctions::toUpperCase (b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length() == b.length() ? 0 : (a.length() < b.length() ? -1 : 1);
}

// Depends on decoratePickerItem pushing the gear text before the badges. An item without metadata
// has no sub-items and yields an empty text, which sorts ahead of named types.
juce::String gearTextOf (const SLC_ITEM& item) { return item.subItems.empty() ? juce::String() : item.subItems[0].text; }

int compareItems (const SLC_ITEM& a, const SLC_ITEM& b, int sortIndex)
{
    // Sorting by number reports every pair as equal, so this function imposes no order of its own.
    if (sortIndex == 0)
        return 0;
    // Empty slots go behind named ones for both name and type sorting, and two empty slots compare
    // equal.
    const bool emptyA = a.subText == emptyName, emptyB = b.subText == emptyName;
    if (emptyA || emptyB)
        return emptyA == emptyB ? 0 : (emptyA ? 1 : -1);
    // Equal gear types fall through to the name comparison, which orders the models within one
    // type.
    if (sortIndex == 2)
        if (const int byType = compareCaseBlind (gearTextOf (a), gearTextOf (b)); byType != 0)
            return byType;
    return compareCaseBlind (a.subText, b.subText);
}

bool keepItem (const SLC_ITEM& item, int filterIndex)
{
    if (filterIndex == 0)
        return true;
    // Empty slots pass just the "All" filter, since no gear type applies to them.
    if (item.subText == emptyName)
        return false;
    // Indexed by position in filterOptions, so both lists must keep the same order. Filter 3,
    // "Full-Rig", picks namgear::fullRig; the -1 fills place 0, which has already returned above.
    static const int codeOfFilter[] = { -1, namgear::ampHead, namgear::ampCab, namgear::fullRig, namgear::pedal, namgear::other };
    if (filterIndex < 0 || filterIndex >= (int) std::size (codeOfFilter))
        return false;
    return namgear::codeOf (gearTextOf (item)) == codeOfFilter[filterIndex];
}
} // namespace

NamModelDropdown::NamModelDropdown() : modelBuffer (std::make_unique<NamModelData>()) {}

NamModelDropdown::~NamModelDropdown() = default;

std::unique_ptr<NamModelDropdown> NamModelDropdown::createFromSettings (const DropDownProperties& properties)
{
    auto dropDown = std::make_unique<NamModelDropdown>();
    dropDown->layOut (properties);
    return dropDown;
}

// Keeps private copies of the drawables, so the caller's may go away afterwards. badgeStyle holds
// plain pointers into badgeImages, and a null image stays null there.
void NamModelDropdown::setSlotImages (const juce::Drawable* amp, const juce::Drawable* cab, const juce::Drawable* pedal,
                                      const juce::Drawable* untyped, int cellSize, int cellGap)
{
    badgeImages.clear();
    const auto keep = [this] (const juce::Drawable* d) -> const juce::Drawable*
    {
        if (d == nullptr)
            return nullptr;
        badgeImages.push_back (d->createCopy());
        // The pointer stays valid while the vector grows, because the vector moves the unique_ptrs
        // and not the drawables they own.
        return badgeImages.back().get();
    };
    badgeStyle.amp = keep (amp);
    badgeStyle.cab = keep (cab);
    badgeStyle.pedal = keep (pedal);
    badgeStyle.untyped = keep (untyped);
    badgeStyle.cellSize = cellSize;
    badgeStyle.cellGap = cellGap;
}

int NamModelDropdown::getRememberedSort() noexcept { return rememberedSort; }
int NamModelDropdown::getRememberedFilter() noexcept { return rememberedFilter; }
void NamModelDropdown::setRemembered (int sortIndex, int filterIndex) noexcept
{
    rememberedSort = sortIndex;
    rememberedFilter = filterIndex;
}

// The positions of the option names are the indices that compareItems and keepItem receive, so
// reordering a list means changing those functions too.
bool NamModelDropdown::getPickerSetup (PickerSetup& setup)
{
    setup.sortOptions = { "Number", "Name", "Type" };
    setup.filterOptions = { "All", "Amp Head", "Amp+Cab", "Full-Rig", "Pedal", "Other" };
    setup.selectedSort = rememberedSort;
    setup.selectedFilter = rememberedFilter;
    setup.compare = compareItems;
    setup.filter = keepItem;
    // Captures nothing, so a copy of the setup can still be called after this control is gone.
    setup.changed = [] (int sortIndex, int filterIndex) { setRemembered (sortIndex, filterIndex); };
    return true;
}

void NamModelDropdown::decoratePickerItem (const DropDownItem& item, SLC_ITEM& listItem)
{
    bool named = true;
    // Matched by prefix here, whereas compareItems and keepItem want the whole text to be equal.
    if (item.name.isEmpty() || item.name.startsWith (emptyName))
    {
        listItem.textColourOverride = listItem.subTextColourOverride = true;
        listItem.overrideTextColour = listItem.overrideSubTextColour = juce::Colour (0xFF666666);
        named = false;
    }
    VYX_NAM::NAM_METADATA metadata;
    // Without a source or an answer from it the item gets no sub-items, but the grey colours set
    // above remain.
    if (! getMetadata || ! getMetadata (item.value, metadata))
        return;
    // The name in the metadata has its own say: if it is blank or the empty marker, the badges are
    // laid out as unnamed even when the item has a name.
    const auto name = metadata.getName().trim();
    if (name.isEmpty() || name == emptyName)
        named = false;
    SlcSubItem text, badges;
    namgear::layoutBadges (metadata.getGearType(), named, badgeStyle, text, badges);
    listItem.subItems.push_back (std::move (text));
    listItem.subItems.push_back (std::move (badges));
}

// A dot inside a folder name doesn't count: in "/a.b/model" the dot is at 2 and the last separator
// at 4, so the result is empty, while "/a/b.nam" gives ".nam".
juce::String NamModelDropdown::extensionOf (const juce::String& path)
{
    const int dot = path.lastIndexOfChar ('.');
    const int separator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return dot > separator ? path.substring (dot) : juce::String();
}

// The error text is preset, so early returns need not set it; the branches below replace it where
// they know more. It is meaningful only when the result is false.
bool NamModelDropdown::readModelFile (const juce::File& file, juce::String& error)
{
    error = defaultError;
    modelBuffer->reset();
    // Nothing this large is one model: it is refused unread.
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, (size_t) NamModel::maxNamFileSize, bytes))
        return false;
    if (extensionOf (file.getFullPathName()).equalsIgnoreCase (".syx"))
    {
        const auto kind = classifySyxFile (bytes);
        if (kind == SYX_NAM_MODEL_BANK)
            error = bankError;
        if (kind != SYX_NAM_MODEL)
            return false;
        juce::uint8 bank = 0;
        juce::uint16 modelSlot = 0;
        // The bank and slot stored in the file are read but dropped, as the destination comes from
        // setTarget.
        return NamModel::readFromSysEx (bytes, *modelBuffer, bank, modelSlot);
    }
    int code = 0;
    if (NamModel::parseNamJson (static_cast<const char*> (bytes.getData()), bytes.getSize(), *modelBuffer, &code))
        return true;
    if (code == NamModel::notA2Model)
        error = makeNotNamA2Message (file);
    return false;
}

bool NamModelDropdown::installFile (const juce::String& path)
{
    // Dialogs and listeners may lead to this control being deleted, so its survival is tracked
    // through a weak reference.
    juce::WeakReference<NamModelDropdown> self (this);
    // juce::File expects an absolute path, so a relative one is replaced by an empty File.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    juce::String error;
    if (! readModelFile (file, error))
    {
        platform::AlertService::get().showNotice (platform::AlertService::Icon::info, platform::programName(), error);
        // The result speaks of the control's survival, not of success: a refused file still
        // answers true.
        return self != nullptr;
    }
    auto name = modelBuffer->head.getName();
    if (name.isEmpty())
    {
        name = file.getFileNameWithoutExtension();
        // The file's own name is written into the model header too, so the prepared messages carry
        // a name and not just the question.
        NamModel::copyAsciiName (name, modelBuffer->head.text (NamModelRecord::name));
    }
    const bool audition = target == 127;
    // Slots count from 0 inside and from 1 for the user: slot 4 is shown as "slot 5".
    const auto question = "Model: " + name + "\n"
                          + (audition ? juce::String ("Send to the scratchpad (TEMP)?")
                                      : juce::String::formatted ("Install to slot %d?", (int) slot + 1));
    const int answer = platform::AlertService::get().askTitled (platform::AlertService::Icon::info,
                                                                audition ? "Audition NAM Model?" : "Install NAM Model?",
                                                                question, { "OK", "Cancel" });
    // Must come before the members are used again below.
    if (self == nullptr)
        return false;
    // Answer 0 is "OK", the first button; any other answer leaves the earlier messages untouched.
    if (answer != 0)
        return true;
    // Emptied first so that listeners find just this download in getMessages.
    messages.clear();
    NamModel::toSysExMessages (*modelBuffer, target, slot, deviceModel, messages);
    listeners.call ([this] (Listener& l) { l.namModelDownloadPrepared (*this); });
    return self != nullptr;
}

bool NamModelDropdown::isInterestedInFileDrag (const juce::StringArray& files)
{
    // A folder is refused even if its name ends in ".nam".
    if (files.size() != 1 || juce::File (files[0]).isDirectory())
        return false;
    const auto extension = extensionOf (files[0]);
    return extension.equalsIgnoreCase (".nam") || extension.equalsIgnoreCase (".syx");
}

void NamModelDropdown::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void NamModelDropdown::fileDragMove (const juce::StringArray&, int, int) {}

void NamModelDropdown::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void NamModelDropdown::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.size() != 1)
        return;
    // The highlight stays on while the dialogs are open and is cleared here, provided the control
    // still exists.
    if (installFile (files[0]))
    {
        dragOver = false;
        repaint();
    }
}

void NamModelDropdown::paint (juce::Graphics& g)
{
    DropDownCtrl::paint (g);
    // Drawn over the normal control, one pixel in from each edge. The clamp keeps a tiny control
    // from producing a negative size: width 1 gives 0, not -1.
    if (dragOver)
        drawDashedRectangle (g, { 1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) }, dropHighlightColour, 0.5f);
}
