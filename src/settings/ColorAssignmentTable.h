#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The colour marks that the user gives to item names of the unit's memory
    lists, kept per kind of list (0 presets, 11 cabinets; other lists pass
    their own number), and their binary file image.

    Names are compared exactly. Groups and entries are appended in the order
    they are first needed and never removed or reordered; an entry may become
    empty. A colour of 0 means "no colour" and is never stored.

    Owned by the settings object, which loads it right after the settings and
    saves it right after them. Message thread only.
*/
class ColorAssignmentTable
{
public:
    struct ColorEntry
    {
        juce::uint32 colour = 0;       // ARGB, never 0
        juce::StringArray names;
    };

    struct ColorKindGroup
    {
        int kind = 0;
        std::vector<ColorEntry> entries;
    };

    /** The kind the cabinet lists use, whose placeholder name "EMPTY" is never marked. */
    static constexpr int cabinetKind = 11;

    /** Assigns a colour to a name of a kind; colour 0 removes the mark. An
        empty name, or "EMPTY" of the cabinet kind, changes nothing. */
    void setColor (int kind, const juce::String& name, juce::uint32 colour);

    /** The colour of a name, or 0 when it has none. */
    juce::uint32 getColor (int kind, const juce::String& name) const;

    /** Removes every group (the version stays). */
    void clear();

    /** In the first group of the kind, the first entry with the old colour
        takes the new one (its names keep their mark). False when there is no
        such group or entry. */
    bool recolourEntry (int kind, juce::uint32 oldColour, juce::uint32 newColour);

    int getGroupCount() const noexcept { return (int) groups.size(); }
    /** The group at an index, or null when out of range. */
    const ColorKindGroup* getGroup (int index) const noexcept;
    /** The first group of a kind, or null. */
    const ColorKindGroup* findGroup (int kind) const noexcept;

    int getVersion() const noexcept { return version; }

    /** Replaces the content with a file image. False when the image is
        rejected; the table then holds what was read up to that point. Every
        count is bounded by the bytes present, so any image ends quickly. */
    bool load (const juce::MemoryBlock& image);
    bool load (const void* data, size_t size);

    /** Appends the file image of the table to the stream. */
    bool save (juce::OutputStream& out) const;

    /** The file image as one block. */
    juce::MemoryBlock toImage() const;

private:
    ColorKindGroup& groupFor (int kind);
    ColorKindGroup* firstGroupOf (int kind) noexcept;
    /** Enters a name as setColor does, without its empty-name rules. */
    static void enter (ColorKindGroup& group, const juce::String& name, juce::uint32 colour);
    static void parseBlock (const juce::uint8* block, int size, ColorKindGroup& group);

    juce::uint16 version = 1;
    std::vector<ColorKindGroup> groups;
};
