// Taking the file to send: a path, a .nam model, a .zip, a download, the
// file held back until the unit has identified itself, the chooser and the
// reveal button. The descriptor is the TQ5's; the window's part is the
// services, which record the sheets and answer the questions.
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ToolTestFiles.h"
#include "firmware_tool/VantrelBotCore.h"

#include "files/nam/NamTestFiles.h"
#include "platform/Clock.h"
#include "platform/FileChooserService.h"
#include "platform/Folders.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
// The number the TQ5 entry is selected by, and the model that identify() reports unless a test
// passes another one.
constexpr juce::uint8 tq5 = 17;
const juce::String notValidText = "The selected file is not valid for the connected device.";
const juce::String unableText = "Unable to open file.";

using tooltest::preset;

// One sheet as showAlert delivered it. The tests tell icons apart by number: 3 comes with a
// refused file, 2 with a failed checksum.
struct Shown
{
    int icon;
    juce::String text;
};

// Runs the tool without ports and with the window's part replaced by lists. The tool works on the
// settings and the descriptor owned here, and its services write to the fixture, so tool stays the
// last member and is destroyed first.
struct ToolFiles : ::testing::Test
{
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder.getChildFile ("settings") };
    TQ5Device descriptor;
    std::vector<Shown> sheets;
    std::vector<juce::String> questions;
    // What askOkCancel returns: false stands for Cancel, true for the OK button.
    bool answer = false;

    // Replaces the version lookup with a plain string, so a test can state the latest firmware
    // without any download.
    struct Core : VantrelBotCore
    {
        using VantrelBotCore::VantrelBotCore;
        juce::String latestVersionText() const override { return latest; }
        juce::String latest;
    };
    std::unique_ptr<Core> tool;

    void SetUp() override
    {
        VantrelBotCore::Services services;
        // The services run long after SetUp has returned, so they capture the fixture and not
        // locals of this method.
        services.showAlert = [this] (int icon, const juce::String& text) { sheets.push_back ({ icon, text }); };
        services.askOkCancel = [this] (const juce::String& text, const juce::String& ok, const juce::String& cancel) {
            // Text and both button labels go into one string, so a single comparison covers the
            // whole question.
            questions.push_back (text + "|" + ok + "|" + cancel);
            return answer;
        };
        tool = std::make_unique<Core> (nullptr, settings, services);
        settings.loadSettings();
        tool->addDevice (&descriptor);
        ASSERT_TRUE (tool->selectDevice (tq5));
        // Tests start with a unit that has already answered. A test about waiting has to call
        // resetDeviceState() first.
        identify();
    }

    // Stores both replies as if they had arrived over a link. Passing 16 gives a valid answer that
    // disagrees with the selected model 17.
    void identify (juce::uint8 model = tq5)
    {
        DeviceInfo info;
        info.firmwareMajor = 12;
        info.model = model;
        tool->storeDeviceInfo (info, true);
        tool->storeSysInfo ({ 3, 2048, 1024, 16, 0 }, true);
    }

    // The name may contain folders, as in "folder.v2/preset", so the parent is created before
    // writing. The check is EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto file = temp.folder.getChildFile (name);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    }

    // Gives an empty string when no sheet was shown, so a table case can expect silence with {}.
    juce::String lastSheet() const { return sheets.empty() ? juce::String() : sheets.back().text; }
};

TEST_F (ToolFiles, APathIsReadAsTheFileItNames)
{
    // Nothing ever writes to this pipe. An ordinary blocking open for reading would hang here, so
    // the refusal has to come without waiting for data.
    const auto fifo = temp.folder.getChildFile ("pipe.syx");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto huge = write ("huge.syx", preset());
    // The file still begins with a valid preset but is now 65 MiB long. The expected text is
    // unableText, not notValidText: it is turned down for its size and not for its content.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), (std::uintmax_t) 65 * 1024 * 1024);

    struct Case
    {
        const char* name;
        juce::File file;
        juce::String displayName;   // empty: refused
        juce::String sheet;
        ToolFileKind kind;
    };
    // In the first case the only dot of the path's tail is in "folder.v2", so a search for the
    // extension in the whole path would go wrong. "one.SYX" shows that the extension's letter case
    // does not matter. The model 16 preset is well formed, which is why it gets its own kind and
    // text instead of notValidText.
    const Case cases[] = {
        { "a dot in the folder, none in the name", write ("folder.v2/preset", preset()), "preset", {}, FILE_PRESET },
        { "a .syx", write ("one.SYX", preset()), "one.SYX", {}, FILE_PRESET },
        { "a FIFO is refused at once", fifo, {}, unableText, FILE_UNRECOGNISED },
        { "more than the bound", huge, {}, unableText, FILE_UNRECOGNISED },
        { "a missing file", temp.folder.getChildFile ("gone.syx"), {}, unableText, FILE_UNRECOGNISED },
        { "nothing the unit takes", write ("junk.syx", tooltest::textBlock ("junk")), {}, notValidText, FILE_UNRECOGNISED },
        { "another model", write ("m16.syx", preset (16)), {},
          "The selected file is for the Vantrel Model 16 and is not valid for the TQ5.", FILE_WRONG_MODEL },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A good file is loaded before each case, so a refusal must be seen to clear the earlier
        // name, path and bytes. Without it the fields could be empty simply because nothing was
        // ever loaded.
        tool->loadFile (write ("previous.syx", preset()).getFullPathName());
        ASSERT_EQ (tool->fileDisplayName, "previous.syx");
        // Drops earlier sheets, so lastSheet() can only report this case.
        sheets.clear();
        tool->loadFile (c.file.getFullPathName());
        EXPECT_EQ (tool->fileDisplayName, c.displayName);
        EXPECT_EQ (tool->fileKind, c.kind);
        EXPECT_EQ (lastSheet(), c.sheet);
        if (c.displayName.isNotEmpty())
        {
            EXPECT_EQ (tool->filePath, c.file.getFullPathName());
            EXPECT_EQ (tool->fileData, preset());
        }
        else
        {
            EXPECT_TRUE (tool->fileData.isEmpty());
            EXPECT_EQ (tool->filePath, "");
            EXPECT_EQ (sheets.back().icon, 3);
        }
    }
}

// A folder or an empty path is ignored silently and the loaded file stays. That differs from a
// missing file, which shows a sheet and clears what was loaded.
TEST_F (ToolFiles, AFolderOrNoToolStateLoadsNothing)
{
    tool->loadFile (write ("kept.syx", preset()).getFullPathName());
    const auto folder = temp.folder.getChildFile ("dir.syx");
    ASSERT_TRUE (folder.createDirectory());
    tool->loadFile (folder.getFullPathName());
    tool->loadFile ({});
    EXPECT_TRUE (sheets.empty());
    EXPECT_EQ (tool->fileDisplayName, "kept.syx");

    // In send mode this junk file would bring up notValidText, so the empty list shows that
    // receive mode stops the load before the content is judged.
    tool->setMode (false);
    tool->loadFile (write ("junk.syx", tooltest::textBlock ("junk")).getFullPathName());
    EXPECT_TRUE (sheets.empty()) << "loading outside send mode does nothing";
}

TEST_F (ToolFiles, ANamModelIsConvertedAndThenCheckedByTheDescriptor)
{
    // Only the architecture departs from the default NamFile, which the second half uses as a
    // model that does convert. The value carries its own quotes.
    namtest::NamFile wavenet;
    wavenet.architecture = "\"WaveNet\"";
    const auto notA2 = write ("amp.nam", tooltest::textBlock (namtest::makeNamText (wavenet)));
    tool->loadFile (notA2.getFullPathName());
    EXPECT_EQ (lastSheet(), makeNotNamA2Message (notA2));
    EXPECT_EQ (sheets.back().icon, 3);

    // This unit's descriptor takes no NAM stream: converted, then refused.
    const auto a2 = write ("clean.NAM", tooltest::textBlock (namtest::makeNamText ({})));
    tool->loadFile (a2.getFullPathName());
    // Getting the general text, not the one about the NAM format, shows that the conversion
    // succeeded and the refusal came from the descriptor.
    EXPECT_EQ (lastSheet(), notValidText);
    EXPECT_TRUE (tool->fileData.isEmpty());
}

TEST_F (ToolFiles, AZipGivesItsSyxUnderTheZipsPath)
{
    const juce::MemoryBlock syx = preset();
    const auto digest = juce::SHA256 (syx).toHexString();
    // The junk entry has the same base name as the real one. Were it counted, the zip would hold
    // two .syx files or deliver the wrong bytes.
    const auto zip = write ("fw.zip", tooltest::makeZip ({ { "__MACOSX/x.syx", tooltest::textBlock ("junk") },
                                                           { "x.syx", syx },
                                                           { "x.sha256", tooltest::textBlock (digest) } }));
    tool->extractZipSyx (zip.getFullPathName());
    EXPECT_TRUE (sheets.empty()) << lastSheet();
    EXPECT_EQ (tool->fileDisplayName, "x.syx");
    // The name comes from the entry but the path from the zip, which is what showFileLocation()
    // later uses to find the folder.
    EXPECT_EQ (tool->filePath, zip.getFullPathName());
    EXPECT_EQ (tool->fileData, syx);

    // Sixty-four zeros have the form of a digest, so this reaches the comparison with the .syx and
    // is not refused as an unreadable checksum.
    const auto bad = write ("bad.zip", tooltest::makeZip ({ { "x.syx", syx }, { "x.sha256", tooltest::textBlock (juce::String::repeatedString ("0", 64)) } }));
    tool->extractZipSyx (bad.getFullPathName());
    EXPECT_EQ (lastSheet(), "SHA-256 checksum error.\n\nx.syx does not match x.sha256.\nThe file may be corrupt. Please download it again.");
    EXPECT_EQ (sheets.back().icon, 2);
    // The firmware from the first zip was still loaded, so a failed archive clears it too.
    EXPECT_TRUE (tool->fileData.isEmpty());
    EXPECT_EQ (tool->filePath, "");
}

TEST_F (ToolFiles, DigestsNoneOfWhichIsTheSyxsAskBeforeLoadingUnchecked)
{
    // The digest files hold no checksum at all, yet the result is a question and not an error:
    // neither name selects a file, so neither content decides.
    const auto zip = write ("two.zip", tooltest::makeZip ({ { "x.syx", preset() },
                                                            { "a.sha256", tooltest::textBlock ("a") },
                                                            { "b.sha256", tooltest::textBlock ("b") } }));
    const juce::String question = "The zip holds SHA-256 files, but none of them is for x.syx, so it cannot be "
                                  "checked.\n\nLoad it unchecked?|Load Unchecked|Cancel";
    tool->loadFile (write ("previous.syx", preset()).getFullPathName());
    answer = false;
    tool->extractZipSyx (zip.getFullPathName());
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0], question);
    EXPECT_TRUE (tool->fileData.isEmpty()) << "Cancel clears the loaded file";
    EXPECT_EQ (tool->fileDisplayName, "");

    // The same zip asks again; the earlier answer is not remembered.
    answer = true;
    tool->extractZipSyx (zip.getFullPathName());
    EXPECT_EQ (tool->fileDisplayName, "x.syx");
    EXPECT_TRUE (sheets.empty());

    // Without any digest the archive loads as it is, unasked.
    tool->extractZipSyx (write ("plain.zip", tooltest::makeZip ({ { "x.syx", preset() } })).getFullPathName());
    // Still the two questions from two.zip, so plain.zip added none.
    EXPECT_EQ (questions.size(), 2u);
    EXPECT_EQ (tool->filePath, temp.folder.getChildFile ("plain.zip").getFullPathName());
}

TEST_F (ToolFiles, ADownloadIsShownAsTheUnitsFirmwareAndLivesInMemory)
{
    tool->latest = "12.01";
    tool->loadFile (write ("previous.syx", preset()).getFullPathName());
    // No path and true for the last argument describe a download. The name is then built from the
    // device and the latest version, and the path of previous.syx must not survive.
    tool->validateFileForDevice (preset(), {}, true);
    EXPECT_EQ (tool->fileDisplayName, "TQ5 firmware 12.01");
    EXPECT_EQ (tool->filePath, "");
    EXPECT_TRUE (tool->fileInMemory);
}

TEST_F (ToolFiles, AFileHandedOverEarlyWaitsForTheUnitOrFiveSeconds)
{
    // Has to exist before the file is handed over, so that the start of the wait is taken from
    // this clock and moves only with advance().
    platform::ManualClock clock;
    const auto path = write ("early.syx", preset()).getFullPathName();

    // Undoes the identification from SetUp, so the file finds a unit that has not answered yet.
    tool->resetDeviceState();
    tool->requestLoadFile (path);
    EXPECT_TRUE (tool->pendingFile);
    identify();
    // The clock has not moved, so only the identification can release the file here.
    tool->servicePendingFile();
    EXPECT_FALSE (tool->pendingFile);
    EXPECT_EQ (tool->fileDisplayName, "early.syx");

    // A unit of another model never makes the tool ready: the full wait.
    tool->resetDeviceState();
    identify (16);
    tool->requestLoadFile (path);
    // The limit is inclusive: at 4999 ms the file is still held, and at 5000 ms it loads although
    // the model does not match.
    clock.advance (4999);
    tool->servicePendingFile();
    EXPECT_TRUE (tool->pendingFile);
    EXPECT_EQ (tool->fileDisplayName, "");
    clock.advance (1);
    tool->servicePendingFile();
    EXPECT_FALSE (tool->pendingFile);
    EXPECT_EQ (tool->fileDisplayName, "early.syx");
}

TEST_F (ToolFiles, TheChooserStartsInTheModesFolderAndStoresTheChoice)
{
    // The results must be queued before chooseFile() asks for them: first a file for send mode,
    // then a folder for receive mode.
    platform::ScriptedFileChooserService chooser;
    const auto chosen = write ("chosen/file.syx", preset());
    chooser.queueResult ({ chosen });
    tool->chooseFile();
    chooser.queueResult ({ temp.folder });
    tool->setMode (false);
    tool->chooseFile();

    const auto requests = chooser.requests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].title, "Select a file");
    EXPECT_EQ (requests[0].mode, platform::FileChooserService::Mode::openFile);
    EXPECT_EQ (requests[0].patterns, "*.syx");
    // No send folder has been stored yet, so the chooser falls back to the home folder.
    EXPECT_EQ (requests[0].initial, platform::Folders::homeFolder());
    EXPECT_EQ (requests[1].title, "Choose save location");
    EXPECT_EQ (requests[1].mode, platform::FileChooserService::Mode::chooseFolder);
    EXPECT_EQ (tool->fileDisplayName, "file.syx");
    // getFolder (true) is the send folder and keeps the parent of the chosen file; getFolder
    // (false) is the receive folder and keeps the choice itself.
    EXPECT_EQ (settings.getFolder (true), chosen.getParentDirectory().getFullPathName());
    EXPECT_EQ (settings.getFolder (false), temp.folder.getFullPathName());
}

TEST_F (ToolFiles, TheRevealButtonOpensTheFolderOfTheFileOrSaysItIsInMemory)
{
    testsupport::RecordingOpener opener (temp.folder.getChildFile ("opener"));
    const auto zipFolder = temp.folder.getChildFile ("downloads");
    const auto zip = write ("downloads/fw.zip", tooltest::makeZip ({ { "x.syx", preset() } }));
    tool->extractZipSyx (zip.getFullPathName());
    tool->showFileLocation();
    // The opener is waited for because the open need not be recorded by the time
    // showFileLocation() returns.
    ASSERT_TRUE (opener.waitForOpens (1));
    EXPECT_EQ (opener.opens()[0], juce::StringArray (zipFolder.getFullPathName()));

    tool->validateFileForDevice (preset(), {}, true);
    tool->showFileLocation();
    EXPECT_EQ (lastSheet(), "The downloaded firmware file is contained in Vantrel-Bot memory. It is not written to disk.");

    // The next open is the receive folder's: the in-memory file opened nothing.
    settings.setFolder (false, temp.folder.getFullPathName());
    // In receive mode the button shows the stored receive folder, whatever file is loaded.
    tool->setMode (false);
    tool->showFileLocation();
    ASSERT_TRUE (opener.waitForOpens (2));
    EXPECT_EQ (opener.opens()[1], juce::StringArray (temp.folder.getFullPathName()));
}
} // namespace
