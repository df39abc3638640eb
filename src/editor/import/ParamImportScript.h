#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class ParameterDefinition;

/** One parameter set an import script asks for, checked against the unit's
    definitions: the block and parameter ids and the value in display units. */
struct ParamImportSet
{
    juce::uint16 blockId = 0;
    juce::uint16 parameterId = 0;
    float displayValue = 0.0f;
    juce::String blockName;       // the script's block-id name, e.g. "ID_AMP1"
    juce::String parameterName;   // the script's parameter name
};

/** What reading a script gave: whether the file is a script at all, the sets
    that may go to the unit in document order, and one line per entry that
    was refused ("entry 3: ..."), so that the user sees what is skipped. */
struct ParamImportPlan
{
    bool isScript = false;
    std::vector<ParamImportSet> sets;
    juce::StringArray refused;

    /** The number of different blocks the sets reach. */
    int countBlocks() const;
    /** The confirmation text: how many sets go to which blocks (by the
        display names given by `displayNameOf`), then the refused entries. */
    juce::String describe (const std::function<juce::String (juce::uint16)>& displayNameOf) const;
};

/**
    Reads a parameter import script: an XML document whose root element is
    PARAM_IMPORT_SCRIPT and whose PARAMETER children each name a block (by
    its block-id name, "ID_DISTORT1"), a parameter of that block's effect type
    (by its symbolic name) and a value in display units.

    Everything in a script is outside input, so reading is strict: the value
    must be a whole decimal number (no trailing text, finite), the block must
    lie in 37..209 and exist on the unit, the parameter must be one the unit
    has defined, and the value must lie in the parameter's range (list
    parameters: a whole index of the list). An entry that fails any check is
    refused with its reason; nothing of it reaches the unit. A document with
    more than maxEntries PARAMETER elements or of more than maxBytes is not
    read at all, nor is one that GuardedXml refuses (declarations, processing
    instructions, bytes that are not UTF-8).

    Pure function over the given definitions: any thread.
*/
class ParamImportScript
{
public:
    static constexpr int maxEntries = 4096;
    static constexpr juce::int64 maxBytes = 1 << 20;
    static constexpr int firstBlock = 37, lastBlock = 209;

    /** What the reader asks of the unit's definitions. */
    class Definitions
    {
    public:
        virtual ~Definitions() = default;
        /** The block's instance exists on the connected model. */
        virtual bool hasInstance (int blockId) const = 0;
        /** The parameter id of a name in the effect type's scope; -1 when none. */
        virtual int parameterIdOfName (int effectType, const juce::String& name) const = 0;
        /** The unit's definition of the parameter; nullptr when it has none. */
        virtual std::shared_ptr<ParameterDefinition> find (juce::uint16 blockId, juce::uint16 parameterId) const = 0;
    };

    static ParamImportPlan read (const juce::String& documentText, const Definitions& definitions);
    /** As read, over a file's bytes; bytes that are not strict UTF-8 are no script. */
    static ParamImportPlan readBytes (const void* data, size_t size, const Definitions& definitions);
    /** As read; a file that cannot be read, or is too large, is no script. */
    static ParamImportPlan readFile (const juce::File& file, const Definitions& definitions);

    /** A whole decimal number ("-3", "2.5", "1e2"); false for anything else. */
    static bool parseValue (const juce::String& text, double& out);
    /** Whether the display value fits the definition; why not in `reason`. */
    static bool fitsDefinition (const ParameterDefinition& definition, double displayValue, juce::String& reason);

private:
    static ParamImportPlan readRoot (const juce::XmlElement* root, const Definitions& definitions);
};
