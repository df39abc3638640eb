#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The base of a panel whose parameter sets can be undone: it holds the
    undo manager the panel passes to QvComponentComm::setParameter, and the
    application's Undo and Redo commands reach it while the panel shows and
    holds the keyboard focus. Message thread only. */
class UndoManagerClient
{
public:
    virtual ~UndoManagerClient() = default;

    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

private:
    juce::UndoManager undoManager;
};
