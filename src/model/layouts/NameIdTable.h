#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  An append-only list of {name, id} rows, searched from the first row:
    the layout manager's effect-type, block and page-layout names. Names
    match exactly (letter case counts). Filled at start-up, then read on the
    message thread only.
*/
class NameIdTable
{
public:
    void add (const juce::String& name, juce::int32 id);

    /** The id of the first row whose name equals text exactly; -1 when none. */
    juce::int32 idOf (const juce::String& text) const;

    /** The name of the first row with that id; empty when none. */
    juce::String nameOf (juce::int32 id) const;

    int size() const noexcept { return (int) rows.size(); }

private:
    struct Row
    {
        juce::String name;
        juce::int32 id;
    };
    std::vector<Row> rows;
};
