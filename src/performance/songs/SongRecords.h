#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One section of a song: its name, its preset value (0 none, n = preset
    n - 1) and its scene value (0 the preset's default scene, n = scene n). */
struct SongSectionRecord
{
    juce::String name;
    juce::int32 preset = 0;
    juce::int32 scene = 0;
};

/** One song as the songs worker, the song files and the songs dialog pass it
    around: its number 0..127, its name and its six sections. A new record is
    empty: number 0, empty names, every value 0. */
struct SongRecord
{
    static constexpr int sectionCount = 6;

    juce::int32 number = 0;
    juce::String name;
    std::array<SongSectionRecord, sectionCount> sections {};
};

/** One set list: its number 0..3, its name and its 32 slot values (0 empty,
    n = song n - 1). */
struct SetListRecord
{
    static constexpr int slotCount = 32;

    juce::int32 number = 0;
    juce::String name;
    std::array<juce::int32, slotCount> slots {};
};

/** The unit a song or set-list file was written from. Imports accept files
    of any unit or firmware; the header is only recorded. */
struct SongFileHeader
{
    int deviceMajor = 0;
    int deviceMinor = 0;
    int deviceId = 0;
};
