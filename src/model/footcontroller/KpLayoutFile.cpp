/*
 * Writes foot-controller layouts as an XML document and reads them back with the numbers checked
 * against their ranges. Reading goes from readLayoutFile, which loads the bytes, through
 * readLayoutData, which parses them and picks the format version, to readLayout, readSwitches and
 * readFunction. convertLayouts then renumbers block indices when the file's device or firmware
 * differs from the editor's, and only after that do the layouts reach the caller's array. Success
 * is an empty message. A function with a value out of range is left out without failing the file.
 */
#include "model/footcontroller/KpLayoutFile.h"

#include "model/vocabulary/FootControllerIndex.h"
#include "platform/AtomicFile.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <cstring>
#include <limits>
#include <optional>

namespace
{
const juce::String badFile ("Bad file.");
const juce::String unableToOpen ("Unable to open file.");
const juce::String badVersion ("Bad file version.");
const juce::String unableToCreate ("Unable to create file.");

constexpr int writtenVersion = 2;
constexpr juce::uint32 betaBit = 0x40;

//==============================================================================
// Writing

void addFunction (juce::XmlElement& sw, const char* tag, const KpSwitchFunction& f, bool tap)
{
    auto* e = sw.createNewChildElement (tag);
    e->setAttribute ("valid", f.valid ? 1 : 0);
    e->setAttribute ("category", f.category);
    e->setAttribute ("function", f.function);
    e->setAttribute ("displayFunc", f.displayFunc);
    e->setAttribute ("displayCustom", f.displayCustom);
    // Only a tap has a ring colour; readFunction likewise reads it for a tap alone and gives a
    // hold 0.
    if (tap)
        e->setAttribute ("ringColor", f.ringColor);
    // The parameters are written in array order and carry no index, so their position in the file
    // is what readFunction goes by.
    for (const auto value : f.param)
        e->createNewChildElement ("param")->setAttribute ("value", value);
    auto* links = e->createNewChildElement ("layout-link");
    for (int k = 0; k < 3; ++k)
    {
        // Attribute names count from 1 while the arrays count from 0: link1 and view1 hold element
        // 0.
        links->setAttribute ("link" + juce::String (k + 1), f.link[(size_t) k]);
        links->setAttribute ("view" + juce::String (k + 1), f.view[(size_t) k]);
    }
}

std::unique_ptr<juce::XmlElement> buildDocument (const KpLayoutArray& layouts, const KpFileDevice& editor)
{
    auto root = std::make_unique<juce::XmlElement> ("KP-Layouts");
    root->setAttribute ("version", writtenVersion);
    root->setAttribute ("deviceId", editor.deviceId);
    // The beta bit is left out of the file: major 66 (0x42) is written as 2. sameFirmwareAs
    // ignores the same bit, so the file still matches the editor that wrote it.
    root->setAttribute ("deviceMajor", (int) ((juce::uint32) editor.major & ~betaBit));
    root->setAttribute ("deviceMinor", editor.minor);

    for (int l = 0; l < layouts.size(); ++l)
    {
        // Layouts that are not valid are written too, with valid 0, so the others keep their place
        // in the order.
        const auto layout = layouts.get (l);
        auto* e = root->createNewChildElement ("KP-Layout");
        e->setAttribute ("valid", layout.valid ? 1 : 0);
        e->setAttribute ("name", layout.name);
        for (const auto& s : layout.switches)
        {
            auto* sw = e->createNewChildElement ("Switch");
            addFunction (*sw, "tap", s.tap, true);
            addFunction (*sw, "hold", s.hold, false);
            sw->createNewChildElement ("per-preset-override")->setAttribute ("value", s.perPresetOverride);
        }
    }
    return root;
}

//==============================================================================
// Reading: every number is parsed strictly and bounded here, before it can
// reach the unit.

/** An attribute as a 32-bit integer: 0 when missing; nothing when it is not
    an optional minus and digits within 32 bits. */
std::optional<juce::int32> strictInt (const juce::XmlElement& e, const char* name)
{
    if (! e.hasAttribute (name))
        return 0;
    const auto text = e.getStringAttribute (name);
    auto p = text.getCharPointer();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Covers both an attribute that is present but empty and a lone minus.
    if (p.isEmpty())
        return std::nullopt;

    juce::int64 magnitude = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // 2,147,483,648 is let through here because it is the magnitude of the lowest 32-bit
        // value; without a minus, the test after the loop refuses it.
        if (magnitude > (juce::int64) 1 << 31)
            return std::nullopt;
    }
    const auto value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<juce::int32>::max())
        return std::nullopt;
    return (juce::int32) value;
}

/** A 32-bit attribute within [low, high]; nothing when outside or malformed. */
std::optional<juce::int32> boundedInt (const juce::XmlElement& e, const char* name, juce::int64 low, juce::int64 high)
{
    // A missing attribute counts as 0 and so passes only where the range includes 0.
    const auto v = strictInt (e, name);
    if (! v || *v < low || *v > high)
        return std::nullopt;
    return v;
}

bool readBool (const juce::XmlElement& e, const char* name)
{
    // Only the first character counts: 1, true and yes are true, while a missing or empty
    // attribute gives the null character and so false.
    const auto c = e.getStringAttribute (name)[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

/** The text cut to `length` characters, each outside 32-126 made "?". */
juce::String cleanText (const juce::String& text, int length)
{
    juce::String out;
    auto p = text.getCharPointer();
    // The text is walked by character and not by byte, so an accented letter becomes one ? and
    // uses one place of the length.
    for (int i = 0; i < length && ! p.isEmpty(); ++i, ++p)
        out << (*p >= 32 && *p <= 126 ? (juce::juce_wchar) *p : (juce::juce_wchar) '?');
    return out;
}

constexpr int maxCategory = 13;
constexpr int maxRingColour = 12;
constexpr int maxLink = 9;
constexpr int maxView = 4;
constexpr int maxOverride = KpParameterMap::presetSwitchCount - 1;

/** Reads one function; false when a field is out of range (the function is then new). */
bool readFunction (const juce::XmlElement* e, bool tap, bool withLinks, KpSwitchFunction& f)
{
    // f is reset first, so it keeps no earlier content whatever the result. A missing element
    // counts as a new function and not as an error.
    f = KpSwitchFunction();
    if (e == nullptr)
        return true;

    KpSwitchFunction read;
    read.valid = readBool (*e, "valid");
    const auto category = boundedInt (*e, "category", 0, maxCategory);
    const auto function = boundedInt (*e, "function", 0, std::numeric_limits<juce::int32>::max());
    const auto display = boundedInt (*e, "displayFunc", 0, std::numeric_limits<juce::int32>::max());
    const auto ring = tap ? boundedInt (*e, "ringColor", 0, maxRingColour) : std::optional<juce::int32> (0);
    bool inRange = category && function && display && ring;
    if (inRange)
    {
        read.category = *category;
        read.function = *function;
        read.displayFunc = *display;
        read.ringColor = *ring;
    }
    read.displayCustom = cleanText (e->getStringAttribute ("displayCustom"), KpParameterMap::customTextLength);

    size_t j = 0;
    for (auto* p : e->getChildWithTagNameIterator ("param"))
    {
        // Further param elements are ignored, and missing ones leave the default in place.
        if (j == read.param.size())
            break;
        // The values are held to signed 16 bits; 40000 refuses the whole function, not only this
        // parameter.
        const auto v = boundedInt (*p, "value", -32768, 32767);
        inRange = inRange && v.has_value();
        read.param[j++] = v.value_or (0);
    }

    if (withLinks)
        if (auto* links = e->getChildByName ("layout-link"))
            for (int k = 0; k < 3; ++k)
            {
                const auto link = boundedInt (*links, ("link" + juce::String (k + 1)).toRawUTF8(), -1, maxLink);
                const auto view = boundedInt (*links, ("view" + juce::String (k + 1)).toRawUTF8(), 0, maxView);
                inRange = inRange && link && view;
                read.link[(size_t) k] = juce::jmax (0, link.value_or (0));   // -1, never read, imports as none
                read.view[(size_t) k] = view.value_or (0);
            }

    // One field out of range drops the whole function, so f holds either everything read or a new
    // function.
    if (! inRange)
        return false;
    f = std::move (read);
    return true;
}

juce::int32 readOverride (const juce::XmlElement& sw)
{
    // A value that is missing, malformed or outside -1 to maxOverride becomes -1; unlike a bad
    // function, it adds no line to notImported.
    if (auto* e = sw.getChildByName ("per-preset-override"))
        if (e->hasAttribute ("value"))
            return boundedInt (*e, "value", -1, maxOverride).value_or (-1);
    return -1;
}

/** Reads a layout's switches from `e`; a line in `notImported` per function left out. */
void readSwitches (const juce::XmlElement& e, bool version2, int layoutNumber, KpLayout& layout,
                   juce::StringArray& notImported)
{
    int s = 0;
    for (auto* sw : e.getChildWithTagNameIterator ("Switch"))
    {
        if (s == KpLayout::switchCount)
            break;
        auto& target = layout.switches[(size_t) s];
        for (const bool tap : { true, false })
        {
            auto* f = sw->getChildByName (tap ? "tap" : "hold");
            // readFunction returns true when f is null, so the test ends there and f is not
            // dereferenced. A refused function that the file marks as not valid is dropped without
            // a line.
            if (! readFunction (f, tap, version2, tap ? target.tap : target.hold) && readBool (*f, "valid"))
                notImported.add ("Layout " + juce::String (layoutNumber) + ", switch " + juce::String (s + 1) + ": "
                                 + (tap ? "tap" : "hold") + " function out of range, not imported.");
        }
        target.perPresetOverride = version2 ? readOverride (*sw) : -1;
        ++s;
    }
}

KpLayout readLayout (const juce::XmlElement& e, bool version2, int layoutNumber, juce::StringArray& notImported)
{
    KpLayout layout;
    layout.valid = readBool (e, "valid");
    layout.name = cleanText (e.getStringAttribute ("name"), KpParameterMap::layoutNameLength);
    readSwitches (e, version2, layoutNumber, layout, notImported);
    return layout;
}

int deviceField (const juce::XmlElement& root, const char* name)
{
    // A missing or unusable field gives 0, which as a deviceId is not one that hasEffectList
    // accepts.
    return boundedInt (root, name, 0, 0xffff).value_or (0);
}

std::optional<juce::MemoryBlock> loadBoundedFile (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! platform::readRegularFile (file, kplayoutfile::maxFileBytes, data))
        return std::nullopt;
    return data;
}

//==============================================================================
// Conversion

DeviceInfo infoOf (const KpFileDevice& d)
{
    DeviceInfo info;
    info.model = (juce::uint8) d.deviceId;
    info.firmwareMajor = (juce::uint32) d.major;
    info.firmwareMinor = (juce::uint32) d.minor;
    return info;
}

bool hasEffectList (const KpFileDevice& d) noexcept
{
    // These ids must match the cases of convertIndex: an id added only here would have its indices
    // turned into -1 by the default case.
    return d.deviceId == 16 || d.deviceId == 17 || d.deviceId == 18;
}

int convertIndex (const KpFileDevice& d, bool bypassList, int direction, int value)
{
    switch (d.deviceId)
    {
        case 16: return kpBlockIndexConvertModel16 (infoOf (d), bypassList, direction, value);
        case 17: return kpBlockIndexConvert (bypassList, direction, value);
        case 18: return kpBlockIndexConvertModel18 (infoOf (d), bypassList, direction, value);
        default: return -1;
    }
}
} // namespace

//==============================================================================
bool KpFileDevice::sameFirmwareAs (const KpFileDevice& o) const noexcept
{
    // Both sides lose the beta bit, so major 66 and major 2 count as equal; the device id must
    // match too.
    const auto major16 = [] (int m) { return (juce::uint16) ((juce::uint32) m & ~betaBit); };
    return deviceId == o.deviceId && major16 (major) == major16 (o.major) && (juce::uint16) minor == (juce::uint16) o.minor;
}

juce::String writeLayoutFile (const juce::File& file, const KpLayoutArray& layouts, const KpFileDevice& editor)
{
    const auto document = buildDocument (layouts, editor);
    const bool written = platform::AtomicFile::write (file, [&] (juce::OutputStream& out) {
        document->writeTo (out);
        return true;
    });
    return written ? juce::String() : unableToCreate;
}

KpLayoutReadResult readLayoutFile (const juce::File& file, KpLayoutArray& layouts, const KpFileDevice& editor)
{
    KpLayoutReadResult result;
    result.message = badFile;
    if (file == juce::File() || file.isDirectory())
    {
        result.message = unableToOpen;
        return result;
    }

    const auto data = loadBoundedFile (file);
    if (! data)
    {
        result.message = unableToOpen;
        return result;
    }
    return readLayoutData (data->getData(), data->getSize(), layouts, editor);
}

KpLayoutReadResult readLayoutData (const void* data, size_t size, KpLayoutArray& layouts, const KpFileDevice& editor)
{
    KpLayoutReadResult result;
    result.message = size > kplayoutfile::maxFileBytes ? unableToOpen : badFile;
    if (size > kplayoutfile::maxFileBytes)
        return result;

    auto refusal = GuardedXml::Refusal::none;
    const auto root = GuardedXml::parse (data, size, kplayoutfile::maxFileBytes, &refusal, kplayoutfile::maxNesting);
    if (root == nullptr)
    {
        // Markup nested past any layout's is a damaged file, not one the parser cannot take.
        result.message = refusal == GuardedXml::Refusal::tooDeep ? badFile : unableToOpen;
        return result;
    }

    // Filled in before the version is checked, so the result names the file's device even when the
    // version is refused.
    result.fileDevice.deviceId = deviceField (*root, "deviceId");
    result.fileDevice.major = deviceField (*root, "deviceMajor");
    result.fileDevice.minor = deviceField (*root, "deviceMinor");

    const auto version = strictInt (*root, "version");
    KpLayoutArray read;
    // A missing version gives 0 and a malformed one gives no value; neither equals 1 or 2, so both
    // end at badVersion.
    if (version == 1)
    {
        // In version 1 the root element is itself the one layout, and its links and overrides are
        // not read.
        read.add (readLayout (*root, false, 1, result.notImported));
    }
    else if (version == 2)
    {
        // The unit has nine layouts; further ones are ignored, as switches past the twelfth are,
        // so a file of many tiny elements cannot make a record of every one.
        int number = 0;
        for (auto* e : root->getChildWithTagNameIterator ("KP-Layout"))
        {
            if (number == KpParameterMap::layoutCount)
                break;
            read.add (readLayout (*e, true, ++number, result.notImported));
        }
    }
    else
    {
        result.message = badVersion;
        return result;
    }

    result.message.clear();
    // Converted while still apart, so layouts already in the caller's array are not renumbered;
    // the new ones are added after them.
    convertLayouts (read, result.fileDevice, editor);
    for (int i = 0; i < read.size(); ++i)
        layouts.add (read.get (i));
    return result;
}

void convertLayouts (KpLayoutArray& layouts, const KpFileDevice& fileDevice, const KpFileDevice& editor)
{
    if (fileDevice.sameFirmwareAs (editor))
        return;

    const bool placeable = hasEffectList (fileDevice) && hasEffectList (editor);
    for (int l = 0; l < layouts.size(); ++l)
    {
        auto layout = layouts.get (l);
        if (! layout.valid)
            continue;
        for (auto& sw : layout.switches)
            for (auto* f : { &sw.tap, &sw.hold })
            {
                // Only in category 4 is param[0] treated as a block index; other categories stay
                // as read.
                if (! f->valid || f->category != 4)
                    continue;
                // Function 0 (bypass) indexes the list that holds 0 for blocks that cannot be bypassed.
                const bool bypassList = f->function == 0;
                if (! placeable)
                {
                    f->param[0] = -1;
                    continue;
                }
                // The block code is the common step: the file device's list turns the index into a
                // code, and the editor's list turns that code into its own index. For a file of
                // device 16 and an editor of device 17, the first call goes to
                // kpBlockIndexConvertModel16 and the second to kpBlockIndexConvert.
                const int code = convertIndex (fileDevice, bypassList, KP_INDEX_TO_BLOCK, f->param[0]);
                f->param[0] = convertIndex (editor, bypassList, KP_BLOCK_TO_INDEX, code);
            }
        // layout is a copy, so the changes are lost unless it is stored back.
        layouts.set (l, layout);
    }
}

