#pragma once

#include "model/layouts/EffectPage.h"

/*  One layout variant of an effect type: the pages meant for some values of
    the block's selector parameter (its type or mode; an empty value set means
    any value), within an optional firmware range. Owns its direct controls
    and its pages. Read-only after start-up; message thread.
*/
class EffectVariant : public VersionControl
{
public:
    /** Appends, in order, every page whose page number equals pageNumber. */
    void collectPages (juce::int32 pageNumber, juce::Array<EffectPage*>& list) const;

    /** The first page with this page number that the firmware admits,
        nullptr when none does. */
    const EffectPage* findPageFor (juce::int32 pageNumber, juce::uint32 major, juce::uint32 minor) const;

    /** The page at index (document order), nullptr when out of range. */
    EffectPage* pageAt (juce::int32 index) const noexcept { return pages[index]; }
    int pageCount() const noexcept { return pages.size(); }

    /** Takes ownership of the page; ignores nullptr. */
    void addPage (EffectPage* page);

    bool hasValue (juce::int32 value) const;

    /** Adds a value unless present; false when it was present. */
    bool addValue (juce::int32 value);

    const juce::String& getName() const noexcept { return name; }

    juce::OwnedArray<EditorControl> controls;  // EditorControl children of the variant itself
    juce::String name;
    std::vector<juce::int32> values;           // ordered, no duplicates
    juce::OwnedArray<EffectPage> pages;        // document order
};
