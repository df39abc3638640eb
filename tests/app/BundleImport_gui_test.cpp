// The bundle import dialog as start-up installs it in the main window,
// against the simulated unit on a pty on a manual clock: a bundle the export
// dialog wrote is opened by the file-open command, its rows get their
// locations through the shared picker, Auto Pick or Use Current, Import runs
// the device manager's bundle import on the unit, and its end hides the
// dialog (with a warning when the unit refused an item). Alerts and the save
// chooser are answered by the test; everything else is the program's path.
#include "MainWindowSim.h"

#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/FileCommandHandlers.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/link/framing/SysExMessage.h"
#include "files/bundle/PresetBundleMap.h"
#include "files/dialogs/PresetCabBundleExport.h"
#include "files/dialogs/PresetCabBundleImport.h"
#include "grid/view/GridViewFixture.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/FileChooserService.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "support/CabBlock.h"
#include "support/TempFolder.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

using windowtest::WindowSim;

namespace
{
using testsupport::cabBlock;

struct BundleImportSim : WindowSim
{
    void SetUp() override
    {
        effectManager = &effects;
        WindowSim::SetUp();
        // The exported preset: A1 and A2 of its Cab block play the user cabinet U:0005.
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (0, (juce::uint16) ID_CAB1, 0);
        unit.frontPanelSetParameter (ID_CAB1, 0, 2.0f);
        unit.frontPanelSetParameter (ID_CAB1, 4, 4.0f);
        unit.frontPanelSetParameter (ID_CAB1, 1, 2.0f);
        unit.frontPanelSetParameter (ID_CAB1, 5, 4.0f);
        unit.frontPanelRenamePreset ("Carried");

        realContent = true;
        makeWindow();
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        TrevCommandTarget::Services ts;
        ts.midi = &midi;
        ts.deviceManager = manager.get();
        ts.settings = settings.get();
        ts.effectManager = &effects;
        ts.commandManager = &commands;
        ts.languageFile = &language;
        target = std::make_unique<TrevCommandTarget> (ts);
        files = std::make_unique<FileCommandHandlers> (*target);
        target->setHandlers (files.get());
        contentCommands = std::make_unique<MainContentCommandContext> (*window->getMainContent());
        target->setContent (contentCommands.get());

        auto& skin = gridview::embeddedSkin();
        PanelContext m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        m.language = &language;
        auto services = MainPanelServices::from (m);
        services.commandTarget = target.get();
        installMainPanels (*window, services);
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (manager->importUserCab (2, 4, cabBlock ("Studio 412")));
        ASSERT_TRUE (settle());
        ASSERT_TRUE (manager->queueRefreshCabinetNames (false));
        ASSERT_TRUE (manager->queueRefreshPresetNames());
        ASSERT_TRUE (settle());
    }

    void TearDown() override
    {
        target->setHandlers (nullptr);
        target->setContent (nullptr);
        // What listens to the device manager goes before it does.
        contentCommands.reset();
        files.reset();
        target.reset();
        WindowSim::TearDown();
    }

    template <typename T>
    T* slot (MainContentComponent::Slot s) const { return dynamic_cast<T*> (window->getMainContent()->getPanel (s)); }
    PresetCabBundleImport* importDialog() const { return slot<PresetCabBundleImport> (MainContentComponent::Slot::bundleImport); }
    PickerWindowComponent* picker() const { return slot<PickerWindowComponent> (MainContentComponent::Slot::picker); }

    /** The unit's preset and cabinet written to a bundle by the export dialog. */
    juce::File exportBundle()
    {
        auto* dialog = slot<PresetCabBundleExport> (MainContentComponent::Slot::bundleExport);
        EXPECT_NE (dialog, nullptr);
        EXPECT_TRUE (manager->queueExportPresetBundle());
        EXPECT_TRUE (tickUntil ([&] { return dialog->isVisible(); }));
        platform::ScriptedFileChooserService chooser;
        chooser.queueResult ({ out.folder.getChildFile ("carried") });
        EXPECT_TRUE (dialog->exportBundle());
        EXPECT_TRUE (settle());
        return out.folder.getChildFile ("carried.vyxBundle");
    }

    /** The unit as another one: other cabinets in the user bank (slot 7 the
        first empty one) and another preset on the grid; names read again. */
    void becomeAnotherUnit()
    {
        for (int i = 0; i < 7; ++i)
            unit.setCabinetName (2, i, "Other " + juce::String (i));
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (0, (juce::uint16) ID_DISTORT1, 0);
        ASSERT_TRUE (manager->queueRefreshCabinetNames (false));
        ASSERT_TRUE (settle());
    }

    /** Opens the file as the File menu's Open does. */
    void open (const juce::File& file)
    {
        ASSERT_TRUE (files->openFile (file, false));
        ASSERT_TRUE (importDialog()->isVisible());
    }

    void press (const char* name)
    {
        auto* b = importDialog()->getButton (name);
        ASSERT_NE (b, nullptr) << name;
        importDialog()->buttonClicked (b);
    }

    /** The picker's Save on the item with the id, as the user picks it: once
        the picker has shown for the dialog for longer than its guard against
        the click that opened it, with no event of the device manager left
        to deliver (a names read that ended shows the picker again, which
        starts the guard again); it ends when the picker's message has
        reached the dialog, which hides it. The list, filled on a posted
        update, is filled by the pick itself. */
    void pickInPicker (int id)
    {
        auto* p = picker();
        const auto* model = &importDialog()->getModel();
        ASSERT_TRUE (tickUntil ([&] {
            return p->isShowingFor (model) && ! manager->isEventPending() && clock.now() - p->getShownAt() > pickerGuardMs;
        }));
        p->setCurrentValue (id);
        auto* save = dynamic_cast<VYXPaintedButton*> (p->findWidget ("btnSave"));
        ASSERT_NE (save, nullptr);
        save->broadcastChange (VYXPaintedButton::clickCode, true, 0);
        ASSERT_TRUE (tickUntilEvery (0, [&] { return ! p->isShowingFor (model); })) << "the pick never reached the dialog";
    }

    static constexpr juce::uint32 pickerGuardMs = 200;
    TQ5EffectManager effects;
    TQ5EffectLayoutManager layouts;
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<FileCommandHandlers> files;
    std::unique_ptr<MainContentCommandContext> contentCommands;
    testsupport::TempFolder out { "tq5-bundle-import" };
};
} // namespace

TEST_F (BundleImportSim, ABundleFromOneUnitGoesToAnotherAtOtherSlotsAndItsPresetPlaysTheNewCabinet)
{
    const auto file = exportBundle();
    ASSERT_TRUE (file.existsAsFile());
    becomeAnotherUnit();

    open (file);
    auto& model = importDialog()->getModel();
    ASSERT_EQ (model.getNumRows(), 2) << "the preset and the one cabinet both slots share";
    EXPECT_TRUE (model.rows[0].isPreset);
    EXPECT_EQ (model.cellText (1, 2), "Studio 412");
    EXPECT_EQ (model.cellText (1, 5), "Other 4") << "what U:0005 holds on this unit";
    EXPECT_FALSE (importDialog()->getButton ("btnImport")->isEnabled());

    press ("btnAutoPick");
    EXPECT_EQ (model.cellText (1, 4), "U:0008");
    model.returnKeyPressed (0);
    auto* content = window->getMainContent();
    EXPECT_GT (content->getIndexOfChildComponent (picker()), content->getIndexOfChildComponent (importDialog()))
        << "the picker shows over the dialog";
    pickInPicker (20);
    EXPECT_EQ (model.cellText (0, 4), juce::String::formatted ("%04d", 20 + settings->commSettings.presetNumberOffset));
    EXPECT_TRUE (tickUntil ([&] { return importDialog()->getButton ("btnImport")->isEnabled(); }));
    EXPECT_EQ (importDialog()->getLabel ("labelItemsSelected")->getText(), "LOCATIONS SELECTED: 2");

    alerts.clear();
    press ("btnImport");
    ASSERT_TRUE (tickUntil ([&] { return ! importDialog()->isVisible(); }));
    ASSERT_TRUE (settle());
    EXPECT_TRUE (alerts.shown().empty()) << alerts.shown().front().message;

    EXPECT_EQ (unit.getCurrentPreset(), 20);
    EXPECT_EQ (unit.getPresetName (20), "Carried");
    EXPECT_EQ (unit.getCabinetName (2, 7), "Studio 412");
    EXPECT_EQ (unit.getParameterInChannel (ID_CAB1, 0, 0), 2.0f);
    EXPECT_EQ (unit.getParameterInChannel (ID_CAB1, 0, 4), 7.0f);
    EXPECT_EQ (unit.getParameterInChannel (ID_CAB1, 0, 5), 7.0f);
    // The end of the import read the names again: the picker shows the new ones.
    juce::String name;
    int kind = 0;
    ASSERT_TRUE (manager->getCabName (2, 7, name, kind));
    EXPECT_EQ (name, "Studio 412");
}

TEST_F (BundleImportSim, UseCurrentThenImportWritesEveryItemWhereSaveToSaysWithNoFurtherQuestion)
{
    const auto file = exportBundle();
    const int exportedAt = manager->getBundleMap().preset.location;
    becomeAnotherUnit();
    unit.setCabinetName (2, 4, "Someone Else");
    open (file);
    auto& model = importDialog()->getModel();
    const auto shownPreset = model.cellText (0, 4);
    EXPECT_EQ (model.cellText (1, 4), "U:0005");

    alerts.clear();
    alerts.queueAnswer (0);
    press ("btnUnlock");
    ASSERT_EQ (model.countSelectedLocations(), model.getNumRows()) << "every location the current one";
    press ("btnImport");
    ASSERT_TRUE (tickUntil ([&] { return ! importDialog()->isVisible(); }));
    ASSERT_TRUE (settle());
    ASSERT_EQ (alerts.shown().size(), 1u) << "only the Use Current question";
    EXPECT_EQ (alerts.shown()[0].message, "Are you sure you want to overwrite the selected locations?");
    EXPECT_EQ (shownPreset, juce::String::formatted ("%04d", exportedAt + settings->commSettings.presetNumberOffset));
    EXPECT_EQ (unit.getPresetName (exportedAt), "Carried");
    EXPECT_EQ (unit.getCabinetName (2, 4), "Studio 412");
    EXPECT_EQ (unit.getParameterInChannel (ID_CAB1, 0, 4), 4.0f);
}

TEST_F (BundleImportSim, ACabinetTheUnitRefusesIsNamedInAWarningAsTheDialogHides)
{
    const auto file = exportBundle();
    becomeAnotherUnit();
    open (file);
    alerts.queueAnswer (0);
    press ("btnUnlock");

    auto knobs = unit.getFaultKnobs();
    knobs.failRequests = 1;
    knobs.failCode = 3;
    unit.setFaultKnobs (knobs);
    unit.aimFaultsAt (OP_CAB_END);
    alerts.clear();
    ASSERT_EQ (importDialog()->getModel().countSelectedLocations(), importDialog()->getModel().getNumRows());
    press ("btnImport");
    ASSERT_TRUE (tickUntil ([&] { return ! importDialog()->isVisible(); }));
    const auto warnings = alertsTitled ("TQ5-Edit");
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_EQ (warnings[0].icon, platform::AlertService::Icon::warning);
    EXPECT_TRUE (warnings[0].message.contains ("\"Studio 412\"")) << warnings[0].message;
    EXPECT_TRUE (settle());
}

TEST_F (BundleImportSim, AFileThatIsNoBundleIsRefusedWithTheReadersTextAndNoDialog)
{
    const auto bad = out.folder.getChildFile ("broken.vyxBundle");
    ASSERT_TRUE (bad.replaceWithText ("not an archive"));
    alerts.clear();
    EXPECT_FALSE (files->openFile (bad, false));
    EXPECT_FALSE (importDialog()->isVisible());
    ASSERT_FALSE (alerts.shown().empty());
    EXPECT_FALSE (alerts.shown().back().message.contains ("not available in this build")) << alerts.shown().back().message;
}

TEST_F (BundleImportSim, ABundleWhoseRecordsTogetherPassTheBoundIsRefusedWithTheReadersTextAndNoDialog)
{
    // 100 cabinet records naming one 4 MB entry: a small file whose records
    // would hold 400 MB.
    juce::String doc ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Bundle-Map version=\"1\"><Preset File=\"p.syx\"/>");
    for (int i = 0; i < 100; ++i)
        doc << "<CabData CabID=\"62\" SlotIndex=\"" << (i % 4) << "\" Name=\"Big\" File=\"cabs/big.syx\"/>";
    doc << "</Bundle-Map>";
    juce::MemoryBlock entry ((size_t) PresetBundleMap::maxEntryBytes, true);
    const auto now = juce::Time::getCurrentTime();
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (doc.toRawUTF8(), doc.getNumBytesAsUTF8(), true), 9, ".bundle", now);
    builder.addEntry (new juce::MemoryInputStream (cabBlock ("Preset stand-in"), true), 9, "p.syx", now);
    builder.addEntry (new juce::MemoryInputStream (entry, false), 9, "cabs/big.syx", now);
    const auto file = out.folder.getChildFile ("many.vyxBundle");
    {
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        ASSERT_TRUE (builder.writeToStream (stream, nullptr));
    }
    EXPECT_LT (file.getSize(), 100000);

    alerts.clear();
    EXPECT_FALSE (files->openFile (file, false));
    EXPECT_FALSE (importDialog()->isVisible());
    ASSERT_FALSE (alerts.shown().empty());
    EXPECT_EQ (alerts.shown().back().message, "Bundle too large: its items hold more than 64 MB");
}
