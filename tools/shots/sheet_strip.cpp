// The control strip across the top of the main window: connected with a
// preset and its scenes, disconnected, paused (its controls switched off),
// with a high CPU load, with the CPU limit exceeded, and taking a dropped file.

#include "ShotSheet.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/link/framing/LinkUtilities.h"
#include "editor/strip/TQ5ControlUnitContent.h"
#include "widgets/TolmFxReadout.h"

#include <cstring>

namespace
{
/** The strip with a status record of its own, as poll would copy it from the unit. */
struct ShotStrip : public TQ5ControlUnitContent
{
    explicit ShotStrip (const Services& s) : TQ5ControlUnitContent (s) {}

    // Builds a status record byte by byte, hands it to copyStatus, and then calls the updates that
    // bring it to the screen. The updates come last because they draw from values set before them.
    void show (float cpuPercent, bool edited)
    {
        DeviceStatus s;
        // Copies the four bytes in the machine's own order; memcpy works at any offset, aligned or
        // not.
        const auto put = [&s] (int offset, juce::uint32 v) { std::memcpy (s.bytes.data() + offset, &v, 4); };
        // With the preset offset of 1 set in stripSheet, 41 appears as preset 042. The scene two
        // lines on counts from 0 as well, so 2 lights scene 3.
        put (0, 41);
        put (4, edited ? 1u : 0u);
        put (8, 2);
        juce::uint32 bits = 0;
        // Carries the bits of the float over unchanged; converting the value would turn 42.31 into
        // 42.
        std::memcpy (&bits, &cpuPercent, 4);
        put (12, bits);
        // Copies at most 31 characters, so the last byte of a 32-byte name field is never written
        // here.
        const auto name = [&s] (int offset, const char* text) { std::strncpy ((char*) s.bytes.data() + offset, text, 31); };
        name (16, "Plexi Crunch Lead");
        const char* scenes[] = { "Rhythm", "Crunch", "Lead Boost", "Clean", "Ambient", "Solo", "Verse", "Chorus" };
        // The preset's name fills 16 to 47, so the scene names start at 48 and go up in steps of
        // 32, the eighth at 272.
        for (int i = 0; i < 8; ++i)
            name (48 + 32 * i, scenes[i]);
        copyStatus (s, 5, -1);
        // These values are set on the members directly, not through the record; channel index 1 is
        // the B of the caption.
        ampChannel[0] = 1;
        ampText[0] = "Plexi 100W Bright";
        tempoBpm = 120;
        beatPeriodMs = 500;
        if (auto* tempo = getReadout ("editTempo"))
            tempo->setDisplayText ("120");
        refreshPresetAndScene();
        updateSceneButtons();
        updateCpu (cpuPercent);
        updateAmpInfoLabels();
    }

    // Has to be called before show(), whose updates then find the limit already exceeded.
    void overLimit (bool on) { overrideOver = on; }
    bool isCpuOverLimit() override { return overrideOver; }

    bool overrideOver = false;
};

void stripSheet (ShotContext& shots)
{
    TrevGlobalConfiguration settings { "", "", "" };
    settings.commSettings.presetNumberOffset = 1;
    ControlUnitContent::Services services;
    services.skinManager = &shots.skin();
    services.settings = &settings;

    // Each call returns a new connected strip, so no state passes from one picture to the next.
    // The disconnected shot does without it and shows a strip as constructed.
    const auto make = [&]
    {
        auto strip = std::make_unique<ShotStrip> (services);
        strip->setConnectionState (true);
        strip->setConnectedDeviceText (true, "TQ5 Sim: TQ5 FW: 12.00");
        strip->setControlsEnabled (true);
        return strip;
    };

    {
        auto strip = make();
        strip->show (42.31f, true);
        shots.save ("strip-connected", *strip,
                    "Connected: preset 042 (offset 1), edited, scene 3 lit, tempo 120, CPU 42.3 %, Amp 1 on channel B");
    }
    {
        ShotStrip strip (services);
        shots.save ("strip-disconnected", strip, "Disconnected: nothing shown, every control off");
    }
    {
        auto strip = make();
        strip->show (42.31f, false);
        strip->setControlsEnabled (false);
        shots.save ("strip-paused", *strip, "Communication paused: the values stay, the controls are off");
    }
    {
        auto strip = make();
        strip->show (88.0f, false);
        shots.save ("strip-cpu-warning", *strip, "CPU at 88 % (threshold 80 %): the meter gives way to the warning and its button");
    }
    {
        auto strip = make();
        strip->overLimit (true);
        strip->show (97.0f, false);
        shots.save ("strip-cpu-over-limit", *strip, "The unit reports the CPU limit exceeded: \"CPU 100%\", muted");
    }
    {
        auto strip = make();
        strip->show (42.31f, false);
        // The drag is reported by a direct call at a point inside the strip, and ended by the
        // matching exit call once the picture is saved.
        strip->fileDragEnter ({ "/tmp/preset.syx" }, 300, 40);
        shots.save ("strip-file-drop", *strip, "A file dragged over the strip: the preset and scene fields outlined");
        strip->fileDragExit ({ "/tmp/preset.syx" });
    }
}

ShotSheet sheet ("Control strip: connected, disconnected, paused, CPU warning and limit, file drop", stripSheet);
} // namespace
