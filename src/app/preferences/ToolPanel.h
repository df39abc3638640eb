#pragma once

/** A tool panel of the main content as the toggle commands see it (Quick
    Build, the foot-controller switch editor, the scene manager, the
    per-preset switch editor, the performance controls). The panel's own
    subsystem implements it: showPanel and hidePanel are the panel's own
    show and hide operations (filling its lists, checking the firmware,
    cancelling its queued requests). */
class ToolPanel
{
public:
    virtual ~ToolPanel() = default;
    virtual bool isPanelShowing() const = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
};
