/*
 * Follows one dropped WAV from a skin-built label to the simulated unit's cabinet memory, with the
 * real control manager, converter and sender in between. The skin supplies the label's template,
 * the manager creates the label from it, and the drop starts an import that finishes only while
 * the simulation is ticked. The stored words are then compared with a separate conversion of the
 * same file.
 */
#include "controls/TQ5ControlManager.h"

#include "StateSim.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/CabNameLabel.h"
#include "files/ir/IrConverter.h"
#include "files/ir/IrTestFiles.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/QvEditorControl.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/SkinManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST (CabImportSim, AWavDroppedOnAFactoryMadeLabelReachesTheUnitsUserSlot)
{
    SkinManager skin;
    const juce::String document (R"(<SKIN skinEngineVersion="2.0" skin="test.zip"><GenericControls>
        <Widget name="labelCabName" bounds="0,0,180,24"/></GenericControls></SKIN>)");
    const juce::MemoryBlock bytes (document.toRawUTF8(), document.getNumBytesAsUTF8());
    ASSERT_TRUE (skin.loadFromXmlData (bytes, 2.0).wasOk());

    statetest::StateSim s;
    s.pumpMessages = true;   // the cabinet goes out through the multi-message sender
    ASSERT_TRUE (s.connect());
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager manager ({ &skin, &s.effects, nullptr, &settings, &s.manager, nullptr });
    manager.loadGenericControls (&skin);

    QvEditorControl e;
    e.type = editorControlTypeOfName ("labelCabName");
    e.name = "Cab 1";
    // Ownership passes through the cast into made, and label below is only a second pointer to
    // that object. Since made is declared after the manager, skin and simulation, it is destroyed
    // before them.
    std::unique_ptr<juce::Component> made (
        dynamic_cast<juce::Component*> (manager.createControl ((juce::uint16) firstBlockOfType (11), &e, nullptr, false).release()));
    auto* label = dynamic_cast<CabNameLabel*> (made.get());
    ASSERT_NE (label, nullptr);
    label->setCabBank (2);
    label->setCabNumber (3);

    testsupport::TempFolder temp { "tq5-cabimport" };
    const auto file = temp.folder.getChildFile ("Greenback.wav");
    const auto wav = irtest::wavBytes (44100, 1, 5000, irtest::decayingIr);
    file.replaceWithData (wav.getData(), wav.getSize());
    label->filesDropped ({ file.getFullPathName() }, 0, 0);
    // The drop only starts the transfer. Reading the operation's result or the unit's memory
    // before the ticks have run it to idle would be too early.
    ASSERT_TRUE (s.tickUntilIdle (3000));
    EXPECT_EQ (s.manager.opImportUserCab.getResult(), OperationResult::completed);

    IrConverter converter;
    converter.setFiles (file.getFullPathName());
    converter.loadAllItems();
    juce::MemoryBlock expected;
    ASSERT_TRUE (converter.convertItem (converter.getItems()[0], settings.irProcessingMode, 2, expected));

    // The image is looked up by one flat index, 2048 + 3, for the slot that the label and the name
    // lookup address as bank 2, number 3.
    const auto stored = s.unit.getCabinetImage (2048 + 3);
    std::vector<juce::uint32> words (expected.getSize() / 4);
    // The unit returns 32-bit words and the converter bytes, so each group of four is joined with
    // its lowest byte first: bytes 01 02 00 00 become 0x201. Reading them explicitly keeps the
    // comparison independent of the host's byte order.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = juce::ByteOrder::littleEndianInt (static_cast<const juce::uint8*> (expected.getData()) + 4 * i);
    EXPECT_EQ (stored, words);
    // The name comes from the file name without its extension.
    EXPECT_EQ (s.unit.getCabinetName (2, 3), "Greenback");
}
