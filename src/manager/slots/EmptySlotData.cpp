/*
 * Builds the bytes that stand for an empty slot on each tab. Cabinet and NAM data are built anew
 * on each call, while preset data is kept as long as its header matches the connected model.
 */
#include "manager/slots/EmptySlotData.h"

#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamModel.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <memory>

juce::MemoryBlock makeEmptyCabBlock (int bytes)
{
    juce::MemoryBlock block ((size_t) juce::jmax (0, bytes));
    block.fillWith (0xFF);
    // The name goes in after the fill, which would otherwise overwrite it.
    writeBlockName (block, "<EMPTY>");
    return block;
}

void buildEmptyCabData (ManageTabStates& tabs)
{
    tabs[userCabsTab].emptySlotData = makeEmptyCabBlock (userCabEmptyBytes);
    tabs[plenixCabsTab].emptySlotData = makeEmptyCabBlock (plenixCabEmptyBytes);
}

void buildEmptyNamData (ManageTabState& namTab, juce::uint8 modelByte)
{
    // A model record is 56 kB: on the heap.
    auto model = std::make_unique<NamModelData>();
    NamModel::copyAsciiName ("<EMPTY>", model->head.text (NamModelRecord::name));
    // The stream is appended, so an earlier one has to go first.
    namTab.emptySlotData.reset();
    NamModel::appendSysExStream (*model, 0, 0, modelByte, namTab.emptySlotData);
}

bool isPresetDataOfModel (const juce::MemoryBlock& data, juce::uint8 modelByte)
{
    // Shorter blocks, an empty one included, are refused before the header bytes are read.
    if (data.getSize() < 6)
        return false;
    const auto* b = static_cast<const juce::uint8*> (data.getData());
    return b[0] == 0xF0 && b[1] == 0x00 && b[2] == 0x01 && b[3] == 0x74 && b[4] == modelByte;
}

bool refreshEmptyPresetData (ManageTabState& presetTab, juce::uint8 modelByte)
{
    if (isPresetDataOfModel (presetTab.emptySlotData, modelByte))
        return false;
    presetTab.emptySlotData.reset();
    // A translator of its own, keeping no log: nothing is translated between models here.
    PresetTranslatorTrev translator { juce::File() };
    juce::MemoryBlock messages;
    // Each step needs the one before it. If one fails the stored data stays empty, the result is
    // still true, and the next call tries again.
    if (translator.makeEmptyImage (modelByte) && translator.translate (modelByte)
        && translator.buildSysExMessages (messages))
        presetTab.emptySlotData = messages;
    return true;
}
