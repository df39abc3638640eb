#pragma once

class BlockLibraryManager;
class BlockMenus;
class DeviceJobRunner;
class EffectLayoutManager;
class EffectManager;
class ImageDepot;
class LanguageFile;
class MidiProcessing;
class SkinManager;
class SnapshotList;
class TrevCommandTarget;
class TrevControlManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;

/** What every panel of the main window is made from, gathered once: by the
    application from its singletons (fromApplication), by the window tests,
    the gallery and the benchmarks from their own. It names what it holds and
    owns none of it; a member left null leaves out what needs it, as a panel
    made without that part does. */
struct PanelContext
{
    TrevDeviceManager* deviceManager = nullptr;
    MidiProcessing* midi = nullptr;
    EffectManager* effects = nullptr;
    EffectLayoutManager* layouts = nullptr;
    TrevControlManager* controls = nullptr;
    SkinManager* skin = nullptr;
    ImageDepot* imageDepot = nullptr;
    TrevGlobalConfiguration* settings = nullptr;
    BlockLibraryManager* blockLibrary = nullptr;
    LanguageFile* language = nullptr;
    /** The hand-over of jobs to the device threads. */
    DeviceJobRunner* jobRunner = nullptr;
    TrevCommandTarget* commandTarget = nullptr;
    SnapshotList* snapshots = nullptr;
    /** With the command target: the tiles' insert and library commands. */
    BlockMenus* blockMenus = nullptr;

    /** The running application's (all null without one). */
    static PanelContext fromApplication();
};
