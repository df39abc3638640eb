#pragma once

#include "model/definitions/ParameterDefinition.h"

#include <memory>
#include <mutex>
#include <vector>

/** The unit's definitions for one effect type: its ParameterDefinitions in
    order of arrival, at most one per id (including the pseudo parameters the
    definitions job stores: preset, cabinet and NAM model names).

    The parameter list is guarded by parametersLock, since the definitions job
    adds to it while the message thread looks parameters up. Parameters are
    handed out as shared pointers: a clear never leaves a reader holding a
    deleted object.
*/
class EffectDefinition
{
public:
    using ParameterPtr = std::shared_ptr<ParameterDefinition>;

    explicit EffectDefinition (int effectTypeIndex);

    int getTypeIndex() const noexcept { return typeIndex; }

    /** Appends a new parameter (all values 0, dirty). Prefer findOrAddParameter. */
    ParameterPtr addParameter (juce::uint16 id);

    /** The parameter of the id, created (and appended) when absent, in one step. */
    ParameterPtr findOrAddParameter (juce::uint16 id);

    /** nullptr when the definition has no such parameter. */
    ParameterPtr findParameter (juce::uint16 id) const;

    /** A copy of the list, in order. */
    std::vector<ParameterPtr> getParameters() const;
    int parameterCount() const;

    void clear();
    bool isDirty() const;
    void clearDirty();

    /** One effect-type record of the cache file (format 4). */
    bool writeTo (juce::OutputStream& out) const;

    /** Reads one effect-type record of the given format into this (fresh,
        not yet shared) definition. False as soon as a parameter record is
        incomplete; the parameters read before it stay in this object. */
    bool readFrom (juce::InputStream& in, int formatVersion);

private:
    int typeIndex;
    mutable std::mutex parametersLock; // guards parameters
    std::vector<ParameterPtr> parameters;

    JUCE_DECLARE_NON_COPYABLE (EffectDefinition)
};
