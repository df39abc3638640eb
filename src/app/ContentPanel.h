#pragma once

/** What the main content asks of a panel or dialog it hosts beyond being a
    component: how it closes when the content closes all its dialogs or hides
    its tool panels (its own close or hide operation: the tuner leaves tuner
    mode, the modifier editor deletes its controls, the memory manager may
    ask the user), and whether it is busy, so that a lost connection does not
    close a modal dialog in the middle of its work.

    Each subsystem's panel implements it; a hosted component without it is
    simply hidden. Message thread only.
*/
class ContentPanel
{
public:
    virtual ~ContentPanel() = default;

    /** Closes or hides the panel its own way; false when it refuses to close
        (only the memory manager ever does). */
    virtual bool closeFromContent() = 0;

    /** True while the panel is in the middle of work that must not be cut off. */
    virtual bool isBusy() const { return false; }
};
