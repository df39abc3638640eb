/*
 * Keeps one effect type's parameters in a locked list and moves that list to and from a binary
 * record. Lookups, appends and copies take parametersLock briefly. Dirty checks and writing run on
 * a copy from getParameters, so the lock is free while parameters are called.
 */
#include "model/definitions/EffectDefinition.h"

EffectDefinition::EffectDefinition (int effectTypeIndex) : typeIndex (effectTypeIndex) {}

// Appends without looking for the id. Searches return the first match, so a second parameter with
// the same id would stay hidden behind the first.
EffectDefinition::ParameterPtr EffectDefinition::addParameter (juce::uint16 id)
{
    auto p = std::make_shared<ParameterDefinition> (id);
    const std::lock_guard<std::mutex> lock (parametersLock);
    parameters.push_back (p);
    return p;
}

EffectDefinition::ParameterPtr EffectDefinition::findOrAddParameter (juce::uint16 id)
{
    // One lock spans search and append; otherwise two threads could both miss the id and both add
    // it.
    const std::lock_guard<std::mutex> lock (parametersLock);
    for (const auto& p : parameters)
        if (p->getId() == id)
            return p;
    auto p = std::make_shared<ParameterDefinition> (id);
    parameters.push_back (p);
    return p;
}

EffectDefinition::ParameterPtr EffectDefinition::findParameter (juce::uint16 id) const
{
    const std::lock_guard<std::mutex> lock (parametersLock);
    for (const auto& p : parameters)
        if (p->getId() == id)
            return p;
    return nullptr;
}

std::vector<EffectDefinition::ParameterPtr> EffectDefinition::getParameters() const
{
    const std::lock_guard<std::mutex> lock (parametersLock);
    return parameters;
}

int EffectDefinition::parameterCount() const
{
    const std::lock_guard<std::mutex> lock (parametersLock);
    return (int) parameters.size();
}

void EffectDefinition::clear()
{
    const std::lock_guard<std::mutex> lock (parametersLock);
    parameters.clear();
}

bool EffectDefinition::isDirty() const
{
    for (const auto& p : getParameters())
        if (p->isDirty())
            return true;
    return false;
}

void EffectDefinition::clearDirty()
{
    for (const auto& p : getParameters())
        p->clearDirty();
}

bool EffectDefinition::writeTo (juce::OutputStream& out) const
{
    // The count and the records come from the same copy, so they agree even if another thread
    // appends meanwhile.
    const auto list = getParameters();
    if (! out.writeInt (typeIndex) || ! out.writeInt ((int) list.size()))
        return false;
    for (const auto& p : list)
        if (! p->writeTo (out))
            return false;
    return true;
}

bool EffectDefinition::readFrom (juce::InputStream& in, int formatVersion)
{
    char header[8];
    if (in.read (header, 8) != 8)
        return false;
    typeIndex = (int) juce::ByteOrder::littleEndianInt (header);
    const auto count = (juce::int32) juce::ByteOrder::littleEndianInt (header + 4);
    // Each parameter record takes at least 26 bytes; a count beyond what is
    // left cannot be satisfied, so refuse it before reading on.
    if (count < 0 || (juce::int64) count * 26 > in.getNumBytesRemaining())
        return false;
    for (juce::int32 i = 0; i < count; ++i)
    {
        // The id 0 is a placeholder until the record is read. A parameter joins the list only
        // after its record was read completely.
        auto p = std::make_shared<ParameterDefinition> ((juce::uint16) 0);
        if (! p->readFrom (in, formatVersion))
            return false;
        const std::lock_guard<std::mutex> lock (parametersLock);
        parameters.push_back (std::move (p));
    }
    return true;
}
