// The editor with its alerts printed instead of shown, for the start-up
// tests. The first argument picks what it does:
//   run            start as usual and keep running until asked to quit
//   window         print the main window's title and content size, then quit
//   tooltips       print whether a tooltip window exists, turn tooltips on,
//                  print again, then quit
//   bank-import    open a bank file of two presets for the unit's model and
//                  print whether the window's picker offers them, then quit
//   manager        as run; once the unit of the settings is initialised,
//                  open Manage Presets, clear every slot (unsaved changes)
//                  and print "manager|open"
//   bundle         as run; once the unit of the settings is initialised,
//                  export a preset bundle and print "bundle|running" while
//                  its worker runs
//   ir-import      as run; once the unit of the settings is initialised,
//                  open Manage Cabs and import the WAV named by
//                  TQ5_PROBE_WAV, its read held until the import is asked
//                  to stop: "irimport|held" once held, "irimport|asked"
//                  when the ask lets it go on
//   scan           as ir-import, but Manage Presets scans the folder named by
//                  TQ5_PROBE_FOLDER ("scan|held", "scan|asked")
//   hold-shutdown  as run, but shutdown waits for the file named by
//                  TQ5_PROBE_RELEASE before it goes on
//   not-archive, no-components, engine-2.1
//                  start over a broken skin archive
// Lines go to the file named by TQ5_PROBE_LOG (standard output without it).

#include "app/TolmEditApplication.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"
#include "controls/PickerWindow.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "manager/browser/BrowserListComponent.h"
#include "manager/dialog/TolmManageDialog.h"
#include "model/vocabulary/CommandId.h"
#include "platform/RegularFile.h"
#include "platform/SerialPortList.h"

#include <atomic>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace
{
void printLine (const juce::String& line)
{
    const juce::String logPath (juce::SystemStats::getEnvironmentVariable ("TQ5_PROBE_LOG", {}));
    if (logPath.isEmpty())
    {
        std::cout << line << std::endl;
        return;
    }
    // Both processes of the hand-over test write here: whole lines, appended atomically.
    const auto text = (line + "\n").toStdString();
    const int fd = ::open (logPath.toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        [[maybe_unused]] const auto written = ::write (fd, text.data(), text.size());
        ::close (fd);
    }
}

juce::String mode()
{
    return juce::JUCEApplicationBase::getCommandLineParameterArray()[0];
}

class PrintingAlerts final : public platform::AlertService
{
public:
    void showAlert (Icon, const juce::String& message) override
    {
        printLine ("alert|" + platform::programName() + "|" + message.replace ("\n", "\\n"));
    }

    int ask (Icon, const juce::String& message, const juce::StringArray&) override
    {
        printLine ("question|" + message);
        return -1;
    }
};

/** The real archive with its components document left out or changed. */
juce::MemoryBlock rebuiltArchive (juce::MemoryBlock original, bool dropComponents)
{
    juce::ZipFile source (new juce::MemoryInputStream (original, false), true);
    juce::ZipFile::Builder builder;
    for (int i = 0; i < source.getNumEntries(); ++i)
    {
        const auto* entry = source.getEntry (i);
        std::unique_ptr<juce::InputStream> in (source.createStreamForEntry (i));
        if (in == nullptr)
            continue;
        juce::MemoryBlock data;
        in->readIntoMemoryBlock (data);
        if (entry->filename == "__components.xml")
        {
            if (dropComponents)
                continue;
            const auto text = data.toString().replace ("skinEngineVersion=\"2.0\"", "skinEngineVersion=\"2.1\"");
            data = juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }
        builder.addEntry (new juce::MemoryInputStream (data, true), 0, entry->filename, entry->fileTime);
    }
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

class ProbeApplication final : public TolmEditApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        // A simulated unit's pty, which no port library lists, named by the test.
        if (const auto port = juce::SystemStats::getEnvironmentVariable ("TQ5_PROBE_PORT", {}); port.isNotEmpty())
            platform::SerialPortList::addExtraPort (port, "TQ5 simulator");
        TolmEditApplication::initialise (commandLine);
        if (getMainWindow() == nullptr)
            return;

        printLine ("ready|" + juce::String ((int) ::getpid()));
        if (mode() == "window")
        {
            auto* window = getMainWindow();
            auto* content = window->getContentComponent();
            printLine ("window|" + window->getName() + "|" + juce::String (content->getWidth()) + "x"
                       + juce::String (content->getHeight()) + "|"
                       + juce::String (juce::Desktop::getInstance().getGlobalScaleFactor()));
            systemRequestedQuit();
        }
        else if (mode() == "commands")
        {
            auto& commands = getCommandManager();
            auto* bar = getMainWindow()->getMainMenuBar();
            auto* model = bar != nullptr ? bar->getModel() : nullptr;
            printLine ("menus|" + (model != nullptr ? model->getMenuBarNames().joinIntoString (",") : juce::String()));
            printLine ("target|" + juce::String (commands.getFirstCommandTarget (0) == (juce::ApplicationCommandTarget*) getCommandTarget()
                                                      && getCommandTarget() != nullptr ? "first" : "other"));
            printLine ("keys|" + juce::String (commands.getKeyMappings()->findCommandForKeyPress (
                                     juce::KeyPress ('P', juce::ModifierKeys::ctrlModifier, 0)))
                       + "|" + juce::String (commands.getKeyMappings()->findCommandForKeyPress (juce::KeyPress (juce::KeyPress::F8Key))));
            systemRequestedQuit();
        }
        else if (mode() == "bank-import")
        {
            printBankImport();
            systemRequestedQuit();
        }
        else if (mode() == "manager" || mode() == "bundle" || mode() == "ir-import" || mode() == "scan")
            managerOpener = std::make_unique<ManagerOpener> (*this);
        else if (mode() == "tooltips")
        {
            printTooltips();
            setTooltipsEnabled (true);
            printTooltips();
            systemRequestedQuit();
        }
    }

    void shutdown() override
    {
        if (mode() == "hold-shutdown")
        {
            // Shutdown stays open until the test lets it go on.
            printLine ("holding");
            const juce::File release (juce::SystemStats::getEnvironmentVariable ("TQ5_PROBE_RELEASE", {}));
            for (int i = 0; i < 1000 && ! release.exists(); ++i)
                juce::Thread::sleep (20);
        }
        printLine ("windows|" + juce::String (juce::Desktop::getInstance().getNumComponents()) + "|"
                   + (getMainWindow() != nullptr ? "main window" : "no main window"));
        TolmEditApplication::shutdown();
        printLine ("shutdown");
    }

protected:
    juce::MemoryBlock skinArchiveBytes() const override
    {
        const auto m = mode();
        if (m == "not-archive")
            return { "PK\3\4 not an archive", 20 };
        if (m == "no-components" || m == "engine-2.1")
            return rebuiltArchive (TolmEditApplication::skinArchiveBytes(), m == "no-components");
        return TolmEditApplication::skinArchiveBytes();
    }

    platform::AlertService& alertService() override { return alerts; }

private:
    /** Two empty-named preset dumps of the unit's model: a header counting no
        values (three septets from model 16, two below) and an end. */
    void printBankImport()
    {
        DeviceInfo info;
        if (auto* dm = getDeviceManager())
            dm->getDeviceInfo (info);
        juce::MemoryBlock bank;
        for (int preset = 0; preset < 2; ++preset)
            for (const juce::uint8 opcode : { (juce::uint8) 0x77, (juce::uint8) 0x79 })
            {
                std::vector<juce::uint8> head { 0xF0, 0x00, 0x01, 0x74, info.model, opcode };
                if (opcode == 0x77)   // bank, number, count
                    head.insert (head.end(), { 0x00, (juce::uint8) preset, 0x00, 0x00 });
                if (opcode == 0x77 && info.model >= 16)
                    head.push_back (0x00);
                if (opcode == 0x79)   // checksum
                    head.insert (head.end(), { 0x00, 0x00, 0x00 });
                juce::uint8 checksum = 0;
                for (auto b : head)
                    checksum ^= b;
                const juce::uint8 tail[] = { (juce::uint8) (checksum & 0x7F), 0xF7 };
                bank.append (head.data(), head.size());
                bank.append (tail, sizeof (tail));
            }
        const auto file = juce::File::createTempFile (".syx");
        file.replaceWithData (bank.getData(), bank.getSize());

        auto* target = getCommandTarget();
        const bool taken = target != nullptr && target->openFile (file, false);
        file.deleteFile();
        auto* content = getMainWindow()->getMainContent();
        auto* picker = dynamic_cast<PickerWindow*> (content->getPanel (MainContentComponent::Slot::picker));
        printLine ("bank|" + juce::String (taken ? "taken" : "refused") + "|"
                   + (picker != nullptr && picker->isPickerShowing() ? "picker" : "no picker") + "|"
                   + juce::String (target != nullptr ? target->pickerPurpose : -1));
    }

    void printTooltips()
    {
        auto* tips = getTooltipWindow();
        printLine ("tooltips|" + (tips != nullptr ? "window|" + juce::String (tips->getDelayMs())
                                                  : juce::String ("none")));
    }

    /** Once the unit is initialised: opens the memory manager and leaves it
        open with a change not saved, or (mode bundle) starts a bundle export. */
    struct ManagerOpener final : juce::Timer
    {
        explicit ManagerOpener (ProbeApplication& a) : app (a) { startTimer (50); }

        void timerCallback() override
        {
            auto* dm = app.getDeviceManager();
            auto* window = app.getMainWindow();
            if (exportQueued)
            {
                if (dm != nullptr && dm->isBundleWorkerAlive())
                {
                    stopTimer();
                    printLine ("bundle|running");
                }
                return;
            }
            if (dm == nullptr || window == nullptr || ! window->isConnected() || ! dm->isInitialized()
                || dm->opInitialization.isActive() || dm->getQueueLength() != 0)
                return;
            if (mode() == "bundle")
            {
                exportQueued = dm->queueExportPresetBundle();
                return;
            }
            auto* manager = dynamic_cast<TolmManageDialog*> (window->getMainContent()->getPanel (MainContentComponent::Slot::memoryManager));
            if (manager == nullptr)
                return;
            const bool irImport = mode() == "ir-import";
            if (! manager->isVisible())
            {
                app.getCommandManager().invokeDirectly (irImport ? CMD_MANAGE_CABS : CMD_MANAGE_PRESETS, false);
                return;
            }
            if (irImport && (manager->getManageThread() != nullptr || manager->getCurrentTab() != userCabsTab))
                return;
            stopTimer();
            if (irImport)
            {
                holdFirstRead ("IrImportThread", "irimport");
                startImport (*manager);
                return;
            }
            if (mode() == "scan")
            {
                holdFirstRead ("BrowserWorkerThread", "scan");
                if (auto* browser = dynamic_cast<BrowserListComponent*> (manager->getBrowserPane()))
                    browser->scanPaths ({ juce::SystemStats::getEnvironmentVariable ("TQ5_PROBE_FOLDER", {}) }, false);
                return;
            }
            manager->selectAll();
            manager->clearSelected();
            printLine ("manager|open");
        }

        /** The worker's first read waits until its thread is asked to exit. */
        static void holdFirstRead (const juce::String& threadName, const juce::String& tag)
        {
            auto first = std::make_shared<std::atomic<bool>> (true);
            platform::setReadHookForTests ([threadName, tag, first] (const juce::File&) {
                auto* self = juce::Thread::getCurrentThread();
                if (self == nullptr || self->getThreadName() != threadName || ! first->exchange (false))
                    return;
                printLine (tag + "|held");
                while (! self->threadShouldExit())
                    self->wait (10);
                printLine (tag + "|asked");
            });
        }

        static void startImport (TolmManageDialog& manager)
        {
            BROWSER_DATA item;
            item.path = juce::SystemStats::getEnvironmentVariable ("TQ5_PROBE_WAV", {});
            item.name = "Probe";
            item.type = BROWSER_ITEM_WAV_MONO;
            manager.startIrImport ({ &item }, 0);
        }

        ProbeApplication& app;
        bool exportQueued = false;
    };

    PrintingAlerts alerts;
    std::unique_ptr<ManagerOpener> managerOpener;
};
} // namespace

START_JUCE_APPLICATION (ProbeApplication)
