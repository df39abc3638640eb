#pragma once

#include <juce_core/juce_core.h>

class SkinManager;
class EffectManager;
class EffectLayoutManager;
class TrevGlobalConfiguration;
class TrevDeviceManager;
class ImageDepot;

/** The one factory of parameter controls and the maker of the choice lists
    drop-downs show.

    The services it reaches are handed over once at construction; any may be
    absent (tests, or a start-up that failed part-way) and every use checks.

    Threads: message thread only.
*/
class TrevControlManager
{
public:
    struct Services
    {
        SkinManager* skinManager = nullptr;
        EffectManager* effectManager = nullptr;
        EffectLayoutManager* layoutManager = nullptr;
        TrevGlobalConfiguration* configuration = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        ImageDepot* imageDepot = nullptr;
    };

    explicit TrevControlManager (const Services& services);
    virtual ~TrevControlManager();

    /** Appends the choices of a parameter of a block: a numbering text per
        item ("01  "), the item texts and the values they send. extras is
        never touched. True when a list was built (possibly empty); false when
        the caller must fill its drop-down some other way, with the lists
        untouched. */
    virtual bool buildChoiceList (juce::uint16 blockId, juce::uint16 parameterId, juce::StringArray& shortTexts,
                                  juce::StringArray& names, juce::Array<int>& values, juce::Array<int>& extras) = 0;

    const Services& getServices() const noexcept { return services; }

protected:
    Services services;

private:
    JUCE_DECLARE_NON_COPYABLE (TrevControlManager)
};
