#pragma once

#include <juce_core/juce_core.h>

/** A firmware version: major and minor number, and whether the build is a
    beta (the unit's reply marks one; the feed never does). */
struct FirmwareVersion
{
    juce::uint32 major = 0;
    juce::uint32 minor = 0;
    bool beta = false;
};

/** One file inside a zipped firmware download; a text is empty when the
    feed leaves its attribute out. */
struct ZipAsset
{
    juce::String filename, name, description, releaseNotes;
};

/** One release of one product as the firmware feed describes it. A new
    record has every number 0, every flag false, every text empty and no
    assets. Plain data: copy it freely, on any thread. */
struct FirmwareRelease
{
    juce::uint16 modelId = 0;
    juce::String productName;
    FirmwareVersion version;
    /** This release is the last one planned. */
    bool endOfLife = false;
    /** The release may be installed over the installed firmware. */
    bool compatible = false;
    /** The feed marks the file as wrapped; carried, never acted on. */
    bool encrypted = false;

    struct Download
    {
        juce::String url;
        bool isZip = false;
        juce::Array<ZipAsset> assets;
    } firmware;

    struct FactoryPresets
    {
        bool available = false;
        juce::String url;
        FirmwareVersion version;
    } factoryPresets;

    juce::String releaseNotes;
    juce::String eolNotes;
};
