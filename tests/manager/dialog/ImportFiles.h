#pragma once

#include "manager/browser/BrowserTestFiles.h"
#include "support/MessageLoop.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

/*  Files the manager's import tests drop or choose, made by our own writers,
    and the drop of files on a cell of the device list as the desktop does it. */
namespace importtest
{
inline juce::File put (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    const auto f = folder.getChildFile (name);
    f.replaceWithData (bytes.getData(), bytes.getSize());
    return f;
}

inline juce::File putText (const juce::File& folder, const juce::String& name, const juce::String& text)
{
    const auto f = folder.getChildFile (name);
    f.replaceWithText (text);
    return f;
}

/** A 48 kHz WAV with a decaying impulse in every channel, or silence. */
inline juce::File putWav (const juce::File& folder, const juce::String& name, int channels, bool silent = false)
{
    const auto file = folder.getChildFile (name);
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), 48000.0, (unsigned) channels, 24, {}, 0));
    EXPECT_NE (writer, nullptr);
    if (writer == nullptr)
        return file;
    juce::AudioBuffer<float> buffer (channels, 512);
    buffer.clear();
    if (! silent)
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < 64; ++i)
                buffer.setSample (c, i, (float) std::pow (0.8, i) * (c == 0 ? 0.9f : -0.7f));
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    return file;
}

/** putWav's file with one more chunk (`id`, `body`) between its format and
    its samples, as a file with metadata holds it. */
inline juce::File putWavWithChunk (const juce::File& folder, const juce::String& name, const char* id, const juce::String& body)
{
    const auto file = putWav (folder, name, 1);
    browsertest::addWavChunk (file, id, body);
    return file;
}

/** A file of exactly `size` bytes that holds everything but its first
    bytes as a hole (never written). */
inline juce::File putSparse (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& head,
                             std::uintmax_t size)
{
    const auto f = put (folder, name, head);
    std::filesystem::resize_file (f.getFullPathName().toStdString(), size);
    return f;
}

/** Drops the paths on the cell and waits until the list's listeners (the
    manager among them) have had the event, and the loop after them. */
inline void dropOnCell (VyxScrollableListCtrl& list, int cell, const juce::StringArray& paths)
{
    struct Watch : juce::ChangeListener
    {
        explicit Watch (VyxScrollableListCtrl& l) : list (l) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            seen = seen || list.getLastEvent() == VyxScrollableListCtrl::filesDroppedOnCellEvent;
        }
        VyxScrollableListCtrl& list;
        bool seen = false;
    } watch (list);
    list.addChangeListener (&watch);
    ASSERT_NE (list.getCell (cell), nullptr);
    list.getCell (cell)->filesDropped (paths, 0, 0);
    const bool seen = testsupport::pumpUntil ([&] { return watch.seen; }, 20000);
    list.removeChangeListener (&watch);
    ASSERT_TRUE (seen);
    auto after = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([after] { *after = true; });
    ASSERT_TRUE (testsupport::pumpUntil ([after] { return *after; }, 20000));
}

inline juce::StringArray pathsOf (std::initializer_list<juce::File> files)
{
    juce::StringArray out;
    for (const auto& f : files)
        out.add (f.getFullPathName());
    return out;
}
} // namespace importtest
