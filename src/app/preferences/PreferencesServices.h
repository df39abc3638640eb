#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class LanguageFile;
class MidiProcessing;
class SkinManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;

/** What the Preferences pages need of the command target: run one command
    as a direct invocation (no flags, no originating component, no key).
    The application's command target implements it. */
class PreferencesCommandTarget
{
public:
    virtual ~PreferencesCommandTarget() = default;
    /** False when the command is not one the target handles. */
    virtual bool invokeDirectly (int commandId) = 0;
};

/** The collaborators the Preferences dialog and its pages work with. None
    is owned and any may be null: a page then leaves out what needs it. The
    application fills them from its singletons (fromApplication); tests
    hand in their own. Message thread only.
*/
struct PreferencesServices
{
    SkinManager* skin = nullptr;
    TrevDeviceManager* deviceManager = nullptr;
    MidiProcessing* midi = nullptr;
    TrevGlobalConfiguration* settings = nullptr;
    LanguageFile* language = nullptr;
    PreferencesCommandTarget* commands = nullptr;

    /** Shows a menu at a button and hands the chosen item id (0 when the
        menu was dismissed) to the callback. The default shows JUCE's menu
        without blocking the message loop; the callback is not run when the
        button has gone meanwhile. Tests answer from a script. */
    using MenuRunner = std::function<void (const juce::PopupMenu&, juce::Component& target, std::function<void (int)>)>;
    MenuRunner showMenu;

    /** The application's skin, device manager, transport, settings and
        language file (the command target is the shell's to set). */
    static PreferencesServices fromApplication();

    /** Runs showMenu, or the default runner when none is set. */
    void runMenu (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> chosen) const;
};
