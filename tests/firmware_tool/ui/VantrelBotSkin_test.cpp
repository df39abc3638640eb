/*
 * Checks that the archive compiled into the tool can be read, that the engine version must match
 * exactly, and that the archive holds what the tool looks up. The version test rebuilds the
 * archive in memory with one attribute changed and gives it to the same functions the tool's start
 * uses. The contents test looks up names from fixed lists, then walks the whole skin document and
 * resolves each picture and typeface path found in it. A widget, picture or colour renamed in the
 * skin therefore fails here by name.
 */
#include "ToolSkinFixture.h"


namespace
{
/** The archive with its document's engine version replaced. */
juce::MemoryBlock archiveWithEngineVersion (const juce::String& version)
{
    // The input stream and the zip reader refer to this block without copying it, so it has to
    // outlive both.
    const auto original = vantrelBotSkinArchive();
    juce::MemoryInputStream in (original, false);
    juce::ZipFile zip (in);
    juce::ZipFile::Builder builder;
    // The builder's streams read these blocks without a copy until writeToStream runs, so the
    // vector gets its full size first and a block must not change once its entry is added.
    std::vector<juce::MemoryBlock> blocks ((size_t) zip.getNumEntries());

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (i));
        stream->readIntoMemoryBlock (blocks[(size_t) i]);

        if (entry->filename == "__components.xml")
        {
            // The pattern includes the present version, so an archive that moves on from 2.0 would
            // pass through unchanged until this text is updated.
            auto text = blocks[(size_t) i].toString().replace ("skinEngineVersion=\"2.0\"", "skinEngineVersion=\"" + version + "\"");
            blocks[(size_t) i] = juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        // The builder takes ownership of the stream. The entry keeps its name and time, so only
        // the document's bytes differ.
        builder.addEntry (new juce::MemoryInputStream (blocks[(size_t) i], false), 9, entry->filename, entry->fileTime);
    }

    juce::MemoryBlock out;
    {
        // The stream trims the block to its written size when it is destroyed, so it has to go out
        // of scope before the block is returned.
        juce::MemoryOutputStream stream (out, false);
        builder.writeToStream (stream, nullptr);
    }
    return out;
}
} // namespace

TEST (VantrelBotSkin, TheToolsArchiveLoadsAtEngineVersionTwoAndMakesTheLook)
{
    ToolSkin tool;
    EXPECT_TRUE (tool.skin.isLoaded());
    ASSERT_NE (tool.look, nullptr);
   #if ! (JUCE_LINUX || JUCE_BSD)
    // JUCE has no native alert windows on Linux and answers false there.
    EXPECT_TRUE (tool.look->isUsingNativeAlertWindows());
   #endif
}

TEST (VantrelBotSkin, AnArchiveOfAnotherEngineVersionIsRefusedAndMakesNoLook)
{

    // Both a lower and a higher version are refused, and 2.5 shows that sharing the major number
    // is not enough.
    for (const auto* version : { "1.0", "2.5", "" })
    {
        SkinManager skin;
        const auto archive = archiveWithEngineVersion (version);
        EXPECT_TRUE (readVantrelBotSkin (skin, archive).failed()) << version;
        EXPECT_EQ (openVantrelBotLook (skin, archive), nullptr) << version;
    }

    SkinManager skin;
    // Rebuilding with the right version must still load. This shows that the refusals above come
    // from the version and not from the repacking.
    const auto same = archiveWithEngineVersion ("2.0");
    EXPECT_TRUE (readVantrelBotSkin (skin, same).wasOk()) << readVantrelBotSkin (skin, same).getErrorMessage();
}

TEST (VantrelBotSkin, HoldsEverySectionWidgetAndPictureTheToolReads)
{
    ToolSkin tool;

    for (const auto* name : { "VantrelBotDialog", "FontsSkin", "ControlsSkin", "PopupMenuSkin", "TitlebarSkin", "vqSheet",
                              "vqBackupPanel", "TQ5BackupSkin", "vqMultiFirmwarePanel", "vqFirmwarePanel", "FirmwareUpdateSkin" })
        EXPECT_NE (tool.section (name), nullptr) << name;

    struct Widgets
    {
        const char* section;
        const char* names;
    };
    // The names are split at spaces, so each piece of a continued literal has to end with one, or
    // two names would run together.
    const Widgets widgets[] = {
        { "VantrelBotDialog", "background imgLogo svgHelpBalloon btnManual btnVideo btnForum btnSupport svgBot svgBotEyes svgTitle "
                              "dropTarget circle1 circle2 circle3 labelStep1 labelStep2 labelStep3 labelDescription1 "
                              "labelDescription2 labelDescription3 btnTabSend btnTabRecv labelModeDescription labelDevice labelIn "
                              "labelOut ddDevice ddInput ddOutput dropdownStyle checkConnected checkInput checkOutput labelConnected "
                              "labelBufDelay labelBufDelayValue sliderBufDelay updateNotice btnBrowse btnShowFile btnBegin btnCancel "
                              "editorDirectory progressBar labelProgress footer btnCopyright btnCheckUpdate" },
        { "TitlebarSkin", "titleText closeButton" },
        { "vqSheet", "btnPrimary btnPrimaryGray btnCancel" },
        { "vqBackupPanel", "btnOkay btnCancel btnSelectAll btnDeselectAll btnInvert heading layout" },
        { "TQ5BackupSkin", "BackUpAllToggle PresetBankAToggle PresetBankBToggle PresetBankCToggle PresetBankDToggle CabBank1Toggle "
                           "SystemToggle SystemDescription PresetToggle PresetSpinControl PresetCurrentToggle UserCabToggle "
                           "UserCabBankCombo UserCabSlotSpin" },
        { "vqMultiFirmwarePanel", "btnClose btnBegin btnCancel checkDone" },
        { "vqFirmwarePanel", "editorReleaseNotes checkSkip btnSkip btnDownload" },
    };

    for (const auto& w : widgets)
        for (const auto& name : juce::StringArray::fromTokens (w.names, " ", ""))
            EXPECT_NE (tool.widget (w.section, name), nullptr) << w.section << " " << name;

    const auto* update = tool.section ("FirmwareUpdateSkin");
    ASSERT_NE (update, nullptr);
    const auto* info = update->getChildByName ("InfoDlg");
    const auto* progress = update->getChildByName ("DownloadProgressDlg");
    ASSERT_TRUE (info != nullptr && progress != nullptr);
    EXPECT_EQ (info->getIntAttribute ("width"), 550);
    EXPECT_EQ (info->getIntAttribute ("height"), 440);
    EXPECT_EQ (progress->getIntAttribute ("width"), 300);
    EXPECT_EQ (progress->getIntAttribute ("height"), 84);

    // Every picture and typeface any element names is in the archive.
    int named = 0;
    // A std::function, because the lambda calls itself for the children.
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& e)
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            const auto value = e.getAttributeValue (i);
            // The value's prefix decides, whatever the attribute or element is called, so newly
            // added pictures are covered without a change here.
            if (value.startsWith ("svg/") || value.startsWith ("Fonts/"))
            {
                ++named;
                EXPECT_TRUE (tool.skin.findResource (value).has_value()) << value;
            }
        }
        for (const auto* child : e.getChildIterator())
            visit (*child);
    };
    // The document cannot be null here: section() would have returned null for FirmwareUpdateSkin
    // and ended the test.
    visit (*tool.skin.getSkinXml());
    // Guards against a walk that finds no paths and so checks nothing.
    EXPECT_GT (named, 20);

    for (const auto* typeface : { "Fonts/Roboto-Regular.ttf", "Fonts/Roboto-Medium.ttf", "Fonts/Roboto-Bold.ttf" })
        EXPECT_NE (tool.skin.findTypeface (typeface), nullptr) << typeface;

    const auto archive = vantrelBotSkinArchive();
    juce::MemoryInputStream in (archive, false);
    juce::ZipFile zip (in);
    EXPECT_NE (zip.getEntry ("Vantrel-Bot-Release-Notes.txt"), nullptr);

    // The background is the window's size; the chevron is drawn in the colour its readers replace.
    const auto* background = tool.skin.getDrawable ("svg/background.svg", false);
    ASSERT_NE (background, nullptr);
    EXPECT_EQ (background->getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 0, 850, 538));
    // With true the caller owns the drawable it gets. That is needed here because replaceColour
    // alters it.
    std::unique_ptr<juce::Drawable> chevron (tool.skin.getDrawable ("svg/chevron-down.svg", true));
    ASSERT_NE (chevron, nullptr);
    // replaceColour returns true only if something had exactly this colour, so a redrawn picture
    // in a slightly different shade fails.
    EXPECT_TRUE (chevron->replaceColour (juce::Colour (0xff1d1d1d), juce::Colours::red));
    for (const auto* link : { "svg/link-manual.svg", "svg/link-video.svg", "svg/link-forum.svg", "svg/link-support.svg" })
    {
        std::unique_ptr<juce::Drawable> art (tool.skin.getDrawable (link, true));
        ASSERT_NE (art, nullptr) << link;
        EXPECT_TRUE (art->replaceColour (juce::Colour (0xff75addb), juce::Colours::white)) << link;
    }
}
