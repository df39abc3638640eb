#pragma once

#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslator.h"

#include <vector>

/*  PresetTranslatorTrev: converts presets between the related models 16, 17,
    18, 20 and 21, so that a preset saved on a sibling model can be loaded into
    this unit (17) and the other way round.

    translatePreset checks the source image, decodes its parameter stream,
    rebuilds the grid for the target's grid size, moves every block's parameters
    from the source layout to the target layout (BlockParamTranslation.h), drops
    what the target cannot hold, writes a line for every dropped block to the
    log "preset_translator.log" in the log folder, and codes and seals the
    result. Images of models 20 and 21 are only copied, never translated into.

    Failures: a source shorter than its model's image or with a wrong check word
    gives false without an error code; a stream that does not decode, 3/4; an
    output that cannot be coded into the target image, 7/4; a target outside
    16-21 or a source outside the family, 4/4. Blocks that cannot be carried
    over are not failures: they are removed and logged.

    The held source image is never changed: checks and analysis work on copies,
    so the same image can be translated or analysed again and saved as it is.
    The output stream is bounded by the target's stream capacity: a block
    section that would not fit is dropped and logged.

    A translator belongs to one thread at a time. The log file is opened
    (created) on the first logged line; each line is written through the
    platform's atomic writer, which rewrites the file with the text so far (an
    earlier log of more than 1 MB is started afresh).
*/
class PresetTranslatorTrev : public PresetTranslator
{
public:
    /** The log is "preset_translator.log" in logFolder; a default juce::File
        keeps no log. */
    explicit PresetTranslatorTrev (const juce::File& logFolder);
    ~PresetTranslatorTrev() override;

    bool translate (int targetKind) override;
    bool makeEmptyImage (int kind) override;

    /** Models 16-18: the grid cells of the stream (low half block id, high half
        data word); models 20 and 21: four values of the stream's section 206.
        Nothing is appended when the image is short or its check fails. False
        only for other kinds. */
    bool analyseImage (juce::Array<juce::int32>& out) override;

    /** Translates the image of model `source` into the output for `target`
        (16, 17 or 18). */
    bool translatePreset (int source, int target);

    /** Channels and parameter count of the block's type on a model (0 when unknown). */
    static int channelCountOf (int model, int blockId);
    static int parameterCountOf (int model, int blockId);
    static bool isBlockAvailableOnModel (int model, int blockId);
    /** Models 16-18: block id 1024-1087. */
    static bool isShuntId (int model, int blockId);

    /** Words of a target's parameter space every preset spends outside its
        effect blocks (model 17: 4,226). */
    static int fixedPartOf (int model);
    /** Words an effect block placed in the grid costs on a model. */
    static int blockCostOn (int model, int blockId);

    /** Writes one line to the log, opening it on first use. */
    void writeLog (const juce::String& text);

    juce::File getLogFile() const { return logFolder.getChildFile ("preset_translator.log"); }
    juce::uint16 getTargetDataVersion() const noexcept { return targetVersion; }

private:
    struct GridBuild;
    void buildTargetGrid (int source, int target, const PresetStream& in, std::vector<PresetGridCell>& out);
    void logRemoval (int blockId, const char* reason);

    juce::File logFolder;
    bool logOpened = false;
    bool logUsable = false;
    juce::String logText;

    juce::uint16 sourceVersion = 0, sourceSeed = 0, sourceCheck = 0;
    juce::uint16 targetVersion = 0;
};
