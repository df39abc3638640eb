#pragma once

#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"

#include <memory>
#include <unistd.h>
#include <vector>

namespace testsupport
{
/** Simulated units, each served on a pseudo-terminal of its own (reached
    through a link whose name holds "TQ5") and listed as
    an extra serial port for as long as this object lives, so that a
    transport with serial ports enabled finds them in its port lists.
    Header-only: the test binary links the simulated unit. */
class SimUnitsOnPtys
{
public:
    struct Served
    {
        sim::SimulatedUnit unit;
        sim::PtyServer server { unit };
        juce::String path;
    };

    /** Starts count units; each is named by the matching entry of names
        (an empty name leaves the unit's default). */
    explicit SimUnitsOnPtys (int count, const juce::StringArray& names = {})
    {
        for (int i = 0; i < count; ++i)
        {
            auto served = std::make_unique<Served>();
            if (names[i].isNotEmpty())
                served->unit.setDeviceName (names[i]);
            // Listed under a name with "TQ5" in it, as the unit's own ports are.
            static int counter = 0;
            const auto link = juce::File (TQ5_TEST_OUTPUT_DIR).getChildFile (namePrefix() + juce::String (++counter));
            link.getParentDirectory().createDirectory();
            if (! served->server.start (link.getFullPathName()))
            {
                error = served->server.getLastError();
                return;
            }
            served->path = served->server.getLinkPath();
            platform::SerialPortList::addExtraPort (served->path, "TQ5 simulator " + juce::String (i + 1));
            units.push_back (std::move (served));
        }
    }

    ~SimUnitsOnPtys()
    {
        for (auto& served : units)
        {
            served->server.stop();
            platform::SerialPortList::removeExtraPort (served->path);
        }
    }

    /** What the names of this process's units begin with: as a port filter
        it lets them through and no other port the machine may list. */
    static juce::String namePrefix() { return "tty.TQ5-" + juce::String (getpid()) + "-"; }

    bool ok() const { return error.isEmpty() && ! units.empty(); }
    juce::String getError() const { return error; }

    sim::SimulatedUnit& unit (size_t i) { return units.at (i)->unit; }
    sim::PtyServer& server (size_t i) { return units.at (i)->server; }
    const juce::String& path (size_t i) const { return units.at (i)->path; }
    size_t size() const noexcept { return units.size(); }

private:
    std::vector<std::unique_ptr<Served>> units;
    juce::String error;
};
} // namespace testsupport
