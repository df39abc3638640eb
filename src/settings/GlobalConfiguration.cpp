/*
 * Carries values between the public members and the settings file. Reading goes from bytes to a
 * property set to the members; saving goes from the members to the property set to XML text, which
 * is compared with what the disk last held. writeSettings serves two purposes: a quick byte record
 * that writeWhenDue compares, and the real transfer in takeMemberChanges. Those two share
 * writePending, lastChangeMs and lastWritten with flush and the timer. getProperties reads the
 * file before anything is saved, because keys unknown here are carried over from it. The colour
 * table has its own load and save.
 */
#include "settings/GlobalConfiguration.h"
#include "settings/PropertiesText.h"

#include "platform/AlertService.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/ProgramVersion.h"
#include "platform/RegularFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

namespace
{
const juce::String separator (juce::File::getSeparatorString());

juce::String folderText (const juce::File& folder)
{
    // An empty path stays empty: a lone separator would name the root folder instead of no folder.
    return folder.getFullPathName().isEmpty() ? juce::String() : folder.getFullPathName() + separator;
}

juce::String fractionText (double value)
{
    // Seventeen significant digits read back as the same double.
    char buffer[40];
    // The longest result is 24 characters (sign, 17 digits, point, exponent such as e-308), so 40
    // bytes hold it with the terminator. 0.3 becomes 0.29999999999999999, which reads back as the
    // same double.
    std::snprintf (buffer, sizeof (buffer), "%.17g", value);
    return buffer;
}

/** A fraction that is not a number would reach the splitters as it is. */
double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

/** A fraction read back to the double fractionText wrote: JUCE's own decimal
    reader does not round correctly, so a value would change on every save.
    Text that is no number reads as JUCE reads it. */
double fractionOf (const juce::PropertySet& file, const char* key, double fallback)
{
    if (! file.containsKey (key))
        return fallback;
    const auto text = file.getValue (key).trim();
    // The classic locale keeps the point as the decimal sign whatever locale the program has set.
    std::istringstream in (text.toStdString());
    in.imbue (std::locale::classic());
    double value = 0.0;
    in >> value;
    // A missing key gives the fallback, but text such as "abc" gives 0.0, since that is JUCE's
    // reading of it. The finite check comes last so that it covers both readers: "nan" fails in
    // the stream, becomes not-a-number in JUCE's reader, and so ends as the fallback.
    return finiteOr (in.fail() ? text.getDoubleValue() : value, fallback);
}

int inRangeOr (int value, int low, int high, int fallback) noexcept
{
    // A value outside the range is replaced, not clamped: with the range 1 to 3 and fallback 1, a
    // stored 7 reads as 1, not 3.
    return value >= low && value <= high ? value : fallback;
}

juce::String portNameOr (const juce::String& value, const juce::String& fallback)
{
    // A stored name of blanks alone counts as no name, so the default port is used.
    const auto trimmed = value.trim();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Applied by readSettings only when a splitter key is missing or not finite. The splitter members
// themselves start at 0.0 and hold that until load() has run.
constexpr double defaultSplitterPosition = 0.30000001192092896;
} // namespace

void useDocumentsFolderIfMissing (juce::String& folder)
{
    // The full-path test must precede the juce::File, whose constructor expects an absolute path.
    // Callers pass the member itself, so a replacement also reaches the settings file at the next
    // save.
    if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder) || ! juce::File (folder).exists())
        folder = GlobalConfiguration::documentsFolderText();
}

juce::String GlobalConfiguration::documentsFolderText()
{
    return folderText (platform::Folders::documentsFolder());
}

//==============================================================================
void GlobalConfiguration::KeyWriter::text (const char* key, const juce::String& value)
{
    if (values != nullptr)
    {
        // The length first, so two neighbouring texts cannot trade characters unseen.
        const auto bytes = value.getNumBytesAsUTF8();
        // Without the length, the pairs "ab", "c" and "a", "bc" would both record as "abc", and
        // the change from one to the other would be missed.
        values->writeInt64 ((juce::int64) bytes);
        values->write (value.toRawUTF8(), bytes);
        return;
    }
    // Each value bound for the property set ends here, since integer, flag and fraction turn
    // theirs into text first. The order list takes a key once, at its first place.
    properties.setValue (key, value);
    order.addIfNotAlreadyThere (key);
}

void GlobalConfiguration::KeyWriter::integer (const char* key, int value)
{
    if (values != nullptr)
        values->writeInt (value);
    else
        text (key, juce::String (value));
}

void GlobalConfiguration::KeyWriter::flag (const char* key, bool value)
{
    // The file form is 1 or 0, which getBoolValue reads back as a number.
    if (values != nullptr)
        values->writeBool (value);
    else
        text (key, value ? "1" : "0");
}

void GlobalConfiguration::KeyWriter::fraction (const char* key, double value)
{
    // The record takes the raw double, so even a change in the last bit counts, just as it does in
    // the seventeen-digit text.
    if (values != nullptr)
        values->writeDouble (value);
    else
        text (key, fractionText (value));
}

//==============================================================================
GlobalConfiguration::GlobalConfiguration (const juce::String& inName, const juce::String& outName,
                                          const juce::String& colourFile)
    : defaultMidiIn (inName), defaultMidiOut (outName),
      colourFileName (colourFile.isNotEmpty() ? colourFile : juce::String ("color-assignments.dat"))
{
    const auto documents = documentsFolderText();
    dataFolder = documents + "Vantrel" + separator + "TQ5-Edit" + separator;
    const auto appFolder = platform::Folders::settingsFolder().getChildFile ("TQ5-Edit");
    settingsFile = appFolder.getChildFile ("TQ5-Edit.settings");

    // These values are also the defaults of their keys: readSettings passes the member as the
    // fallback for a missing key. They must therefore be set before load(). Nothing is created on
    // disk here.
    mruDirectory = dataFolder;
    mruDirImport = documents;
    mruSysexInfo = documents;
    snapshotsDir = dataFolder + "presets" + separator + "snapshots" + separator;
    effectDefsDir = folderText (appFolder);
    blocksDefsDir = dataFolder + "blocks" + separator;
    templatesDir = dataFolder + "presets" + separator + "templates" + separator;
    midiIn = defaultMidiIn;
    midiOut = defaultMidiOut;

    commSettings.midiChannel = 1;
    commSettings.presetNumberOffset = 0;
    // The lambda asks the table on each call, so a new mark shows without refreshing commSettings.
    // It holds this, so a copy of commSettings must not be used after this object is gone.
    commSettings.colourOfName = [this] (const juce::String& name) {
        return colourAssignments.getColor (0, name);
    };
}

GlobalConfiguration::~GlobalConfiguration()
{
    // Only changes already taken by save() or writeWhenDue() are written here; the members are not
    // looked at again, so a final change needs one of those calls first.
    stopTimer();
    flush();
}

juce::File GlobalConfiguration::getColourFile() const
{
    return settingsFile.getSiblingFile (colourFileName);
}

juce::File GlobalConfiguration::getRejectedColourFile() const
{
    return settingsFile.getSiblingFile (colourFileName + ".bad");
}

juce::File GlobalConfiguration::getRejectedSettingsFile() const
{
    return settingsFile.getSiblingFile (settingsFile.getFileName() + ".bad");
}

juce::String GlobalConfiguration::getWriteFailureText() const
{
    return "The settings could not be saved. The changes of this session will be missing at the next start.\n\n"
           + settingsFile.getFullPathName() + "\n" + writeError;
}

juce::PropertySet* GlobalConfiguration::getProperties()
{
    // The file is read once; later calls return the same set, even if the file has changed on disk
    // meanwhile. A missing file leaves an empty set and an empty lastWritten, so the first save
    // counts as a change and creates the file.
    if (properties == nullptr && settingsFile.getFullPathName().isNotEmpty() && ! settingsFile.isDirectory())
    {
        properties = std::make_unique<juce::PropertySet>();
        juce::MemoryBlock bytes;
        if (platform::readRegularFile (settingsFile, PropertiesText::largestDocument, bytes))
        {
            if (PropertiesText::read (bytes.getData(), bytes.getSize(), *properties))
            {
                // Lets the first save compare equal and skip the write when it would render the
                // same text. In the damaged case lastWritten stays empty, so the salvaged values
                // are written back.
                lastWritten = bytes.toString();
            }
            else
            {
                // A damaged file would be written over with its sound values
                // and the defaults: keep the original beside it first.
                platform::AtomicFile::writeData (getRejectedSettingsFile(), bytes);
                PropertiesText::salvage (bytes.getData(), bytes.getSize(), *properties);
            }
        }
    }
    return properties.get();
}

//==============================================================================
void GlobalConfiguration::load()
{
    auto* file = getProperties();
    if (file == nullptr)
        return;

    // Must come before ensureTemplatesFolder, which works on the templatesDir read here.
    readSettings (*file);
    ensureTemplatesFolder();
    loadColourAssignments();
}

void GlobalConfiguration::readSettings (const juce::PropertySet& file)
{
    // Text keys up to TEMPLATES_DIR fall back to the member's present value, so a second read
    // keeps it when the key is missing. The numbers and flags below fall back to fixed defaults
    // instead.
    mruDirectory = file.getValue ("MRU_DIRECTORY", mruDirectory);
    mruDirImport = file.getValue ("MRU_DIR_IMPORT", mruDirImport);
    mruSysexInfo = file.getValue ("MRU_SYSEX_INFO", mruSysexInfo);
    mainWindowState = file.getValue ("MAIN_WINDOW_STATE", mainWindowState);
    tolmchangeWindowState = file.getValue ("TOLMCHANGE_WINDOW_STATE", tolmchangeWindowState);
    toneServiceWindowState = file.getValue ("TONE_SERVICE_WINDOW_STATE", toneServiceWindowState);
    namCaptureWindowState = file.getValue ("NAM_CAPTURE_WINDOW_STATE", namCaptureWindowState);
    toneServiceAuditionGuidance = file.getValue ("TONE_SERVICE_AUDITION_GUIDANCE", toneServiceAuditionGuidance);
    snapshotsDir = file.getValue ("SNAPSHOTS_DIR", snapshotsDir);
    effectDefsDir = file.getValue ("EFFECT_DEFS_DIR", effectDefsDir);
    blocksDefsDir = file.getValue ("BLOCKS_DEFS_DIR", blocksDefsDir);
    templatesDir = file.getValue ("TEMPLATES_DIR", templatesDir);

    midiIn = portNameOr (file.getValue ("MIDI_IN", defaultMidiIn), defaultMidiIn);
    midiOut = portNameOr (file.getValue ("MIDI_OUT", defaultMidiOut), defaultMidiOut);

    mouseScrolling = inRangeOr (file.getIntValue ("MOUSE_SCROLLING", 1), 1, 3, 1);
    knobTracking = inRangeOr (file.getIntValue ("KNOB_TRACKING", 1), 1, 2, 1);
    language = 1; // one language exists: whatever is stored reads as it
    promptManagerLoad = file.getBoolValue ("PROMPT_MANAGER_LOAD", true);
    promptManagerWaitTime = file.getBoolValue ("PROMPT_MANAGER_WAIT_TIME", true);
    promptManagerResync = file.getBoolValue ("PROMPT_MANAGER_RESYNC", true);
    showTooltips = file.getBoolValue ("SHOW_TOOLTIPS", true);
    checkForUpdate = file.getBoolValue ("CHECK_FOR_UPDATE", true);
    allowMoreThanOne = file.getBoolValue ("ALLOW_MORE_THAN_ONE", false);
    searchNumberAndName = file.getBoolValue ("SEARCH_NUMBER_AND_NAME", true);
    browserRecurseDirectories = file.getBoolValue ("BROWSER_RECURSE_DIRECTORIES", true);
    browserPresetClearList = file.getBoolValue ("BROWSER_PRESET_CLEAR_LIST", true);
    browserCabClearList = file.getBoolValue ("BROWSER_CAB_CLEAR_LIST", true);
    browserScratchpad = file.getIntValue ("BROWSER_SCRATCHPAD", 0);
    browserSplitterPreset = fractionOf (file, "BROWSER_SPLITTER_PRESET", defaultSplitterPosition);
    browserSplitterCab = fractionOf (file, "BROWSER_SPLITTER_CAB", defaultSplitterPosition);
    browserSplitterNam = fractionOf (file, "BROWSER_SPLITTER_NAM", defaultSplitterPosition);
    checkAutoPauseOnResync = file.getBoolValue ("CHECK_AUTO_PAUSE_ON_RESYNC", true);
    // The two fallbacks differ: a missing key reads as 3, while a stored number outside 1 to 3
    // reads as 1.
    irProcessingMode = inRangeOr (file.getIntValue ("IR_PROCESSING_MODE", 3), 1, 3, 1);
    irOutputFormat = inRangeOr (file.getIntValue ("IR_OUTPUT_FORMAT", 2), 1, 2, 2);
    wavImportFormat = inRangeOr (file.getIntValue ("WAV_IMPORT_FORMAT", 3), 1, 3, 3);
    // Holds the version that last wrote the file; saving does not update this member.
    editorVersion = file.getIntValue ("EDITOR_VERSION", 0);
    presetsPrompt = file.getBoolValue ("PRESETS_PROMPT", false);
    presetsVersionMajor = file.getIntValue ("PRESETS_VERSION_MAJOR", 0);
    presetsVersionMinor = file.getIntValue ("PRESETS_VERSION_MINOR", 0);
    songsHelpUrl = file.getValue ("SONGS_HELP_URL", {});
    firmwareUpdateDir = file.getValue ("FIRMWARE_UPDATE_DIR", {});
    firmwareUpdateSkipCheck = file.getBoolValue ("FIRMWARE_UPDATE_SKIP_CHECK", false);
    autoUpdateDir = file.getValue ("AUTO_UPDATE_DIR", {});
    autoUpdateSkipCheck = file.getBoolValue ("AUTO_UPDATE_SKIP_CHECK", false);
}

void GlobalConfiguration::save()
{
    // The settings are only scheduled here, while the colours are written at once. Without a
    // usable settings file neither happens.
    if (takeMemberChanges())
        saveColourAssignments();
}

void GlobalConfiguration::writeWhenDue()
{
    auto* file = getProperties();
    if (file == nullptr)
        return;

    // The members' values alone first, as bytes: only a change is put into
    // the settings and rendered, so an unchanged tick formats no text.
    tickValues.reset();
    // With tickValues given, the writer touches neither the property set nor saveOrder, so this
    // pass has no effect on what a save would render.
    KeyWriter look { *file, saveOrder, &tickValues };
    writeSettings (look);
    // The sizes are compared first, so memcmp never reads past the shorter block. On the first
    // tick lastValues is empty, so the members are always taken once.
    if (tickValues.getDataSize() != lastValues.getSize()
        || std::memcmp (tickValues.getData(), lastValues.getData(), tickValues.getDataSize()) != 0)
    {
        lastValues.replaceAll (tickValues.getData(), tickValues.getDataSize());
        takeMemberChanges();
    }

    // The unsigned difference survives the counter's wrap: a change at 4294966296 and a tick at
    // 2000 give 3000, which is due. After a failed write writePending stays set, so the next tick
    // tries again.
    if (writePending && (juce::uint32) (platform::getMillisecondCounter() - lastChangeMs) >= (juce::uint32) saveDelayMs)
        flush();
}

bool GlobalConfiguration::takeMemberChanges()
{
    auto* file = getProperties();
    if (file == nullptr)
        return false;

    // The list is rebuilt on each take, so it always matches the call order in writeSettings.
    saveOrder.clearQuick();
    KeyWriter out { *file, saveOrder };
    writeSettings (out);
    const auto after = renderSettings();

    // An option switched and switched back within the delay renders as the file already stands, so
    // the pending write is dropped. If the text equals the last take and a write is already
    // pending, neither branch runs: repeated saves without a change cannot postpone the write.
    if (after == lastWritten)
    {
        writePending = false;
        stopTimer();
    }
    else if (after != lastTaken || ! writePending)
    {
        // The delay counts from the last change.
        writePending = true;
        lastChangeMs = platform::getMillisecondCounter();
        startTimer (saveDelayMs);
    }
    lastTaken = after;
    return true;
}

void GlobalConfiguration::writeSettings (KeyWriter& out) const
{
    // The call order fixes both the order in the file and the layout of the byte record. A new
    // setting needs a line here and one in readSettings; with only this one, its stored value
    // would be overwritten by the member's initial value.
    out.text ("MRU_DIRECTORY", mruDirectory);
    out.text ("MRU_DIR_IMPORT", mruDirImport);
    out.text ("MRU_SYSEX_INFO", mruSysexInfo);
    out.text ("MAIN_WINDOW_STATE", mainWindowState);
    out.text ("TOLMCHANGE_WINDOW_STATE", tolmchangeWindowState);
    out.text ("TONE_SERVICE_WINDOW_STATE", toneServiceWindowState);
    out.text ("NAM_CAPTURE_WINDOW_STATE", namCaptureWindowState);
    out.text ("TONE_SERVICE_AUDITION_GUIDANCE", toneServiceAuditionGuidance);
    out.text ("SNAPSHOTS_DIR", snapshotsDir);
    out.text ("EFFECT_DEFS_DIR", effectDefsDir);
    out.text ("BLOCKS_DEFS_DIR", blocksDefsDir);
    out.text ("TEMPLATES_DIR", templatesDir);
    out.text ("MIDI_IN", midiIn);
    out.text ("MIDI_OUT", midiOut);
    out.integer ("MOUSE_SCROLLING", mouseScrolling);
    out.integer ("KNOB_TRACKING", knobTracking);
    out.integer ("LANGUAGE", language);
    out.flag ("PROMPT_MANAGER_LOAD", promptManagerLoad);
    out.flag ("PROMPT_MANAGER_WAIT_TIME", promptManagerWaitTime);
    out.flag ("PROMPT_MANAGER_RESYNC", promptManagerResync);
    out.flag ("SHOW_TOOLTIPS", showTooltips);
    out.flag ("CHECK_FOR_UPDATE", checkForUpdate);
    out.flag ("ALLOW_MORE_THAN_ONE", allowMoreThanOne);
    out.flag ("SEARCH_NUMBER_AND_NAME", searchNumberAndName);
    out.flag ("BROWSER_RECURSE_DIRECTORIES", browserRecurseDirectories);
    out.flag ("BROWSER_PRESET_CLEAR_LIST", browserPresetClearList);
    out.flag ("BROWSER_CAB_CLEAR_LIST", browserCabClearList);
    out.integer ("BROWSER_SCRATCHPAD", browserScratchpad);
    out.fraction ("BROWSER_SPLITTER_PRESET", browserSplitterPreset);
    out.fraction ("BROWSER_SPLITTER_CAB", browserSplitterCab);
    out.fraction ("BROWSER_SPLITTER_NAM", browserSplitterNam);
    out.flag ("CHECK_AUTO_PAUSE_ON_RESYNC", checkAutoPauseOnResync);
    out.integer ("IR_PROCESSING_MODE", irProcessingMode);
    out.integer ("IR_OUTPUT_FORMAT", irOutputFormat);
    out.integer ("WAV_IMPORT_FORMAT", wavImportFormat);
    // Takes the running program's number, not the editorVersion member. The first save after a
    // version change therefore differs from the file and causes a write.
    out.integer ("EDITOR_VERSION", editorVersionValue());
    out.flag ("PRESETS_PROMPT", presetsPrompt);
    out.integer ("PRESETS_VERSION_MAJOR", presetsVersionMajor);
    out.integer ("PRESETS_VERSION_MINOR", presetsVersionMinor);
    out.text ("SONGS_HELP_URL", songsHelpUrl);
    out.text ("FIRMWARE_UPDATE_DIR", firmwareUpdateDir);
    out.flag ("FIRMWARE_UPDATE_SKIP_CHECK", firmwareUpdateSkipCheck);
    out.text ("AUTO_UPDATE_DIR", autoUpdateDir);
    out.flag ("AUTO_UPDATE_SKIP_CHECK", autoUpdateSkipCheck);
}

//==============================================================================
juce::String GlobalConfiguration::renderSettings() const
{
    juce::XmlElement doc ("PROPERTIES");
    if (properties == nullptr)
        return doc.toString();

    auto add = [&doc] (const juce::String& key, const juce::String& value) {
        auto* e = doc.createNewChildElement ("VALUE");
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
    };

    // The keys in save order, then any the file held that this program does
    // not know, in the file's order.
    const auto& all = properties->getAllProperties();
    for (const auto& key : saveOrder)
        if (all.containsKey (key))
            add (key, all[key]);
    for (int i = 0; i < all.size(); ++i)
    {
        const auto key = all.getAllKeys()[i];
        // Skips keys already added from saveOrder, so no key appears twice.
        if (! saveOrder.contains (key))
            add (key, all.getAllValues()[i]);
    }
    return doc.toString();
}

bool GlobalConfiguration::writeSettingsFile()
{
    if (properties == nullptr)
        return false;
    // Renders the property set, not the members, so it writes the state of the last take.
    const auto text = renderSettings();
    writeError.clear();
    if (! platform::AtomicFile::write (settingsFile, [&text] (juce::OutputStream& out) {
            // The null line ending leaves the text's own line breaks untouched, so the file's text
            // stays equal to lastWritten.
            return out.writeText (text, false, false, nullptr);
        }, &writeError))
    {
        // Guarantees that a failure has a reason to show, even when the writer reported none.
        if (writeError.isEmpty())
            writeError = "the file could not be written";
        return false;
    }
    // Set only after success; after a failure the next take still sees a difference from the disk.
    lastWritten = text;
    return true;
}

bool GlobalConfiguration::flush()
{
    stopTimer();
    // A failed write leaves the change pending but the timer stopped. Another attempt comes from
    // writeWhenDue, a further flush, or a new change that restarts the timer.
    if (writePending && writeSettingsFile())
        writePending = false;
    return ! writePending;
}

void GlobalConfiguration::timerCallback()
{
    // The delay is measured on the program's clock; the timer only wakes.
    const auto waited = (int) (platform::getMillisecondCounter() - lastChangeMs);
    // If the timer fires when the clock shows 2,990 ms, it is set again for the remaining 10. A
    // negative wait, as after a clock set back, writes at once instead of waiting on.
    if (waited >= 0 && waited < saveDelayMs)
        startTimer (saveDelayMs - waited);
    else
        flush();
}

//==============================================================================
void GlobalConfiguration::loadColourAssignments()
{
    // A few thousand named colours at most; a far larger file is not ours.
    constexpr size_t largestColourFile = 16u << 20;
    juce::MemoryBlock image;
    // A missing, unreadable or oversized file leaves the table as it is.
    if (! platform::readRegularFile (getColourFile(), largestColourFile, image))
        return;

    // A rejected file would be written over with what could be read of it
    // at the next save: keep the original beside it first.
    if (! colourAssignments.load (image) && image.getSize() > 0)
        platform::AtomicFile::writeData (getRejectedColourFile(), image);
}

void GlobalConfiguration::saveColourAssignments()
{
    // Writes the whole image on each call without checking for a change. writeWhenDue does not
    // come here, so a new mark reaches the disk through save() or a direct call.
    platform::AtomicFile::writeData (getColourFile(), colourAssignments.toImage());
}

//==============================================================================
void GlobalConfiguration::ensureTemplatesFolder()
{
    juce::String error;
    // A relative path is never turned into a juce::File; it goes straight to the notice with its
    // own reason.
    if (juce::File::isAbsolutePath (templatesDir))
    {
        if (platform::Folders::ensureFolder (juce::File (templatesDir), &error))
            return;
    }
    else
    {
        error = "the path is not a full path";
    }

    platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, "Preset Templates",
                                              "Unable to create Templates directory: " + error + "\n"
                                                  + "Please correct the Preset Templates path in the Preferences::Workspace.");
}

const juce::String& GlobalConfiguration::getMruFolder()
{
    // Checked on each call, so a folder removed during the session is replaced the next time it is
    // asked for.
    useDocumentsFolderIfMissing (mruDirectory);
    return mruDirectory;
}

const juce::String& GlobalConfiguration::getImportFolder()
{
    useDocumentsFolderIfMissing (mruDirImport);
    return mruDirImport;
}

const juce::String& GlobalConfiguration::getSysexInfoFolder()
{
    useDocumentsFolderIfMissing (mruSysexInfo);
    return mruSysexInfo;
}

const juce::String& GlobalConfiguration::getTemplatesFolder()
{
    // Unlike ensureTemplatesFolder, which leaves an unusable path in place, this overwrites it
    // with Documents.
    useDocumentsFolderIfMissing (templatesDir);
    return templatesDir;
}

void GlobalConfiguration::restoreDefaultPorts()
{
    // Only the names go back; openPortsByIndex and the two port indexes keep their values.
    midiIn = defaultMidiIn;
    midiOut = defaultMidiOut;
}

void GlobalConfiguration::getDefaultPorts (juce::String& in, juce::String& out) const
{
    in = defaultMidiIn;
    out = defaultMidiOut;
}

int GlobalConfiguration::editorVersionValue()
{
    const auto v = platform::ProgramVersion::current();
    // Version 2.3.4 packs to 131072 + 768 + 4 = 131844. Packed numbers sort like versions only
    // while minor and revision stay below 256.
    return (int) (v.major * 65536u + v.minor * 256u + v.revision);
}
