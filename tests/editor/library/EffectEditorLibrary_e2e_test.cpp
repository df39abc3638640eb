// The editor's library commands, import scripts, performance slots and
// "Set In Multiple Presets" end to end: the editor over our skin and
// layouts, the device manager with its threads and job records, and the
// simulated unit in process; assertions on files, colours and the unit's
// request log.
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorSimRig.h"

#include "device/link/framing/TrevCommand.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/panels/ParamBatchSetter.h"
#include "device/state/panels/PresetPickerService.h"
#include "editor/EffectEditorHost.h"
#include "editor/import/ParamImportScript.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "sim/SimParameterDefinitions.h"
#include "support/TempFolder.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{
// The same block that the tests look up as effect type 10: the id addresses the block on the unit,
// the type picks its parameter names and its library items.
constexpr int amp = 58;

// Stands in for the window around the editor. The two raw pointers are set by the fixture's SetUp
// before the editor is made; copyBlockRecords() follows handover without a test for null, so a
// save must not finish before that.
struct Host : EffectEditorHost
{
    BlockLibrarySaveDlg* getBlockLibrarySaveDlg() override { return dialog; }
    bool copyBlockRecords (std::vector<BlockData>& out) override
    {
        // The records are the ones the job handover gathered when the read job ended, so a library
        // save in these tests works on what the simulated unit sent and not on made-up data.
        out = handover->libraryBlocks;
        return true;
    }
    void showBubbleMessage (const juce::String& text, int) override { bubbles.add (text); }
    BlockLibrarySaveDlg* dialog = nullptr;
    DeviceJobHandover* handover = nullptr;
    juce::StringArray bubbles;
};

/** The picker as the batch setter opens it: it keeps the items it was shown. */
struct Picker : PresetPickerService
{
    // Keeps just the number of items and counts the openings. Nothing is ever picked, since
    // getPickedValues() answers 0, so these tests end where the chooser opens and no batch is run
    // through it.
    void showPicker (juce::ChangeListener*, const std::vector<PresetPickerItem>& items, int, bool, const juce::String&) override
    {
        shown = (int) items.size();
        ++opens;
    }
    void setSaveCancelVisible (bool) override {}
    void setManageButtonVisible (bool) override {}
    void setRefreshButtonVisible (bool) override {}
    void enableMultipleSelection() override {}
    int getPickedValues (juce::Array<juce::int32>&) override { return 0; }
    void hidePicker() override {}
    juce::ChangeBroadcaster* getBroadcaster() override { return &broadcaster; }
    juce::ChangeBroadcaster broadcaster;
    int shown = -1, opens = 0;
};

// Joins the editor, the save dialog, a library on a temporary folder and the simulated unit. The
// rig's base part, with sim in it, is built before these members and outlives them, which handover
// needs because it is bound to sim.manager.
struct LibrarySim : ::testing::Test, editortest::EditorSimRig
{
    void SetUp() override
    {
        // Both ends of a job pass through handover: give() when the job is set up, take() with its
        // result. They are set before connect(), so that the jobs a connection starts already find
        // them.
        sim.threads.setJobHandover ([this] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { handover.give (s, op, j); },
                                    [this] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r)
                                    { handover.take (s, op, j, r); });
        ASSERT_TRUE (loadResources());
        library.configureForStartup ({ folder });
        library.setDevice (17, 13, 0);
        dialog = std::make_unique<BlockLibrarySaveDlg> (&skin, &library);
        host.dialog = dialog.get();
        host.handover = &handover;

        // The Amp is put on the grid before the connection, so it belongs to the preset the
        // manager reads first and the wait for its block state below can succeed.
        sim.unit.frontPanelSetGridCell (8, amp, 0);
        ASSERT_TRUE (sim.connect());

        auto s = services();
        s.blockLibrary = &library;
        s.jobRunner = &sim.threads;
        s.presetPicker = &picker;
        editor = std::make_unique<TQ5EffectEditorContent> (s, &host);
        ASSERT_TRUE (start (*editor, true));
        editor->setVisible (true);
        BlockState state;
        // Selecting waits until the manager knows the block's state. After that everything the
        // selection asked for is allowed to finish and the log is emptied, so a test finds its own
        // traffic there and not that of the start.
        ASSERT_TRUE (sim.tickUntil ([this, &state] { return sim.manager.getBlockState (amp, state); }));
        editor->selectBlock ((juce::uint16) amp, true);
        ASSERT_TRUE (settle());
        sim.unit.clearRequestLog();
    }

    // The editor is taken down here, while the host, picker, library and dialog it was given
    // pointers to still exist.
    void TearDown() override { finish (editor); }

    // Quiet means two things at once: the device side has no work left and the editor waits for no
    // answer. Testing one alone could stop between a reply and the request that follows it.
    // Returns false when ms runs out first, so callers assert on it.
    bool settle (int ms = 5000)
    {
        return sim.tickUntil ([this] { return sim.idle() && editor->getPendingRequests().isEmpty(); }, ms);
    }

    // The first rotary on the page that is tied to a parameter; id 0xFFFF marks one that is not.
    // Returns null when the page has none, so callers check before use. It searches anew on every
    // call, so the result follows the page shown.
    VYXRotaryKnob* knob()
    {
        for (auto* c : editor->getPageControls())
            if (auto* k = dynamic_cast<VYXRotaryKnob*> (c); k != nullptr && k->getParameterId() != 0xFFFF)
                return k;
        return nullptr;
    }

    // The colour of the drop-down's text is how the editor tells whether the block still equals
    // its library item, so tests compare it with the match and change colours.
    juce::Colour libraryColour() const
    {
        return editor->getLibraryDropDown()->getValueLabel()->findColour (juce::Label::textColourId);
    }

    /** The sets (command, block, parameter, value) the unit received. */
    struct Set
    {
        int command, block, parameter;
        float value;
    };
    // Filters the unit's log down to commands 9 and 82 and keeps the order of arrival, which the
    // script and performance tests check. Reads are left out, so polling does not disturb the
    // counts. It covers what came since the last clearRequestLog().
    std::vector<Set> sets() const
    {
        std::vector<Set> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (e.command == 9 || e.command == 82))
                out.push_back ({ (int) e.command, (int) e.block, (int) e.parameter, e.valueAsFloat() });
        return out;
    }

    // The order of the members matters: they are destroyed from the last to the first. The editor
    // goes before the picker, host, dialog and library it points to, and the library goes before
    // the temporary folder that holds its files.
    DeviceJobHandover handover { sim.manager };
    testsupport::TempFolder temp;
    juce::File folder = temp.folder.getChildFile ("Library");
    TQ5BlockLibraryManager library;
    std::unique_ptr<BlockLibrarySaveDlg> dialog;
    Host host;
    Picker picker;
    std::unique_ptr<TQ5EffectEditorContent> editor;
};
} // namespace

TEST_F (LibrarySim, SaveReadsTheBlockFromTheUnitAndTheDropDownFollowsTheMatch)
{
    sim.unit.frontPanelRenamePreset ("Lead Tone");
    // The rename reaches the manager through its status poll. Saving before that would offer the
    // old preset name, because the dialog takes its suggestion from the status.
    ASSERT_TRUE (sim.tickUntil ([this] {
        DeviceStatus s;
        return sim.manager.getStatus (s) && s.getPresetName().trim() == "Lead Tone";
    }));

    editor->beginLibrarySave (false);
    // The dialog does not open inside beginLibrarySave(): the block is first read from the unit by
    // a job, which needs ticks to run.
    ASSERT_TRUE (sim.tickUntil ([this] { return dialog->isVisible(); }));
    EXPECT_EQ (dialog->getEnteredName(), "Lead Tone");
    int dumps = 0;
    for (const auto& e : sim.unit.getRequestLog())
        dumps += e.isCommand ? 0 : 1;
    EXPECT_GT (dumps + (int) sim.unit.getRequestLog().size(), 0);

    dialog->getNameEditor()->setText ("Crunch", false);
    dialog->notifySaveClicked();
    ASSERT_EQ (library.getNumItems(), 1);
    auto* item = library.getItem (0);
    EXPECT_TRUE (juce::File (item->getPath()).existsAsFile());
    EXPECT_TRUE (juce::File (item->getPath()).isAChildOf (folder));
    juce::MemoryBlock chunk;
    ASSERT_TRUE (item->getDataChunk (chunk)) << "the block the unit sent";
    EXPECT_GT (chunk.getSize(), 8u);
    // The colour is set as the editor polls, so it has to be waited for. The new item is linked to
    // the block by the save itself; nothing selects it in the list.
    ASSERT_TRUE (sim.tickUntil ([this] { return libraryColour() == editor->getLibraryMatchColour(); }, 2000));
    EXPECT_EQ (editor->getLibraryDropDown()->getSelectedItemText().trim(), "Crunch");

    // A knob turn: the block no longer matches.
    auto* k = knob();
    ASSERT_NE (k, nullptr);
    // Moving the knob and telling the listeners are separate steps; it is the broadcast that
    // reaches the editor. The settle() further down lets the resulting write finish before Save As
    // reads the block again.
    k->setPosition (0.8f);
    k->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (sim.tickUntil ([this] { return libraryColour() == editor->getLibraryChangeColour(); }, 2000));
    ASSERT_TRUE (settle());

    // Save As under the same name asks before it overwrites.
    editor->beginLibrarySave (true);
    // Save As on a linked block offers the name of its item, here "Crunch", so clicking Save
    // without typing is enough to meet the existing entry. The count stays at 1 because that entry
    // is written over and no second one is added.
    ASSERT_TRUE (sim.tickUntil ([this] { return dialog->isVisible(); }));
    sim.alerts.clear();
    dialog->notifySaveClicked(); // OK, the scripted answer
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (sim.alerts.shown()[0].message.contains ("overwrite"));
    EXPECT_EQ (library.getNumItems(), 1);
    EXPECT_FALSE (dialog->isVisible());

    // Rename to a name another Amp item has is refused.
    auto other = std::make_unique<BlockData> (*library.getItem (0));
    // The copy needs its own uuid, otherwise it would carry the identity of the item it was copied
    // from. It keeps the effect type, which makes "Other" a taken name for the Amp.
    other->renewUuid();
    other->setName ("Other");
    library.addItemUnchecked (std::move (other), true, true);
    editor->reloadLibraryDropDown();
    ASSERT_TRUE (editor->hasLibrarySelection());
    sim.alerts.clear();
    editor->renameLibraryItem();
    ASSERT_TRUE (dialog->isVisible());
    dialog->getNameEditor()->setText ("Other", false);
    dialog->notifySaveClicked();
    // A refusal leaves the dialog open for another name and the item unchanged, so the test has to
    // cancel it by hand.
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (library.findItemByName (10, "Crunch")->getName(), "Crunch");
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    dialog->notifyCancelled();
}

TEST_F (LibrarySim, SaveAllWritesUnderThePresetsFolderWithUniqueNames)
{
    sim.unit.frontPanelRenamePreset ("Lead");
    ASSERT_TRUE (sim.tickUntil ([this] {
        DeviceStatus s;
        return sim.manager.getStatus (s) && s.getPresetName().trim() == "Lead";
    }));
    // The second run has the same blocks and the same preset name, so every name it would form is
    // already taken by the first. Only then is the making of unique names put to the test.
    for (int run = 0; run < 2; ++run)
    {
        // The bubble is the sign that a run has ended. Without clearing it the second wait would
        // be met at once by the message of the first run.
        host.bubbles.clear();
        ASSERT_TRUE (sim.manager.queueLibraryQuery (0));
        ASSERT_TRUE (sim.tickUntil ([this] { return ! host.bubbles.isEmpty(); }, 20000));
        EXPECT_EQ (host.bubbles[0], "Save all Blocks completed.");
    }
    std::set<juce::String> paths, names;
    for (int i = 0; i < library.getNumItems(); ++i)
    {
        auto* item = library.getItem (i);
        paths.insert (item->getPath());
        // Names have to differ within one effect type only, so the type is part of the key: "10:X"
        // and "11:X" may stand side by side. If two items shared a path or a key, the set would be
        // smaller than the library and the counts below would differ.
        names.insert (juce::String (item->getEffectType()) + ":" + item->getName());
        EXPECT_TRUE (juce::File (item->getPath()).isAChildOf (folder.getChildFile ("Lead"))) << item->getPath();
    }
    EXPECT_GE (library.getNumItems(), 4) << "the amp, the controllers and the performance block, twice";
    EXPECT_EQ ((int) paths.size(), library.getNumItems());
    EXPECT_EQ ((int) names.size(), library.getNumItems());
}

TEST_F (LibrarySim, AScriptSendsOnlyItsValidEntriesAfterConfirmationAndUndoesAsOne)
{
    // Two continuous parameters of the Amp that have names.
    std::vector<const sim::SimParameterDefinition*> chosen;
    // The conditions make the numbers in the script predictable: a continuous range that is not
    // empty, no texts in place of values, a name the script can use, and a definition the editor
    // knows for this block.
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (10))
        if (d.kind == sim::SimParameterDefinition::kindContinuous && ! d.hasValueStrings() && d.maximum > d.minimum
            && ParameterNameTables::nameOfParameter (10, d.id).isNotEmpty() && chosen.size() < 2
            && sim.effects.findParameterDefinition (amp, (juce::uint16) d.id) != nullptr)
            chosen.push_back (&d);
    ASSERT_EQ (chosen.size(), 2u);
    // Turns a fraction of the range into the number a user would read. With a range of 0 to 10 and
    // a scale of 1, 0.25 gives 2.5 and 0.75 gives 7.5, while 2.0 gives 20, which lies past the
    // maximum and makes an entry that must be refused.
    const auto display = [] (const sim::SimParameterDefinition& d, float f) {
        return (d.minimum + (d.maximum - d.minimum) * f) * d.displayScale;
    };
    const auto name = [] (const sim::SimParameterDefinition& d) { return ParameterNameTables::nameOfParameter (10, d.id); };
    const float v0 = display (*chosen[0], 0.25f), v1 = display (*chosen[1], 0.75f);
    const float tooBig = display (*chosen[0], 2.0f);
    const float before0 = sim.unit.getParameter (amp, chosen[0]->id), before1 = sim.unit.getParameter (amp, chosen[1]->id);

    juce::String text;
    // Five entries, of which the first and the last are good. Between them stand one for another
    // effect, one out of range and one with an unknown name, which gives the "2 parameters" and "3
    // entries" of the message. The bad ones sit in the middle to show that they do not stop the
    // rest.
    text << "<PARAM_IMPORT_SCRIPT>"
         << "<PARAMETER effect=\"ID_DISTORT1\" param=\"" << name (*chosen[0]) << "\" value=\"" << v0 << "\"/>"
         << "<PARAMETER effect=\"ID_GLOBAL\" param=\"" << name (*chosen[0]) << "\" value=\"1\"/>"
         << "<PARAMETER effect=\"ID_DISTORT1\" param=\"" << name (*chosen[0]) << "\" value=\"" << tooBig << "\"/>"
         << "<PARAMETER effect=\"ID_DISTORT1\" param=\"NO_SUCH_PARAMETER\" value=\"1\"/>"
         << "<PARAMETER effect=\"ID_DISTORT1\" param=\"" << name (*chosen[1]) << "\" value=\"" << v1 << "\"/>"
         << "</PARAM_IMPORT_SCRIPT>";
    const auto file = temp.folder.getChildFile ("script.xml");
    ASSERT_TRUE (file.replaceWithText (text));

    // Cancel: nothing goes out.
    sim.alerts.queueAnswer (1);
    // The result says whether the file was a script, not whether it was applied: it is true even
    // though the question is cancelled, and false for the other root element at the end.
    EXPECT_TRUE (editor->runParamImportScript (file));
    ASSERT_TRUE (settle());
    EXPECT_TRUE (sets().empty());
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (sim.alerts.shown()[0].message.startsWith ("The script sets 2 parameters in 1 block")) << sim.alerts.shown()[0].message;
    EXPECT_TRUE (sim.alerts.shown()[0].message.contains ("3 entries are skipped"));

    // Apply: the two valid entries, in order, once the values they replace are known.
    EXPECT_TRUE (editor->runParamImportScript (file));
    // The old values must be known before anything is sent, or undo would have nothing to go back
    // to. The import therefore stays pending until they have been read, and settle() then waits
    // for the writes.
    ASSERT_TRUE (sim.tickUntil ([this] { return ! editor->isImportPending(); }, 20000));
    ASSERT_TRUE (settle());
    auto sent = sets();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].parameter, chosen[0]->id);
    EXPECT_EQ (sent[1].parameter, chosen[1]->id);
    // The script holds display numbers and the unit holds plain ones, so the scale is divided out:
    // with a scale of 10, a script value of 25 arrives as 2.5. The tolerance covers the rounding
    // on the way through text.
    EXPECT_NEAR (sim.unit.getParameter (amp, chosen[0]->id), v0 / chosen[0]->displayScale, 1e-3);
    EXPECT_NEAR (sim.unit.getParameter (amp, chosen[1]->id), v1 / chosen[1]->displayScale, 1e-3);

    // One undo takes both back.
    ASSERT_TRUE (editor->getUndoManager().undo());
    ASSERT_TRUE (settle());
    EXPECT_NEAR (sim.unit.getParameter (amp, chosen[0]->id), before0, 1e-3);
    EXPECT_NEAR (sim.unit.getParameter (amp, chosen[1]->id), before1, 1e-3);
    // With nothing left to undo after one step, both writes are shown to be a single transaction.
    EXPECT_FALSE (editor->getUndoManager().canUndo());

    // Not a script at all.
    const auto other = temp.folder.getChildFile ("other.xml");
    ASSERT_TRUE (other.replaceWithText ("<SOMETHING/>"));
    EXPECT_FALSE (editor->runParamImportScript (other));
}

TEST_F (LibrarySim, APerformanceSlotIsWrittenKindFirstAsZeroAndLast)
{
    auto* k = knob();
    ASSERT_NE (k, nullptr);
    // assignToPerformSlot() is not told which control to use; it takes the one that changed last,
    // so the knob has to announce a change first. The log is cleared afterwards because that
    // change is itself a write.
    k->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (settle());
    sim.unit.clearRequestLog();

    ASSERT_TRUE (editor->assignToPerformSlot (2, false, -1, -1));
    ASSERT_TRUE (settle());
    const auto sent = sets();
    ASSERT_GE (sent.size(), 5u);
    for (const auto& s : sent)
    {
        EXPECT_EQ (s.block, ID_PERFORMANCE);
        EXPECT_EQ (s.command, 9);
    }
    // The fields of a slot lie ten apart: for slot 2 the kind is parameter 2, the block 12 and the
    // parameter 22. The kind goes out as 0 first and as its real value last, so the slot has no
    // kind while its block and parameter are being changed.
    EXPECT_EQ (sent.front().parameter, 2);
    EXPECT_EQ (sent.front().value, 0.0f);
    EXPECT_EQ (sent[1].parameter, 12);
    EXPECT_EQ (sent[1].value, (float) amp);
    EXPECT_EQ (sent[2].parameter, 22);
    EXPECT_EQ (sent[2].value, (float) k->getParameterId());
    EXPECT_EQ (sent.back().parameter, 2);
    EXPECT_EQ (sent.back().value, 1.0f) << "a knob";
}

TEST_F (LibrarySim, SetInMultiplePresetsWaitsForTheFiveHundredTwelveNames)
{
    auto* k = knob();
    ASSERT_NE (k, nullptr);
    // The poll reads the knob's value first: that is what spreads.
    ASSERT_TRUE (sim.tickUntil ([&] {
        ParamValue v;
        int channel = 0;
        sim.manager.getBlockChannel (amp, channel);
        return sim.effects.getParameterInfo ((juce::uint16) amp, k->getParameterId(), channel, v);
    }, 5000));
    // Names kept from the connection would let the chooser open at once. Emptying them forces the
    // setter to wait until all have been read again, which takes many requests and hence the long
    // limit.
    sim.manager.clearCachedPresetNames();
    editor->setInMultiplePresets (k, -1);
    auto* setter = editor->getBatchSetter();
    ASSERT_NE (setter, nullptr);
    EXPECT_TRUE (setter->isWaitingForNames());
    ASSERT_TRUE (sim.tickUntil ([this] { return picker.opens > 0; }, 30000));
    EXPECT_EQ (picker.shown, 512);
    EXPECT_EQ (setter->getChange().commandId, 82);

    // With the names known the chooser opens at once.
    editor->setInMultiplePresets (k, 1);
    // No tick runs between the call and this check, so the second opening happened within the
    // call.
    EXPECT_EQ (picker.opens, 2);
}

TEST_F (LibrarySim, SetInMultiplePresetsAsksFirstWhenThePresetIsEdited)
{
    sim.unit.frontPanelRenamePreset ("Edited");
    // The rename is what makes the preset count as edited. Both conditions are needed, because the
    // question depends on the editor having a valid status of its own as well as on the manager
    // having seen the edit.
    ASSERT_TRUE (sim.tickUntil ([this] {
        DeviceStatus s;
        return sim.manager.getStatus (s) && s.isEdited() && editor->isStatusValid();
    }));
    ASSERT_TRUE (settle());
    // The knob's value is read first (it is what would spread).
    ASSERT_TRUE (sim.tickUntil ([&] {
        ParamValue v;
        int channel = 0;
        sim.manager.getBlockChannel (amp, channel);
        return sim.effects.getParameterInfo ((juce::uint16) amp, knob()->getParameterId(), channel, v);
    }, 5000));
    sim.alerts.clear();
    sim.alerts.queueAnswer (1);
    editor->setInMultiplePresets (knob(), -1);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (sim.alerts.shown()[0].message.contains ("your unsaved changes will be discarded"));
    // Cancelling ends the command before a setter is made, so no names are fetched and no chooser
    // opens.
    EXPECT_EQ (editor->getBatchSetter(), nullptr);
    EXPECT_EQ (picker.opens, 0);
}

TEST_F (LibrarySim, AConfirmedImportStillWaitingIsDroppedWhenTheUnitGoesOrAnotherPresetLoadsAndNothingOfItIsSent)
{
    // A parameter of a block on the unit whose value the editor has not read.
    const sim::SimParameterDefinition* chosen = nullptr;
    int block = -1, type = -1;
    // Looks for a value that is not in the editor's cache, since an import whose old values are
    // all known would be sent at once and could not be caught waiting. Blocks without an id name
    // are skipped because the script names its block by that text. The first find ends both loops.
    for (int b = ParamImportScript::firstBlock; b <= ParamImportScript::lastBlock && chosen == nullptr; ++b)
    {
        if (! isBlockInstanceAvailable (b) || lookupTextOfId (blockIdNames, b).isEmpty())
            continue;
        const int t = effectTypeOfBlock (b);
        for (const auto& d : sim::SimParameterDefinitions::get().ofType (t))
        {
            ParamValue cached;
            if (d.kind == sim::SimParameterDefinition::kindContinuous && ! d.hasValueStrings() && d.maximum > d.minimum
                && ParameterNameTables::nameOfParameter ((juce::uint32) t, d.id).isNotEmpty()
                && sim.effects.findParameterDefinition ((juce::uint16) b, (juce::uint16) d.id) != nullptr
                && ! sim.effects.getParameterInfo ((juce::uint16) b, (juce::uint16) d.id, 0, cached))
            {
                chosen = &d;
                block = b;
                type = t;
                break;
            }
        }
    }
    ASSERT_NE (chosen, nullptr);
    juce::String text;
    // The middle of the range is sure to be valid: for 0 to 10 and a scale of 1 it is 5. The entry
    // can then be held back by nothing but its missing old value.
    text << "<PARAM_IMPORT_SCRIPT><PARAMETER effect=\"" << lookupTextOfId (blockIdNames, block) << "\" param=\""
         << ParameterNameTables::nameOfParameter ((juce::uint32) type, chosen->id)
         << "\" value=\"" << (chosen->minimum + chosen->maximum) / 2.0f * chosen->displayScale << "\"/></PARAM_IMPORT_SCRIPT>";
    const auto file = temp.folder.getChildFile ("second-amp.xml");
    ASSERT_TRUE (file.replaceWithText (text));

    for (const bool presetChange : { false, true })
    {
        SCOPED_TRACE (presetChange ? "another preset loads" : "the unit goes and comes back");
        // The unit refuses the reads of that block, so the import waits (a
        // refusal, not silence: the status poll is not held up behind it).
        sim.setReplyFilter ([block] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies) {
            TrevCommand q, r;
            if (request.getSysExDataSize() > 4 && request.getSysExData()[4] == OP_COMMAND && parseCommandMessage (request, q)
                && (int) q.block == block && (q.command == TREV_GET_PARAM_TEXT || q.command == TREV_GET_PARAM_VALUE)
                && ! replies.empty() && parseCommandMessage (replies.front(), r))
            {
                r.status = 15;
                juce::uint8 frame[1200];
                const int n = writeCommandMessage (frame, r, 17);
                replies = { juce::MidiMessage (frame, n) };
            }
        });
        sim.alerts.queueAnswer (0);
        ASSERT_TRUE (editor->runParamImportScript (file));
        ASSERT_TRUE (editor->isImportPending()) << (sim.alerts.shown().empty() ? juce::String() : sim.alerts.shown().back().message);
        // The condition is never true, so this simply runs the clock for 300 ms, long enough for
        // refused reads to come back while the import is still held.
        sim.tickUntil ([] { return false; }, 300);

        if (presetChange)
        {
            // Another preset is chosen on the unit: the import was for the one loaded before.
            DeviceStatus before;
            ASSERT_TRUE (sim.manager.getStatus (before));
            const auto next = before.getPresetNumber() + 1;
            sim.unit.frontPanelChangePreset (next);
            DeviceStatus now;
            ASSERT_TRUE (sim.tickUntil ([&] { return sim.manager.getStatus (now) && now.getPresetNumber() == next; }, 5000))
                << now.getPresetNumber();
            sim.tickUntil ([] { return false; }, 200);
            EXPECT_FALSE (editor->isImportPending());
        }
        else
        {
            // The link drops and comes back (another unit may be on it now).
            editor->setConnected (false);
            editor->setConnected (true);
            EXPECT_FALSE (editor->isImportPending());
        }

        // The unit answers again: nothing of the old import goes out.
        sim.setReplyFilter (nullptr);
        sim.tickUntil ([] { return false; }, 1500);
        for (const auto& s : sets())
            EXPECT_NE (s.block, block);
        sim.unit.clearRequestLog();
    }
}

TEST_F (LibrarySim, CopyChannelEndingTakesTheLibraryMatchAway)
{
    editor->beginLibrarySave (false);
    ASSERT_TRUE (sim.tickUntil ([this] { return dialog->isVisible(); }));
    dialog->getNameEditor()->setText ("Clean", false);
    dialog->notifySaveClicked();
    ASSERT_EQ (library.getNumItems(), 1);
    ASSERT_TRUE (sim.tickUntil ([this] { return libraryColour() == editor->getLibraryMatchColour(); }, 2000));
    ASSERT_TRUE (settle());

    // Channel A copied over B: the block is no longer the item that was saved.
    ASSERT_TRUE (sim.manager.queueCopyChannel (amp, 0, 1));
    EXPECT_TRUE (sim.tickUntil ([this] { return libraryColour() == editor->getLibraryChangeColour(); }, 5000));
    EXPECT_EQ (sim.unit.countRequests (OP_COMMAND, TREV_COPY_CHANNEL), 1);
}
