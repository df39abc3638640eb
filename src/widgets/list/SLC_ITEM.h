#pragma once

#include "widgets/list/SlcSubItem.h"

/** The badge of a list item: a short text drawn over the icon area. A plain
    value record. */
struct ListCellSubText
{
    bool shown = false;
    juce::String text;
    juce::Colour colour;
    /** Spoken instead of the text when not empty. */
    juce::String accessibleText;
    /** Kept for the owner; the list never reads it. */
    int value = -1;
};

/** The record of one item of the scrollable list control: its texts and
    their placement, fonts and emphasis, icon, badge, further columns, drop
    permissions, colour overrides and rename rules.

    Owners fill one record per item and hand the list pointers to them in
    the order they are to be shown; the list gives every cell a copy. The
    first text is drawn in the text column (owners put numbers there), the
    sub-text in the sub-text column (names: the text an in-place rename
    edits). A record is filled when its text or its sub-text is not empty;
    empty cells take no hover, highlight, background or clicks.

    A value type: copying copies every field. The icon is immutable once set,
    so copies share it rather than copying the picture. Message thread only.
*/
struct SLC_ITEM
{
    juce::String tooltip;
    /** The owner's identifier of the item; the list looks cells up by it. */
    int id = 0;
    juce::String text;
    juce::Justification textJustification { juce::Justification::centredLeft };
    juce::String subText;
    juce::Justification subTextJustification { juce::Justification::centredLeft };
    /** The sub-text uses the alternate pair of cell fonts. */
    bool altFont = false;
    /** The sub-text uses the emphasis font as if the cell were current. */
    bool emphasised = false;
    bool showIcon = false;
    std::shared_ptr<const juce::Drawable> icon;
    /** Width of the area the icon is centred in; negative takes the list's left margin. */
    int iconGap = -1;
    /** Icon size in pixels; negative takes the drawable's own width. */
    int iconWidth = -1;
    ListCellSubText badge;
    std::vector<SlcSubItem> subItems;
    bool dragDropEnabled = true;
    bool dropKind3Allowed = true;
    bool dropKind2Allowed = true;
    bool dropKind1Allowed = true;
    /** A kind-1 drop tells above, onto and below the cell apart. */
    bool dropPositionAllowed = false;
    /** Kept for the owner; the list never reads it. */
    bool ownerFlag = true;
    bool hasBackground = false;
    juce::Colour backgroundColour;
    bool textBackground = false;
    juce::Colour textBackgroundColour;
    float textBackgroundRadius = 4.0f;
    bool subTextBackground = false;
    juce::Colour subTextBackgroundColour;
    float subTextBackgroundRadius = 4.0f;
    /** The text is drawn in this colour in every state. */
    bool textColourOverride = false;
    juce::Colour overrideTextColour;
    /** The sub-text colour the cell is given when the list builds it. */
    bool subTextColourOverride = false;
    juce::Colour overrideSubTextColour;
    /** Kept for the owner; the list never reads it. */
    int ownerValue = 0;
    bool hasRenameRestrictions = false;
    /** The cell may be renamed in place. */
    bool renamable = false;
    /** 0: no limit. */
    int renameMaxLength = 0;
    /** Empty: any character. */
    juce::String renameAllowedChars;

    /** Takes a copy of the drawable as the icon (nullptr removes it). */
    void setIcon (const juce::Drawable* drawable);

    bool isFilled() const noexcept { return text.isNotEmpty() || subText.isNotEmpty(); }
};
