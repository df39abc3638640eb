/*
 * Runs the skin and layout-document loading of start-up against the embedded skin, archives that
 * must fail, and no skin manager at all. Each test constructs the loader, calls finish() for the
 * outcome, and then takeLayoutReading() for the parsed layout documents. That order matters,
 * because the reading is null before finish() and can be taken once. A reading is then loaded into
 * a layout manager whose name tables have been registered first.
 */
#include "app/StartUpSkinLoading.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock ourArchive() { return { skinArchiveData(), skinArchiveSize() }; }

/** An archive of one text entry under the given name. */
juce::MemoryBlock archiveOfOne (const juce::String& name, const juce::String& text)
{
    // The builder takes ownership of the stream. Passing true makes the stream copy the text, so
    // the entry does not depend on the string's lifetime, and level 0 stores it uncompressed.
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name,
                      juce::Time (2026, 0, 1, 0, 0));
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Passed both to the loader and to namedResources(), so that the test's list of expected pictures
// leaves out the same sections as the loading did.
const juce::StringArray leftOut { "BlockIcons", "MouseCursors" };
} // namespace

TEST (StartUpSkinLoading, OurSkinLoadsOnItsThreadAndHandsOverTheLayoutDocumentsAndTheDecodingAhead)
{
    platform::ScriptedAlertService alerts;
    TQ5SkinManager skin;
    StartUpSkinLoading loading (&skin, ourArchive(), leftOut);
    EXPECT_EQ (loading.takeLayoutReading(), nullptr);   // not before the thread is joined

    const auto result = loading.finish();
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    ASSERT_NE (skin.getSkinXml(), nullptr);
    EXPECT_EQ (skin.getSkinXml()->getTagName(), "SKIN");
    // A second finish() gives the same success again.
    EXPECT_TRUE (loading.finish().wasOk());

    auto reading = loading.takeLayoutReading();
    ASSERT_NE (reading, nullptr);
    EXPECT_EQ (loading.takeLayoutReading(), nullptr);
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();
    EXPECT_EQ (reading->loadInto (layouts), 3);

    // Every picture and serialised typeface the document names outside the
    // left-out sections is decoded once the pool is joined; the block
    // pictures only the left-out section names are not.
    skin.finishDecodingAhead();
    // A name that finds no resource is passed over below, so the lower bound on the count keeps
    // the loop from passing with nothing checked.
    const auto named = skin.namedResources (*skin.getSkinXml(), leftOut);
    int decodedAhead = 0;
    for (const auto& name : named)
        if (const auto info = skin.findResource (name))
            if (info->kind == SkinManager::ResourceKind::image || info->kind == SkinManager::ResourceKind::serialisedTypeface)
            {
                EXPECT_TRUE (info->decoded) << name;
                ++decodedAhead;
            }
    EXPECT_GT (decodedAhead, 20);
    const juce::XmlElement* blockIcons = nullptr;
    // BlockIcons is looked for one level down, inside the root's sections, and the first one found
    // is kept.
    for (auto* section : skin.getSkinXml()->getChildIterator())
        if (blockIcons == nullptr)
            blockIcons = section->getChildByName ("BlockIcons");
    ASSERT_NE (blockIcons, nullptr);
    int waiting = 0;
    // A block picture that is also named outside the left-out sections was decoded with those, so
    // it is skipped here.
    for (const auto& name : skin.namedResources (*blockIcons, {}))
        if (! named.contains (name))
        {
            const auto info = skin.findResource (name);
            ASSERT_TRUE (info.has_value()) << name;
            EXPECT_FALSE (info->decoded) << name;
            ++waiting;
        }
    EXPECT_GT (waiting, 100);
    EXPECT_TRUE (alerts.shown().empty());
}

TEST (StartUpSkinLoading, ASkinThatDoesNotLoadGivesItsFailureAndNoLayoutReadingAndTellsNoOne)
{
    struct Row
    {
        const char* what;
        juce::MemoryBlock bytes;
        const char* error;
    };
    const Row rows[] = {
        { "bytes that are no archive", juce::MemoryBlock ("not a zip", 9), "Not a valid Skin file" },
        { "an archive without the document", archiveOfOne ("readme.txt", "hello"), "Not a valid Skin file" },
        { "a document of another engine",
          archiveOfOne ("__components.xml", "<SKIN skin=\"x.zip\" skinEngineVersion=\"2.1\"/>"),
          "Wrong Skin Engine Version; 2.1 != 2" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        platform::ScriptedAlertService alerts;
        TQ5SkinManager skin;
        // Declared after the skin manager it points to, and so destroyed before it.
        StartUpSkinLoading loading (&skin, row.bytes, leftOut);
        const auto result = loading.finish();
        EXPECT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), row.error);
        EXPECT_EQ (loading.takeLayoutReading(), nullptr);
        EXPECT_EQ (skin.getSkinXml(), nullptr);
        // The warning is the message thread's, once the result is in.
        EXPECT_TRUE (alerts.shown().empty());
    }
}

TEST (StartUpSkinLoading, WithoutASkinManagerNothingIsLoadedAndTheLayoutDocumentsAreStillRead)
{
    // With a null manager the empty archive is no failure, whereas bad bytes given to a real
    // manager are.
    StartUpSkinLoading loading (nullptr, juce::MemoryBlock(), leftOut);
    EXPECT_TRUE (loading.finish().wasOk());
    auto reading = loading.takeLayoutReading();
    ASSERT_NE (reading, nullptr);
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();
    EXPECT_EQ (reading->loadInto (layouts), 3);
}
