#pragma once

/** What the layout editor asks of the per-preset switch editor before it
    shows it (command 2513): the page to show (1: the definitions) and the
    per-preset switch (0..23) to select there, as a click of its button
    would. The main content names the editor that implements it. Message
    thread only. */
class KpPerPresetEditing
{
public:
    virtual ~KpPerPresetEditing() = default;
    virtual void selectPage (int page) = 0;
    virtual void clickFootswitch (int presetSwitch) = 0;
};
