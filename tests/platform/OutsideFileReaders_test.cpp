// Every reader of outside files, over the files that must never be read:
// each refuses at once, through the one bounded way in.
#include "app/files/OpenedFile.h"
#include "editor/scale/GlobalScaleFile.h"
#include "files/bundle/PresetBundleMap.h"
#include "files/ir/IrConverter.h"
#include "files/ir/WavChunks.h"
#include "files/nam/NamModel.h"
#include "model/footcontroller/KpLayoutFile.h"
#include "performance/songs/SongFileDocument.h"
#include "platform/RegularFile.h"
#include "settings/PropertiesText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// One row of the table below. The name also goes into the test's file names, and the extension
// matters because several rows share irConverterReads and differ just in extension and bound.
struct Reader
{
    const char* name;
    const char* extension;
    // The test makes a file one byte longer than this. If a reader's own limit grows and the row
    // does not, that file falls within the limit and no longer tests it.
    juce::int64 bound;                              // the most the reader takes in
    std::function<bool (const juce::File&)> reads;  // true when it read the file
};

// A file counts as read when the converter yields an item and marks it ok, so an item that carries
// a failure is a refusal here.
bool irConverterReads (const juce::File& file)
{
    IrConverter converter;
    converter.setFiles (file.getFullPathName());
    IrFileItem item;
    return converter.loadNextItem (item) && item.ok;
}

// The first two rows hand their 1000 to the reader, while the others rely on a limit the reader
// keeps itself. Some of those are named constants that follow the reader; 1 << 20 and 256 << 20
// are written out and have to be kept in step by hand. Each lambda turns its reader's own kind of
// result into one bool, such as an empty message for a layout or at least one dump for an opened
// file.
std::vector<Reader> readers()
{
    return {
        { "the one way in", ".bin", 1000,
          [] (const juce::File& f) { juce::MemoryBlock b; return platform::readRegularFile (f, 1000, b); } },
        { "properties text", ".xml", 1000,
          [] (const juce::File& f) { juce::PropertySet s; return PropertiesText::readFile (f, s, 1000); } },
        { "global scale file", ".xml", 1 << 20,
          [] (const juce::File& f) { juce::StringArray t; GlobalScaleIdentity i; return globalscale::readFile (f, t, i).wasOk(); } },
        { "layout file", ".kplayout", (juce::int64) kplayoutfile::maxFileBytes,
          [] (const juce::File& f) { KpLayoutArray l; return readLayoutFile (f, l, {}).message.isEmpty(); } },
        { "song file", ".xml", SongFileDocument::largestFile,
          [] (const juce::File& f) { juce::MemoryBlock b; return SongFileDocument::load (f, b); } },
        { "NAM model", ".nam", NamModel::maxNamFileSize,
          [] (const juce::File& f) { juce::MemoryBlock b; return NamModel::convertNamFile (f, 0, 0, b, nullptr); } },
        { "bundle", ".bundle", 256 << 20,
          [] (const juce::File& f) { PresetBundleMap m; juce::String e; return m.readBundleFile (f, e); } },
        { "cabinet dump", ".syx", IrConverter::maxSysExFileBytes, irConverterReads },
        { "capture file", ".ir", IrConverter::captureFileHeaderBytes + 4 * IrConverter::wavFrames, irConverterReads },
        { "cabinet WAV", ".wav", (juce::int64) wavchunks::maxWavFileBytes, irConverterReads },
        { "WAV reader", ".wav", (juce::int64) wavchunks::maxWavFileBytes,
          [] (const juce::File& f) { return wavchunks::createReader (f) != nullptr; } },
        { "opened file", ".syx", openedfile::maxOpenedFileBytes,
          [] (const juce::File& f) { openedfile::Verdict v; openedfile::recogniseOpenedFile (f, 0, nullptr, v); return ! v.dumps.isEmpty(); } },
    };
}
} // namespace

TEST (OutsideFileReaders, EveryReaderRefusesAFifoAFolderADeviceAndASparseFileOverItsBoundAtOnce)
{
    testsupport::TempFolder temp;
    for (const auto& reader : readers())
    {
        // All rows share one temporary folder, and mkfifo and symlink fail on a name that exists,
        // so each row needs names of its own. "song file" gives song-file-pipe.xml,
        // song-file-folder.xml and so on.
        const auto base = juce::String (reader.name).replaceCharacter (' ', '-');
        const auto fifo = temp.folder.getChildFile (base + "-pipe" + reader.extension);
        // Nobody writes to this pipe, so a plain blocking open for reading would wait forever.
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        const auto folder = temp.folder.getChildFile (base + "-folder" + reader.extension);
        ASSERT_TRUE (folder.createDirectory());
        const auto device = temp.folder.getChildFile (base + "-zero" + reader.extension);
        // The link has an ordinary name but leads to a device that has no end, so reading until
        // the end of the file would not return.
        ASSERT_EQ (::symlink ("/dev/zero", device.getFullPathName().toRawUTF8()), 0);
        const auto sparse = temp.folder.getChildFile (base + "-sparse" + reader.extension);
        {
            const int fd = ::open (sparse.getFullPathName().toRawUTF8(), O_CREAT | O_WRONLY, 0600);
            ASSERT_GE (fd, 0);
            // ftruncate sets the length without writing data, so even the bundle row, at
            // 268,435,457 bytes, takes next to no disk space.
            ASSERT_EQ (::ftruncate (fd, reader.bound + 1), 0);
            ::close (fd);
        }

        for (const auto& file : { fifo, folder, device, sparse })
        {
            SCOPED_TRACE (juce::String (reader.name) + ": " + file.getFileName());
            // The reader runs on its own thread so that the test can notice when it blocks.
            // Holding reader by reference is fine because done.get() below waits for the thread
            // before the loop moves on.
            auto done = std::async (std::launch::async, [&reader, file] { return reader.reads (file); });
            if (done.wait_for (std::chrono::seconds (5)) != std::future_status::ready)
            {
                ADD_FAILURE() << "the reader blocked";
                // Release a reader waiting for a writer, so the test ends.
                const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                // Opening a pipe for writing with O_NONBLOCK fails when no reader has it open, so
                // writer is negative if the reader hangs on one of the other files. When it does
                // open, closing it again gives the waiting reader an end of file.
                if (writer >= 0)
                    ::close (writer);
            }
            // get() waits for the reader however long it takes, which is why a blocked one has to
            // be released first.
            EXPECT_FALSE (done.get());
        }
    }
}

TEST (OutsideFileReaders, TheOneWayInReadsARegularFileWithinItsBoundAndRefusesInOneMessage)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("some.bin");
    // Ten bytes: the bound of 10 is inclusive and lets them through, while 9 is one too few.
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    juce::MemoryBlock bytes;
    EXPECT_TRUE (platform::readRegularFile (file, 10, bytes));
    EXPECT_EQ (bytes.toString(), "0123456789");

    juce::String refusal;
    EXPECT_FALSE (platform::readRegularFile (file, 9, bytes, &refusal));
    // The block still held the ten bytes of the read before, so a size of zero shows that a
    // refusal empties it.
    EXPECT_EQ (bytes.getSize(), 0u);
    EXPECT_EQ (refusal, platform::refusalMessage (file));
    EXPECT_EQ (refusal, "Unable to read \"some.bin\": not a readable file within its size bound.");

    // Makes the open fail for this one file, although it is there and within its bound. The hook
    // stays until it is replaced, so it is cleared before the last read, which shows that the file
    // itself was fine.
    platform::setOpenFailsForTests ([file] (const juce::File& f) { return f == file; });
    EXPECT_FALSE (platform::readRegularFile (file, 10, bytes));
    platform::setOpenFailsForTests ({});
    EXPECT_TRUE (platform::readRegularFile (file, 10, bytes));
}
