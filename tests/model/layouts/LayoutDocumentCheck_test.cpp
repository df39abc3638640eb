/*
 * Checks the gate that a layout document passes before it is used: its encoding, its XML, the
 * application name and version, and each Device it lists. A refused document yields a null root
 * and one warning with the file name and the reason; an accepted one yields its root and no
 * warning. The same outcome is checked for text, raw bytes, files in a folder and entries of an
 * archive. The scripted alert service must exist before the reading call, as it collects the
 * warnings raised during its lifetime.
 */
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// The file name, a colon, a space and the reason follow this text; where a document can't be read
// or parsed the reason is empty, and the message ends after the space.
const juce::String prefix = "There was an error while trying to load the effect layouts: ";

// Makes a document with one layout set and one variant, so that a test varies just the root's
// attributes, the devices or the set's name. The texts go in unescaped and must already be valid
// XML.
juce::String document (const juce::String& rootAttributes, const juce::String& devices, const juce::String& setName = "Reverb")
{
    return "<CONFIG " + rootAttributes + ">" + devices + "<EffectLayouts><EditorControls name=\"" + setName
           + "\"><EffectVariants><EffectVariant name=\"V\"/></EffectVariants></EditorControls></EffectLayouts></CONFIG>";
}
} // namespace

TEST (LayoutDocumentCheck, EachRefusalGivesItsMessage)
{
    const juce::String ok = "name=\"TQ5-Edit\" version=\"1\"";
    struct Case
    {
        juce::String text;
        juce::String reason; // empty: accepted
        bool refused;
    };
    // A Device may be absent, but each one present must pass: the last device case fails on its
    // second entry. The major version is required and 65 is refused, whereas a minor version of 55
    // is accepted. The final two cases don't parse, so they are refused with no reason.
    const Case cases[] = {
        { document (ok, "<Device model=\"17\" majorVersion=\"1\" minorVersion=\"0\"/>"), {}, false },
        { document (ok, {}), {}, false }, // no Device: accepted
        { document (ok, "<Device model=\"17\" majorVersion=\"1\" minorVersion=\"55\"/>"), {}, false },
        { document ("name=\"Other-Edit\" version=\"1\"", {}), "Invalid application name.", true },
        { document ("version=\"1\"", {}), "Invalid application name.", true },
        { document ("name=\"TQ5-Edit\" version=\"2\"", {}), "Invalid application version.", true },
        { document ("name=\"TQ5-Edit\"", {}), "Invalid application version.", true },
        { document (ok, "<Device model=\"16\" majorVersion=\"1\"/>"), "Invalid firmware model.", true },
        { document (ok, "<Device majorVersion=\"1\"/>"), "Invalid firmware model.", true },
        { document (ok, "<Device model=\"17\" majorVersion=\"65\"/>"), "Invalid firmware version.", true },
        { document (ok, "<Device model=\"17\"/>"), "Invalid firmware version.", true },
        { document (ok, "<Device model=\"17\" majorVersion=\"1\"/><Device model=\"18\" majorVersion=\"1\"/>"),
          "Invalid firmware model.", true },
        { "this is not xml <", {}, true },
        { {}, {}, true },
    };
    for (const auto& c : cases)
    {
        // A new service for each case starts with no alerts, so the counts below belong to this
        // document alone.
        platform::ScriptedAlertService alerts;
        auto root = readCheckedConfigXmlText (c.text, "__block_layout.xml");
        EXPECT_EQ (root == nullptr, c.refused) << c.text;
        const auto shown = alerts.shown();
        if (c.refused)
        {
            // Has to stop here on a wrong count, because the next lines read the first alert.
            ASSERT_EQ (shown.size(), 1u) << c.text;
            EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
            EXPECT_EQ (shown[0].message, prefix + "__block_layout.xml: " + c.reason) << c.text;
        }
        else
        {
            EXPECT_TRUE (shown.empty()) << c.text;
        }
    }
}

TEST (LayoutDocumentCheck, RefusedDocumentDoesNotStopTheOthers)
{
    auto folder = testsupport::outputFolder().getChildFile ("layout-check");
    // Clears what an earlier run left behind, so that only the files written here can be loaded.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const juce::String ok = "name=\"TQ5-Edit\" version=\"1\"";
    // The set's name, not the file's, decides the effect type: Reverb is 12, Amp 10 and Delay 13.
    // The three files therefore show separately whether each was loaded.
    ASSERT_TRUE (folder.getChildFile ("__block_layout.xml").replaceWithText (document (ok, {}, "Reverb")));
    ASSERT_TRUE (folder.getChildFile ("__amp_layout.xml")
                     .replaceWithText (document (ok, "<Device model=\"16\" majorVersion=\"1\"/>", "Amp")));
    ASSERT_TRUE (folder.getChildFile ("__amp_layout_v08p00.xml").replaceWithText (document (ok, {}, "Delay")));

    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager manager;
    // Must come before loading, because the sets' names are turned into effect types through these
    // tables.
    manager.registerNameTables();
    EXPECT_EQ (loadLayoutDocuments (manager, folder), 2);
    EXPECT_NE (manager.findEffectLayout (12), nullptr);
    EXPECT_EQ (manager.findEffectLayout (10), nullptr);
    EXPECT_NE (manager.findEffectLayout (13), nullptr);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, prefix + "__amp_layout.xml: Invalid firmware model.");

    // a missing document is refused like an unreadable one, and the rest still load
    ASSERT_TRUE (folder.getChildFile ("__block_layout.xml").deleteFile());
    alerts.clear();
    // The first manager already holds the layouts, so it couldn't show what the second load brings
    // in.
    TQ5EffectLayoutManager second;
    second.registerNameTables();
    EXPECT_EQ (loadLayoutDocuments (second, folder), 1);
    EXPECT_NE (second.findEffectLayout (13), nullptr);
    // The missing block document and the refused amp document give one warning each, in the order
    // they are read.
    ASSERT_EQ (alerts.shown().size(), 2u);
    EXPECT_EQ (alerts.shown()[0].message, prefix + "__block_layout.xml: ");

    // names that leave the folder are never read
    alerts.clear();
    EXPECT_EQ (readCheckedConfigXml (folder, "../__amp_layout_v08p00.xml"), nullptr);
    // From "sub" this name leads to the Delay file written above, which still exists, so the null
    // comes from the name and not from a missing file.
    EXPECT_EQ (readCheckedConfigXml (folder.getChildFile ("sub"), "../__amp_layout_v08p00.xml"), nullptr);
}

TEST (LayoutDocumentCheck, ReadsEntriesOfAnArchive)
{
    const juce::String ok = "name=\"TQ5-Edit\" version=\"1\"";
    juce::ZipFile::Builder builder;
    const auto text = document (ok, {}, "Reverb");
    // The builder takes over the stream and reads it when the archive is written; the final true
    // gives the stream its own copy of the text.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9,
                      "__block_layout.xml", juce::Time());
    juce::MemoryBlock zip;
    {
        // The inner block ends the stream's life before the archive is opened, since only then is
        // the memory block trimmed to the bytes written.
        juce::MemoryOutputStream out (zip, false);
        ASSERT_TRUE (builder.writeToStream (out, nullptr));
    }
    // The archive owns its stream, but the stream only refers to the block. The block must
    // therefore outlive the archive, which the order of declaration ensures.
    juce::ZipFile archive (new juce::MemoryInputStream (zip, false), true);
    platform::ScriptedAlertService alerts;
    EXPECT_NE (readCheckedConfigXml (archive, "__block_layout.xml"), nullptr);
    EXPECT_EQ (readCheckedConfigXml (archive, "__amp_layout.xml"), nullptr);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, prefix + "__amp_layout.xml: ");
}

TEST (LayoutDocumentCheck, RefusesBytesThatAreNotPlainUtf8Xml)
{
    const std::string good = "<CONFIG name=\"TQ5-Edit\" version=\"1\"/>";
    struct Case
    {
        std::string bytes;
        bool accepted;
    };
    // Valid two-byte characters pass, while 0xFF bytes and a lead byte without its follower don't.
    // The document with the zero byte has 37 characters, so the length 38 is needed to keep that
    // byte in the string. An XML declaration at the start is allowed; other processing
    // instructions are refused wherever they stand.
    const Case cases[] = {
        { good, true },
        { "\xEF\xBB\xBF" + good, true }, // byte-order mark
        { "<CONFIG name=\"TQ5-Edit\" version=\"1\" x=\"\xC3\xA9\"/>", true },
        { "<CONFIG name=\"TQ5-Edit\" version=\"1\" x=\"\xFF\xFF\"/>", false },
        { "<CONFIG name=\"TQ5-Edit\" version=\"1\" x=\"\xC3\"/>", false },
        { std::string ("<CONFIG name=\"TQ5-Edit\" version=\"1\"/>\0", 38), false },
        { "<?xml version=\"1.0\"?>" + good, true },
        // a processing instruction before text inside an element would hang the XML parser
        { "<CONFIG name=\"TQ5-Edit\" version=\"1\"><A><?x?>t</CONFIG></A>", false },
        { "<?xml version=\"1.0\"?><CONFIG name=\"TQ5-Edit\" version=\"1\"><?pi?></CONFIG>", false },
    };
    for (const auto& c : cases)
    {
        platform::ScriptedAlertService alerts;
        // The size is passed along because a zero byte must count as content, not as the end.
        auto root = readCheckedConfigXmlData (c.bytes.data(), c.bytes.size(), "__amp_layout.xml");
        EXPECT_EQ (root != nullptr, c.accepted) << c.bytes;
        EXPECT_EQ (alerts.shown().size(), c.accepted ? 0u : 1u) << c.bytes;
    }
}
