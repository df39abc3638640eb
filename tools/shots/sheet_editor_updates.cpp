// The editor update's windows as the program builds them from the skin: the
// information dialog for a newer release and at the end of life, the
// progress panel downloading and at "Processing...", and the notice of a
// saved installer.

#include "ShotSheet.h"
#include "online/update/ui/TQ5AutoUpdate.h"

// Walks one update object through its states in order, filling in by hand what a release check
// would report, and saves a picture after each. Later steps build on the fields earlier ones left
// set, so their order matters.
static ShotSheet sheet ("editor_updates", [] (ShotContext& shots)
{
    const VersionTriple installed { 1, 7, 18 };
    TQ5AutoUpdate update (&shots.skin(), installed, nullptr, {});
    update.updateInfo.version = { 1, 8, 2 };
    update.updateInfo.compatible = true;
    update.updateInfo.releaseNotes = "TQ5-Edit 1.8.2\n\n- The scene manager keeps its column widths.\n"
                                     "- Bundles with more than 64 cabinets import in one go.\n"
                                     "- Needs TQ5 firmware 9.02 or later.\n";
    // prepareInfoPanel tells which case it laid out: 1 for a newer release, 2 for the end of life.
    // Here 1.8.2 is compared with the installed 1.7.18.
    if (update.prepareInfoPanel() != 1)
        shots.fail ("the information panel did not take the newer release");
    shots.save ("editor-updates-info", update.getInfoPanel(), "Software Update: a newer release, its notes, OK and Cancel");

    // Back to the installed version, so that no newer release is on offer and the end of life
    // decides the panel.
    update.updateInfo.version = installed;
    update.updateInfo.endOfLife = true;
    update.updateInfo.eolNotes = "TQ5-Edit 1.7.18 is the last release for this unit.\nIt stays available for download.";
    if (update.prepareInfoPanel() != 2)
        shots.fail ("the information panel did not take the end of life");
    shots.save ("editor-updates-info-eol", update.getInfoPanel(), "Software Update: the installed release at its end of life, OK alone");

    update.setProgressText ("Downloading update...");
    update.showProgress (0.42);
    shots.save ("editor-updates-progress", update, "TQ5-Edit Update: the installer downloading");
    // A full bar is what switches the panel to "Processing..."; no text is set for it here.
    update.showProgress (1.0);
    shots.save ("editor-updates-processing", update, "TQ5-Edit Update: no length from the server, Processing... and Cancel disabled");

    // A plain alert window apart from the update object. Its closing words come from savedTail, so
    // the picture follows the program's own text.
    juce::AlertWindow saved ("Software Update",
                             "The update was saved to:\n/home/player/Downloads/TQ5-Edit_1.8.2_amd64.deb"
                                 + juce::String (VYXAutoUpdate::savedTail),
                             juce::MessageBoxIconType::InfoIcon);
    saved.addButton ("Show in Folder", 1);
    saved.addButton ("OK", 2);
    shots.save ("editor-updates-saved", saved, "The notice of a saved installer, with Show in Folder");
});
