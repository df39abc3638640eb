// The questions and notices of the shell's file handling, with the texts the
// program itself makes: the cabinet export's question before a file is
// replaced, and the notice of a settings file that could not be written.

#include "ShotSheet.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"

#include <cstdlib>

namespace
{
/** An alert window as the real alert service builds it. */
void saveBox (ShotContext& shots, const juce::String& name, const juce::String& caption,
              juce::MessageBoxIconType icon, const platform::ScriptedAlertService::Shown& shown)
{
    juce::AlertWindow box (platform::programName(), shown.message, icon);
    for (int i = 0; i < shown.buttons.size(); ++i)
        box.addButton (shown.buttons[i], i + 1);
    if (shown.buttons.isEmpty())
        box.addButton ("OK", 1);
    shots.save (name, box, caption);
}
} // namespace

static ShotSheet sheet ("notices", [] (ShotContext& shots)
{
    const auto folder = juce::File::createTempFile ("shots-notices");
    folder.createDirectory();

    {
        // "Export Cab" answered with "Room" beside an existing Room.syx.
        const auto room = folder.getChildFile ("Room.syx");
        room.replaceWithText ("cabinet");
        platform::ScriptedAlertService alerts (1);
        platform::saveTargetWithExtension (folder.getChildFile ("Room"), ".syx");
        const auto shown = alerts.shown();
        if (shown.size() == 1)
            saveBox (shots, "notice-cab-export-replace", "Export Cab: the name given without .syx names a file that exists",
                     juce::MessageBoxIconType::QuestionIcon, shown[0]);
        else
            shots.fail ("the cabinet export asked no question");
    }

    {
        // A settings folder that cannot be made: a file stands where it would be.
        const auto config = folder.getChildFile ("config");
        config.replaceWithText ("in the way");
        const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        ::setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        {
            TQ5GlobalConfiguration settings;
            settings.load();
            settings.save();
            if (settings.flush())
            {
                shots.fail ("the settings write did not fail");
            }
            else
            {
                platform::ScriptedAlertService::Shown notice;
                notice.message = settings.getWriteFailureText();
                saveBox (shots, "notice-settings-write-failed",
                         "The settings could not be written: told once when the quit is accepted",
                         juce::MessageBoxIconType::WarningIcon, notice);
            }
        }
        if (previous.isNotEmpty())
            ::setenv ("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
    }

    folder.deleteRecursively();
});
