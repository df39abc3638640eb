/*
 * Turns an XML script into a plan of parameter sets without sending anything to the unit. Text,
 * bytes and files all pass through the guarded parser into readRoot, which resolves names through
 * the Definitions interface and checks each value with parseValue and fitsDefinition. An entry
 * ends up either in the plan's sets or, with a reason, in its refused list, so one bad entry does
 * not stop the others. The caller must look at isScript first, since an input that is not a script
 * yields an empty plan with no reasons. The plan can then describe itself for the user to confirm.
 */
#include "editor/import/ParamImportScript.h"

#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <cmath>
#include <set>

namespace
{
constexpr int kindTenths = 5;
// Used in two ways: as the absolute distance allowed from a whole number for list entries, and as
// a fraction of the range for continuous values.
constexpr double tolerance = 1.0e-4;

juce::String entryText (int index) { return "entry " + juce::String (index); }
} // namespace

int ParamImportPlan::countBlocks() const
{
    std::set<juce::uint16> blocks;
    for (const auto& s : sets)
        blocks.insert (s.blockId);
    return (int) blocks.size();
}

juce::String ParamImportPlan::describe (const std::function<juce::String (juce::uint16)>& displayNameOf) const
{
    // Blocks in the order the script first reaches them, each with its count.
    std::vector<std::pair<juce::uint16, int>> perBlock;
    // A linear search keeps first-seen order, which a map sorted by id would lose. Sets for blocks
    // 106, 100, 106 give 106 with 2, then 100 with 1.
    for (const auto& s : sets)
    {
        auto it = std::find_if (perBlock.begin(), perBlock.end(), [&s] (const auto& p) { return p.first == s.blockId; });
        if (it == perBlock.end())
            perBlock.push_back ({ s.blockId, 1 });
        else
            ++it->second;
    }

    juce::String text;
    const int n = (int) sets.size();
    text << "The script sets " << n << (n == 1 ? " parameter" : " parameters") << " in " << (int) perBlock.size()
         << (perBlock.size() == 1 ? " block" : " blocks");
    if (! perBlock.empty())
    {
        juce::StringArray parts;
        for (const auto& [block, count] : perBlock)
        {
            // Without a name function, or when it returns an empty name, the block is shown by its
            // number, as in "block 106 (2)".
            auto name = displayNameOf != nullptr ? displayNameOf (block) : juce::String();
            if (name.isEmpty())
                name = "block " + juce::String (block);
            parts.add (name + " (" + juce::String (count) + ")");
        }
        text << ": " << parts.joinIntoString (", ");
    }
    text << ".";
    if (! refused.isEmpty())
    {
        text << "\n\n" << refused.size() << (refused.size() == 1 ? " entry is" : " entries are") << " skipped:\n";
        // The list is capped to keep the message short: 12 refusals show ten lines and "... and 2
        // more."
        const int shown = juce::jmin (10, refused.size());
        for (int i = 0; i < shown; ++i)
            text << refused[i] << "\n";
        if (refused.size() > shown)
            text << "... and " << (refused.size() - shown) << " more.\n";
    }
    return text.trimEnd();
}

// Writes to out on success alone, so a caller's earlier value survives a refusal.
bool ParamImportScript::parseValue (const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || t.length() > 64)
        return false;
    // Only the characters of a decimal number; "nan", "inf", hex and text are refused.
    if (! t.containsOnly ("0123456789+-.eE"))
        return false;
    const auto utf8 = t.toStdString();
    char* end = nullptr;
    const double v = std::strtod (utf8.c_str(), &end);
    // The character test above still admits malformed numbers. For "1-2" the conversion stops at
    // the minus sign, so end is not at the terminator; for "+-" nothing is converted and end stays
    // at the start; "1e999" overflows to infinity.
    if (end == nullptr || *end != '\0' || end == utf8.c_str() || ! std::isfinite (v))
        return false;
    // A float carries it to the unit: beyond that range it is no value at all.
    if (std::abs (v) > 3.0e38)
        return false;
    out = v;
    return true;
}

// Checks a value in display units against one of three rules: list entry, fixed 0 to 10, or scaled
// range. The reason is filled in just when the result is false.
bool ParamImportScript::fitsDefinition (const ParameterDefinition& definition, double x, juce::String& reason)
{
    const auto v = definition.getValues();
    if (definition.hasNamedValues() || definition.valueStringCount() > 0)
    {
        const int count = definition.valueStringCount();
        // List entries count from 0, so four strings allow 0 to 3: 2 passes, 2.5 and 4 are
        // refused. When names are known to exist but no strings are held, the larger limit serves
        // as the last index.
        const double top = count > 0 ? (double) (count - 1) : (double) juce::jmax (v.minimum, v.maximum);
        if (std::abs (x - std::round (x)) > tolerance || x < 0.0 || x > top)
        {
            reason = "value " + juce::String (x) + " is not an entry of its list (0 to " + juce::String ((int) top) + ")";
            return false;
        }
        return true;
    }
    if (definition.getKind() == kindTenths)
    {
        if (x < 0.0 || x > 10.0)
        {
            reason = "value " + juce::String (x) + " is outside 0 to 10";
            return false;
        }
        return true;
    }
    // The limits are in internal units and the script's value in display units, so the value is
    // divided by the scale; a scale of 0 counts as 1 to avoid dividing by zero. With limits 0 to 1
    // and scale 100, 50 becomes 0.5 and passes, while 120 becomes 1.2 and is refused as outside 0
    // to 100.
    const double scale = v.displayScale != 0.0f ? (double) v.displayScale : 1.0;
    const double lo = juce::jmin (v.minimum, v.maximum), hi = juce::jmax (v.minimum, v.maximum);
    if (hi <= lo)
        return true;   // the unit gave no range to hold the value against
    const double internal = x / scale;
    // Gives room for rounding at the ends: a range of 0 to 1 accepts up to 1.0001 internally.
    const double slack = (hi - lo) * tolerance;
    if (internal < lo - slack || internal > hi + slack)
    {
        // A negative scale swaps the ends, so they are ordered again for the message.
        const double a = lo * scale, b = hi * scale;
        reason = "value " + juce::String (x) + " is outside " + juce::String (juce::jmin (a, b)) + " to "
                 + juce::String (juce::jmax (a, b));
        return false;
    }
    return true;
}

ParamImportPlan ParamImportScript::read (const juce::String& documentText, const Definitions& definitions)
{
    // The parsed tree is a temporary that lives until readRoot returns, so readRoot must not leave
    // pointers to its elements in the plan.
    return readRoot (GuardedXml::parse (documentText, (size_t) maxBytes).get(), definitions);
}

ParamImportPlan ParamImportScript::readRoot (const juce::XmlElement* root, const Definitions& definitions)
{
    ParamImportPlan plan;
    if (root == nullptr || root->getTagName() != "PARAM_IMPORT_SCRIPT")
        return plan;
    // Counts children of any tag. A script over the limit is rejected whole, with isScript still
    // unset, instead of being applied in part.
    if (root->getNumChildElements() > maxEntries)
        return plan;
    plan.isScript = true;

    int index = 0;
    for (auto* e : root->getChildWithTagNameIterator ("PARAMETER"))
    {
        // Counted before any check, so the number in a refusal is the entry's position among the
        // PARAMETER elements, starting at 1.
        ++index;
        const auto effect = e->getStringAttribute ("effect").trim();
        const auto param = e->getStringAttribute ("param").trim();
        const auto refuse = [&] (const juce::String& why) { plan.refused.add (entryText (index) + " (" + effect + " " + param + "): " + why); };

        const int block = effect.isEmpty() ? -1 : lookupIdOfText (blockIdNames, effect);
        if (block < 0)
        {
            refuse ("no block of that name");
            continue;
        }
        // The checks run from name to block to parameter to value, and the first failure is the
        // one reported. This one also has to precede the 16-bit casts and the lookups that take
        // the block id.
        if (block < firstBlock || block > lastBlock)
        {
            refuse ("this block's parameters are not set by scripts");
            continue;
        }
        if (! definitions.hasInstance (block))
        {
            refuse ("the unit has no such block");
            continue;
        }
        const int id = param.isEmpty() ? -1 : definitions.parameterIdOfName (effectTypeOfBlock (block), param);
        // An id above 0xFFFF would turn into a different parameter when cast below.
        if (id < 0 || id > 0xFFFF)
        {
            refuse ("no parameter of that name in this block");
            continue;
        }
        // A missing value attribute means 0, but one that is present and empty is refused, because
        // parseValue rejects empty text.
        double value = 0.0;
        if (e->hasAttribute ("value") && ! parseValue (e->getStringAttribute ("value"), value))
        {
            refuse ("value \"" + e->getStringAttribute ("value").substring (0, 32) + "\" is not a number");
            continue;
        }
        const auto definition = definitions.find ((juce::uint16) block, (juce::uint16) id);
        if (definition == nullptr)
        {
            refuse ("the unit has not defined this parameter");
            continue;
        }
        juce::String why;
        if (! fitsDefinition (*definition, value, why))
        {
            refuse (why);
            continue;
        }
        // Duplicates are not merged: two entries for the same parameter are both kept, in script
        // order, and both count in the summary.
        plan.sets.push_back ({ (juce::uint16) block, (juce::uint16) id, (float) value, effect, param });
    }
    return plan;
}

ParamImportPlan ParamImportScript::readFile (const juce::File& file, const Definitions& definitions)
{
    juce::MemoryBlock bytes;
    // A file that cannot be read gives the same default plan as a document with the wrong root.
    if (! platform::readRegularFile (file, (size_t) maxBytes, bytes))
        return {};
    return readBytes (bytes.getData(), bytes.getSize(), definitions);
}

ParamImportPlan ParamImportScript::readBytes (const void* data, size_t size, const Definitions& definitions)
{
    return readRoot (GuardedXml::parse (data, size, (size_t) maxBytes).get(), definitions);
}
