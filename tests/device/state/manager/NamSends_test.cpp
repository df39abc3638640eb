/*
 * Sends a NAM model in three forms, as a stream, as data in memory and as a file, and checks the
 * download that each one queues. The fixture adopts an identity by hand and leaves the manager
 * without a transport, and nothing ticks it, so a queued download stays in opDownload for
 * inspection. Whatever address the input carried, the queued image must be addressed to bank 127,
 * slot 0, with the connected unit's model byte. The refusal tests check that no download becomes
 * active.
 */
#include "device/state/manager/TQ5DeviceManager.h"
#include "files/nam/NamModel.h"

#include <gtest/gtest.h>

namespace
{
/** This unit answers canSendNamModels false; a unit that takes direct
    downloads is this manager with the answer turned. */
struct NamSendingManager : TQ5DeviceManager
{
    using TQ5DeviceManager::TQ5DeviceManager;
    // Read at each call, so a test can turn the answer after the manager is set up.
    bool sends = true;
    bool canSendNamModels() override { return sends; }
};

struct NamSends : ::testing::Test
{
    // Declared before the manager, which keeps a pointer to it, and so destroyed after it.
    BusyCounter busy;
    NamSendingManager manager { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy, nullptr } };
    std::unique_ptr<NamModelData> model = std::make_unique<NamModelData>();

    void SetUp() override
    {
        DeviceInfo info;
        info.model = 17;
        // Takes the place of the identification over a link. Model 17 is 0x11, the model byte
        // expected in the queued stream.
        manager.adoptIdentity (info, SystemInfo {});
        NamModel::copyAsciiName ("Plexi", model->head.text (NamModelRecord::name));
        model->valid = 1;
    }

    juce::MemoryBlock streamFor (int bank, int slot, juce::uint8 modelByte) const
    {
        juce::MemoryBlock stream;
        NamModel::appendSysExStream (*model, bank, slot, modelByte, stream);
        return stream;
    }

    /** The queued download: its header's bank, slot and model byte, and whether it reads whole. */
    void expectScratchpadDownload (const char* what)
    {
        // A failed ASSERT returns from this helper only, not from the test, so callers make it
        // their last step.
        ASSERT_TRUE (manager.isDownloadActive()) << what;
        const auto& image = manager.opDownload.image;
        ASSERT_EQ (image.getSize(), (size_t) NamModel::streamSize) << what;
        const auto header = buildNamHeader (127, 0, 0x11);
        EXPECT_EQ (std::memcmp (image.getData(), header.getRawData(), (size_t) header.getRawDataSize()), 0) << what;
        auto back = std::make_unique<NamModelData>();
        juce::uint8 bank = 0;
        juce::uint16 slot = 9;
        ASSERT_TRUE (NamModel::readFromSysEx (image, *back, bank, slot)) << what;
        EXPECT_EQ (back->head.getName(), "Plexi") << what;
        // The model byte occurs again nine bytes before the end, so a stream with only its header
        // rewritten fails here.
        EXPECT_EQ (static_cast<const juce::uint8*> (image.getData())[NamModel::streamSize - 9], 0x11) << what;
    }
};

TEST_F (NamSends, StreamGoesToTheScratchpadOfTheConnectedModel)
{
    // Bank 0, slot 5 and 0x10 all differ from the expected 127, 0 and 0x11, so a stream passed on
    // unchanged would fail.
    ASSERT_TRUE (manager.sendNamModel (streamFor (0, 5, 0x10)));
    expectScratchpadDownload ("stream");
}

TEST_F (NamSends, ModelGoesToTheScratchpadOfTheConnectedModel)
{
    ASSERT_TRUE (manager.sendNamModelData (*model));
    expectScratchpadDownload ("model");
}

TEST_F (NamSends, FileGoesToTheScratchpadOfTheConnectedModel)
{
    const juce::TemporaryFile dir;
    ASSERT_TRUE (dir.getFile().createDirectory());
    juce::String text ("{\"architecture\": \"SlimmableContainer\", \"config\": {\"submodels\": [");
    for (int n : { NamModelData::numWeightsA, NamModelData::numWeightsB })
    {
        // The first weight is written here and the loop adds n - 1 more, each with its comma: n =
        // 3 would give [0.5,0.5,0.5].
        text << (n == NamModelData::numWeightsB ? ", " : "") << "{\"max_value\": " << n << ", \"model\": {\"weights\": [0.5";
        for (int i = 1; i < n; ++i)
            text << ",0.5";
        text << "]}}";
    }
    text << "]}, \"metadata\": {\"loudness\": -20, \"gain\": 1}}";
    // The JSON holds no name, so the "Plexi" expected in the download has to come from the file's
    // name.
    const auto file = dir.getFile().getChildFile ("Plexi.nam");
    ASSERT_TRUE (file.replaceWithText (text));

    juce::String result ("unchanged");
    ASSERT_TRUE (manager.sendNamFile (file, result));
    expectScratchpadDownload ("file");
}

TEST_F (NamSends, FileOfAnotherArchitectureIsRefusedWithItsReason)
{
    const juce::TemporaryFile dir;
    ASSERT_TRUE (dir.getFile().createDirectory());
    const auto file = dir.getFile().getChildFile ("amp.nam");
    ASSERT_TRUE (file.replaceWithText ("{\"architecture\": \"WaveNet\", \"weights\": [1]}"));
    juce::String result;
    EXPECT_FALSE (manager.sendNamFile (file, result));
    EXPECT_EQ (result, makeNotNamA2Message (file));
    EXPECT_FALSE (manager.isDownloadActive());
}

TEST_F (NamSends, NothingIsQueuedWhileTheUnitTakesNoDownloadsOrTheStreamIsBroken)
{
    const auto stream = streamFor (0, 5, 0x10);
    // One byte short, and tried while sends is still true, so the refusal is due to the stream
    // alone.
    const juce::MemoryBlock broken (stream.getData(), stream.getSize() - 1);
    EXPECT_FALSE (manager.sendNamModel (broken));
    EXPECT_FALSE (manager.isDownloadActive());

    manager.sends = false;
    juce::String result ("unchanged");
    EXPECT_FALSE (manager.sendNamModel (stream));
    EXPECT_FALSE (manager.sendNamModelData (*model));
    EXPECT_FALSE (manager.sendNamFile (juce::File ("/nowhere/amp.nam"), result));
    // This refusal leaves the text alone, unlike that of a wrong architecture, which gives its
    // reason.
    EXPECT_EQ (result, "unchanged");
    EXPECT_FALSE (manager.isDownloadActive());

    // This unit itself answers false.
    BusyCounter busy2;
    TQ5DeviceManager tq5 { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy2, nullptr } };
    EXPECT_FALSE (tq5.canSendNamModels());
    EXPECT_FALSE (tq5.sendNamModel (stream));
    EXPECT_FALSE (tq5.isDownloadActive());
}
} // namespace
