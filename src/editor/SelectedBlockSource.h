#pragma once

#include <juce_core/juce_core.h>

/** Whatever publishes the block the user selected (the routing grid): the
    effect editor follows it through this interface, so that the editor never
    includes the grid's component. The grid's publisher implements it (or the
    window wires an adapter to the grid's own listener list).

    Message thread only. */
class SelectedBlockSource
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The selection changed, or the unit's routing was rebuilt: show the
            block (0 none); requestValues asks for its values afresh. */
        virtual void selectedBlockChanged (juce::uint16 blockId, bool requestValues) = 0;
    };

    virtual ~SelectedBlockSource() = default;
    virtual void addSelectedBlockListener (Listener* listener) = 0;
    virtual void removeSelectedBlockListener (Listener* listener) = 0;
};
