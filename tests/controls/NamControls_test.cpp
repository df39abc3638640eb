// The NAM controls: the gear words of a model's type, the metadata panel and
// texts, and the NAM slot drop-down's picker rules and file drop.
#include "controls/NamGearText.h"
#include "controls/NamMetadataInfo.h"
#include "controls/NamMetadataText.h"
#include "controls/NamModelDropdown.h"

#include "files/nam/NamModel.h"
#include "files/nam/NamTestFiles.h"
#include "platform/AlertService.h"
#include "support/TempFolder.h"
#include "widgets/list/SLC_ITEM.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Makes a 10 by 10 block of one colour. The caller owns it, and the styles and slot images below
// take only raw pointers, so it has to stay alive while they are in use.
std::unique_ptr<juce::Drawable> square (juce::Colour colour)
{
    auto d = std::make_unique<juce::DrawableRectangle>();
    d->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
    d->setFill (colour);
    return d;
}

/** Which of the row's icon places hold a picture, as "A C P" with "-" for an empty one; "G3" for the generic one over three. */
juce::String placesText (const SlcSubItem& row)
{
    // One icon entry means a single picture spread over several places, so its place count is
    // added: "G3", or "-3" if the picture is missing. Otherwise each filled place reads "X"
    // whichever picture it holds, in the order amp, cab, pedal; "XX-" is therefore amp and cab
    // without pedal.
    if (row.icons.size() == 1)
        return juce::String (row.icons[0] != nullptr ? "G" : "-") + juce::String (row.getIconCount (0));
    juce::String s;
    for (const auto& icon : row.icons)
        s << (icon != nullptr ? "X" : "-");
    return s;
}

VYX_NAM::NAM_METADATA record (const juce::String& name, const juce::String& gearType)
{
    // Starts from a cleared record, so fields a test does not set hold the cleared values and not
    // leftover memory.
    auto r = NamModelRecord::cleared();
    NamModel::copyAsciiName (name, r.text (NamModelRecord::name));
    NamModel::copyAsciiName (gearType, r.text (NamModelRecord::gearType));
    return r;
}
} // namespace

TEST (NamGearText, WholeWordsGiveTheIconsAndTheWholeTextGivesTheCode)
{
    const auto amp = square (juce::Colours::red), cab = square (juce::Colours::green), pedal = square (juce::Colours::blue),
               generic = square (juce::Colours::grey);
    namgear::TextStyle style { amp.get(), cab.get(), pedal.get(), generic.get(), -1, 2 };

    struct Case { const char* text; bool model; const char* places; int code; };
    // Icons and code follow different rules. Icons look for whole words, ignoring case and
    // splitting at spaces, signs and digits: "2amp" contains amp, but "preamp" and "amplifier" do
    // not. The code needs the whole text to be a known type, so "AMP-CAB" gives 2 while "Amp Cab"
    // shows the same icons and gives 0. With model false, the text is blank and the three places
    // stay empty, whatever the gear says.
    const Case cases[] = {
        { "Amp + Cab", true, "XX-", 0 },        { "Full Rig", true, "XXX", 0 },    { "full_rig", true, "XXX", 4 },
        { "FULL--RIG", true, "XXX", 0 },        { "fullrig", true, "G3", 0 },      { "preamp", true, "G3", 0 },
        { "amplifier", true, "G3", 0 },         { "preamp", false, "---", 0 },     { "AMP-CAB", true, "XX-", 2 },
        { "Amp Cab", true, "XX-", 0 },          { "amp", true, "X--", 1 },         { "Pedal", true, "--X", 3 },
        { "amp_pedal_cab", true, "XXX", 4 },    { "2amp", true, "X--", 0 },        { "", true, "G3", 0 },
    };
    for (const auto& c : cases)
    {
        SlcSubItem text, icons;
        namgear::layoutText (c.text, c.model, style, text, icons);
        EXPECT_EQ (placesText (icons), c.places) << c.text << " " << c.model;
        EXPECT_EQ (text.text, c.model ? juce::String (c.text).trim() : juce::String()) << c.text;
        EXPECT_EQ (namgear::codeOf (c.text), c.code) << c.text;
    }

    // Without a generic picture a model of no known type keeps three empty places.
    style.generic = nullptr;
    SlcSubItem text, icons;
    namgear::layoutText ("Desk", true, style, text, icons);
    EXPECT_EQ (placesText (icons), "-3");
    // The missing picture still reserves its room, three places of 10 and the two gaps between
    // them, so the text column of such a row lines up with the others.
    EXPECT_EQ (icons.getSlotWidth (0, 10), 3 * 10 + 2 * icons.iconGap);
}

TEST (NamMetadataInfo, ShowsBothColumnsWithCalibrationAndTheGearNote)
{
    auto r = record ("Plexi", "AMP-CAB");
    NamModel::copyAsciiName ("Vantrel", r.text (NamModelRecord::gearMake));
    NamModel::copyAsciiName ("Jo", r.text (NamModelRecord::modeledBy));
    struct Case { float input; const char* calibrated; };
    // A level that is not a number means uncalibrated. NaN compares unequal even to itself, so
    // this state cannot be detected with an ordinary equality test.
    for (const auto& c : { Case { std::numeric_limits<float>::quiet_NaN(), "No" }, Case { 4.5f, "Yes" } })
    {
        r.setLevel (NamModelRecord::inputLevelDbu, c.input);
        NamMetadataInfo panel;
        // An empty name falls back to the one in the record, while a given name wins over it, as
        // the second call on the same panel shows.
        panel.setMetadata ({}, r);
        EXPECT_EQ (panel.getLeftLabels(), juce::StringArray ({ "Name:", "Gear Make:", "Gear Model:", "Gear Type:" }));
        EXPECT_EQ (panel.getRightLabels(), juce::StringArray ({ "Author:", "Trainer:", "Tone Type:", "Calibrated:", "Note:" }));
        EXPECT_EQ (panel.valueOf ("Name:"), "Plexi");
        EXPECT_EQ (panel.valueOf ("Gear Make:"), "Vantrel");
        EXPECT_EQ (panel.valueOf ("Author:"), "Jo");
        EXPECT_EQ (panel.valueOf ("Calibrated:"), c.calibrated);
        // The note is derived from the gear type "AMP-CAB" and is not a text stored in the record.
        EXPECT_EQ (panel.valueOf ("Note:"), "Amp+Cab - No IR Required");
        panel.setMetadata ("Given", r);
        EXPECT_EQ (panel.valueOf ("Name:"), "Given");
        panel.clear();
        // Clearing removes the labels along with the values, so no column of bare headings is left
        // behind.
        EXPECT_TRUE (panel.getLeftLabels().isEmpty() && panel.getRightValues().isEmpty());
    }
}

TEST (NamMetadataText, LabelsBesideValuesOrOneNoteBox)
{
    NamMetadataTextProperties p;
    p.bounds = { 10, 20, 400, 120 };
    p.justification = juce::Justification::centred;
    for (bool note : { false, true })
    {
        p.noteOnly = note;
        auto text = NamMetadataText::createFromSettings (p);
        EXPECT_EQ (text->getBounds(), p.bounds);
        EXPECT_EQ (text->getLabelsEditor().isVisible(), ! note);
        EXPECT_TRUE (text->getValuesEditor().isReadOnly());
        if (note)
        {
            // Child bounds are relative to the component, so they start at 0, 0 although it sits
            // at 10, 20. The note box takes the full width and the justification from the
            // properties.
            EXPECT_EQ (text->getValuesEditor().getBounds(), juce::Rectangle<int> (0, 0, 400, 120));
            EXPECT_EQ (text->getValuesEditor().getJustificationType(), juce::Justification::centred);
        }
        else
        {
            // The label column takes 60 of the 400 and the values get the other 340, so the two
            // columns meet without overlapping.
            EXPECT_EQ (text->getLabelsEditor().getBounds(), juce::Rectangle<int> (0, 0, 60, 120));
            EXPECT_EQ (text->getValuesEditor().getBounds(), juce::Rectangle<int> (60, 0, 340, 120));
        }
    }
}

//==============================================================================
namespace
{
struct NamDropDown : ::testing::Test
{
    // The last sort and filter choice is shared by all drop-downs of the process. Without this
    // reset, a test that changes it would decide what the next one starts with.
    void SetUp() override { NamModelDropdown::setRemembered (0, 0); }

    // Builds a row in the shape the picker's compare and filter functions read: the model's name
    // in the sub text and the gear type as the first sub item.
    SLC_ITEM item (int id, const juce::String& name, const juce::String& gear)
    {
        SLC_ITEM i;
        i.id = id;
        i.subText = name;
        SlcSubItem g;
        g.text = gear;
        i.subItems.push_back (g);
        return i;
    }

    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp { "tq5-nam-dropdown" };
    NamModelDropdown dropDown;
};

// Counts the notifications, so a test can tell a prepared download from one that was declined or
// refused.
struct Prepared : NamModelDropdown::Listener
{
    void namModelDownloadPrepared (NamModelDropdown&) override { ++told; }
    int told = 0;
};
} // namespace

TEST_F (NamDropDown, PickerSortsWithEmptySlotsLastAndCaseBlindAndFiltersByGearCode)
{
    PickerSetup setup;
    ASSERT_TRUE (dropDown.getPickerSetup (setup));
    EXPECT_EQ (setup.sortOptions, juce::StringArray ({ "Number", "Name", "Type" }));
    EXPECT_EQ (setup.filterOptions, juce::StringArray ({ "All", "Amp Head", "Amp+Cab", "Full-Rig", "Pedal", "Other" }));
    const std::vector<SLC_ITEM> slots { item (1, "<EMPTY>", ""), item (2, "beta", "amp"), item (3, "Alpha", "pedal"),
                                        item (4, "BETA", "amp_cab"), item (5, "alpha", "Full Rig") };
    const auto order = [&] (int sort)
    {
        auto sorted = slots;
        // The stable sort keeps slot order among equal rows, which makes the expected lists exact.
        // By name, "Alpha" and "alpha" tie and stay 3, 5, then "beta" and "BETA" stay 2, 4.
        std::stable_sort (sorted.begin(), sorted.end(), [&] (const SLC_ITEM& a, const SLC_ITEM& b) { return setup.compare (a, b, sort) < 0; });
        std::vector<int> ids;
        for (const auto& i : sorted)
            ids.push_back (i.id);
        return ids;
    };
    // Sorting by number leaves the empty slot at its own place; only the name and type sorts move
    // it to the end.
    EXPECT_EQ (order (0), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ (order (1), (std::vector<int> { 3, 5, 2, 4, 1 }));
    EXPECT_EQ (setup.compare (slots[1], slots[3], 1), 0);
    // Types are ordered by their text without regard to case, amp, amp_cab, Full Rig, pedal, and
    // not by gear code, where pedal (3) would come before a full rig (4).
    EXPECT_EQ (order (2), (std::vector<int> { 2, 4, 5, 3, 1 }));

    struct Filter { int index; std::vector<int> kept; };
    // The index is a position in the option list and not a gear code: Pedal is option 4 but has
    // code 3. Slot 5 lands in Other because "Full Rig" with a space has code 0, even though it
    // would show all three icons. The empty slot passes only All.
    for (const auto& f : { Filter { 0, { 1, 2, 3, 4, 5 } }, Filter { 1, { 2 } }, Filter { 2, { 4 } }, Filter { 4, { 3 } },
                           Filter { 5, { 5 } } })
    {
        std::vector<int> kept;
        for (const auto& i : slots)
            if (setup.filter (i, f.index))
                kept.push_back (i.id);
        EXPECT_EQ (kept, f.kept) << f.index;
    }

    // The choice holds for the next NAM picker of the run.
    setup.changed (2, 3);
    PickerSetup next;
    NamModelDropdown other;
    other.getPickerSetup (next);
    EXPECT_EQ (next.selectedSort, 2);
    EXPECT_EQ (next.selectedFilter, 3);
}

TEST_F (NamDropDown, PickerItemsGetTheGearTextAndBadgesFromTheMetadata)
{
    const auto amp = square (juce::Colours::red), untyped = square (juce::Colours::grey);
    dropDown.setSlotImages (amp.get(), nullptr, nullptr, untyped.get(), 12, 3);
    dropDown.setMetadataSource ([] (int index, VYX_NAM::NAM_METADATA& out) {
        // Index 2 has a usable gear type under the name of an empty slot, so the name alone must
        // blank the row. Index 3 also gets a filled record but returns false, which shows that the
        // return value decides and not the contents.
        out = index == 0 ? record ("Plexi", " Amp ") : index == 1 ? record ("Desk", "Console") : record ("<EMPTY>", "amp");
        return index < 3;
    });
    struct Case { int value; const char* name; const char* text; const char* places; bool grey; };
    const Case cases[] = { { 0, "Plexi", "Amp", "X--", false }, { 1, "Desk", "Console", "G3", false },
                           { 2, "<EMPTY>", "", "---", true }, { 3, "Gone", nullptr, nullptr, false } };
    for (const auto& c : cases)
    {
        DropDownItem d;
        d.value = c.value;
        d.name = c.name;
        SLC_ITEM i;
        dropDown.decoratePickerItem (d, i);
        // The colour override marks empty slots only; a row whose metadata could not be had stays
        // as it was.
        EXPECT_EQ (i.textColourOverride, c.grey) << c.name;
        if (c.text == nullptr)
        {
            EXPECT_TRUE (i.subItems.empty());
            continue;
        }
        ASSERT_EQ (i.subItems.size(), 2u) << c.name;
        EXPECT_EQ (i.subItems[0].text, c.text) << c.name;
        EXPECT_EQ (placesText (i.subItems[1]), c.places) << c.name;
        EXPECT_EQ (i.subItems[1].iconSize, 12);
        EXPECT_EQ (i.subItems[1].iconGap, 3);
    }
}

TEST_F (NamDropDown, OnlyOneNamOrSyxFileIsTakenAndShowsTheOutline)
{
    // A folder with a matching extension, to show that the name alone is not enough.
    const auto folder = temp.folder.getChildFile ("models.nam");
    folder.createDirectory();
    const auto a = temp.folder.getChildFile ("a.nam").getFullPathName(), b = temp.folder.getChildFile ("B.NAM").getFullPathName();
    temp.folder.getChildFile ("a.nam").replaceWithText ("{}");
    temp.folder.getChildFile ("B.NAM").replaceWithText ("{}");
    struct Case { juce::StringArray files; bool taken; };
    // Each of the two models would be taken alone, so the first case fails on the count. The
    // extension is compared without case and only on the last path part, so "dir.nam/plain" is
    // refused. "x.SyX" is taken without having been created: the check made during a drag does not
    // require the file to exist.
    const Case cases[] = { { { a, b }, false }, { { folder.getFullPathName() }, false }, { { temp.folder.getChildFile ("ir.wav").getFullPathName() }, false },
                           { { b }, true }, { { temp.folder.getChildFile ("x.SyX").getFullPathName() }, true },
                           { { temp.folder.getChildFile ("dir.nam/plain").getFullPathName() }, false } };
    for (const auto& c : cases)
        EXPECT_EQ (dropDown.isInterestedInFileDrag (c.files), c.taken) << c.files.joinIntoString (" ");

    dropDown.setBounds (0, 0, 120, 30);
    // Paints the control into an image and searches pixel row 1, just inside the top edge, for the
    // outline's bright colour. This checks what is drawn, where isDragOver() reports only the
    // state. The bounds set above match the image size.
    const auto outlined = [&]
    {
        juce::Image image (juce::Image::ARGB, 120, 30, true);
        juce::Graphics g (image);
        dropDown.paint (g);
        for (int x = 0; x < 120; ++x)
            if (image.getPixelAt (x, 1).getRed() > 200 && image.getPixelAt (x, 1).getGreen() > 100)
                return true;
        return false;
    };
    EXPECT_FALSE (outlined());
    dropDown.fileDragEnter ({ b }, 5, 5);
    EXPECT_TRUE (dropDown.isDragOver());
    EXPECT_TRUE (outlined());
    dropDown.fileDragExit ({ b });
    EXPECT_FALSE (dropDown.isDragOver());
}

TEST_F (NamDropDown, AFileIsCheckedAskedAboutAndOnlyOkPreparesTheDownload)
{
    Prepared listener;
    dropDown.addListener (&listener);
    dropDown.setDeviceModel (17);

    // A nameless model takes the bare file name.
    namtest::NamFile nameless;
    nameless.metadata = "\"gear_type\": \"amp\", \"loudness\": -18.5, \"gain\": 0.75";
    const auto clean = temp.folder.getChildFile ("Clean.nam");
    ASSERT_TRUE (clean.replaceWithText (namtest::makeNamText (nameless)));

    struct Case { int target, slot, answer; const char* title; const char* question; };
    // Answer 0 accepts and 1 declines. Slots count from 0 in the code and from 1 in the question,
    // so slot 4 is asked about as slot 5. Target 127 is worded as the scratchpad and mentions no
    // slot.
    const Case cases[] = { { 127, 0, 1, "Audition NAM Model?", "Model: Clean\nSend to the scratchpad (TEMP)?" },
                           { 0, 4, 0, "Install NAM Model?", "Model: Clean\nInstall to slot 5?" },
                           { 127, 0, 0, "Audition NAM Model?", "Model: Clean\nSend to the scratchpad (TEMP)?" } };
    int told = 0;
    for (const auto& c : cases)
    {
        alerts.clear();
        alerts.queueAnswer (c.answer);
        const auto before = dropDown.getMessages();
        dropDown.setTarget (c.target, c.slot);
        // True is returned for a declined question too, and for the refusals further down: it
        // means the file was dealt with, not that a download is ready. The messages and the
        // listener tell those apart.
        EXPECT_TRUE (dropDown.installFile (clean.getFullPathName()));
        const auto shown = alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].title, c.title);
        EXPECT_EQ (shown[0].message, c.question);
        if (c.answer != 0)
        {
            // Declining must leave the prepared messages as they were and tell nobody.
            EXPECT_EQ (dropDown.getMessages().size(), before.size());
            EXPECT_EQ (listener.told, told);
            continue;
        }
        EXPECT_EQ (listener.told, ++told);
        ASSERT_EQ (dropDown.getMessages().size(), NamModel::streamMessageCount);
        const auto first = dropDown.getMessages()[0];
        const auto* header = first.getRawData();
        // The raw data includes the leading SysEx start byte, so the indexes count from that byte.
        // SysEx data bytes carry only 7 bits, hence the slot is split in two with the low part
        // first: 4 is sent as 4, 0, and 200 would be 72, 1.
        EXPECT_EQ (header[4], 17);
        EXPECT_EQ (header[6], c.target);
        EXPECT_EQ (header[7] | (header[8] << 7), c.slot);
        // The messages are joined back into one stream because the name is read from the whole
        // download, which proves that the file name went into the data and not just into the
        // question.
        juce::MemoryBlock stream;
        for (const auto& m : dropDown.getMessages())
            stream.append (m.getRawData(), (size_t) m.getRawDataSize());
        juce::String name;
        ASSERT_TRUE (NamModel::readNameFromSysEx (stream, name));
        EXPECT_EQ (name, "Clean");
    }

    // Refusals: one alert titled with the program's name, nothing prepared.
    auto model = namtest::parsedModel();
    juce::MemoryBlock one, two;
    NamModel::appendSysExStream (*model, 0, 0, 17, one);
    // Two complete streams back to back make a file that is valid SysEx but holds more than one
    // model, which this drop-down turns away.
    two = one;
    two.append (one.getData(), one.getSize());
    const auto bank = temp.folder.getChildFile ("bank.syx");
    bank.replaceWithData (two.getData(), two.getSize());
    const auto junk = temp.folder.getChildFile ("junk.SYX");
    junk.replaceWithText ("not sysex");
    namtest::NamFile wavenet;
    // The rest of this file is an ordinary model, so only the architecture can cause its refusal,
    // and the message is built for that file by name.
    wavenet.architecture = "\"WaveNet\"";
    const auto other = temp.folder.getChildFile ("Other.nam");
    other.replaceWithText (namtest::makeNamText (wavenet));
    struct Refusal { juce::File file; juce::String text; };
    const Refusal refusals[] = { { bank, "This file contains more than one NAM model. Please use Manage NAM to import NAM bank files." },
                                 { junk, "The file does not contain a valid NAM A2 model." },
                                 { temp.folder.getChildFile ("missing.nam"), "The file does not contain a valid NAM A2 model." },
                                 { other, makeNotNamA2Message (other) } };
    for (const auto& r : refusals)
    {
        // Clearing first makes the count below belong to this file alone.
        alerts.clear();
        EXPECT_TRUE (dropDown.installFile (r.file.getFullPathName()));
        const auto shown = alerts.shown();
        ASSERT_EQ (shown.size(), 1u) << r.file.getFileName();
        EXPECT_EQ (shown[0].title, "TQ5-Edit");
        EXPECT_EQ (shown[0].message, r.text);
    }
    // The count is unchanged since the accepted cases, so no refusal told the listener.
    EXPECT_EQ (listener.told, told);
    // The listener is local to this test, while the drop-down belongs to the fixture and lives
    // longer, so it must be taken off the list here.
    dropDown.removeListener (&listener);
}
