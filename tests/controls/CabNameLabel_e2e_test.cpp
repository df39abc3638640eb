/*
 * Exports a cab from the simulated unit through a CabNameLabel and compares the saved file with
 * the dump held by the device manager. Each case connects afresh, starts the export and ticks the
 * simulation until the label stops waiting, while a scripted chooser supplies the file name.
 */
#include "controls/CabNameLabel.h"
#include "controls/DeviceCabSource.h"

#include "StateSim.h"
#include "settings/TrevGlobalConfiguration.h"
#include "platform/FileChooserService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST (CabNameLabelSim, ExportWritesTheUnitsDumpUnderTheChosenName)
{
    // A name without the extension gets ".syx" added; one that has it in capitals is kept as it
    // is.
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        { "Room", "Room.syx" },
        { "LOUD.SYX", "LOUD.SYX" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        statetest::StateSim s;
        ASSERT_TRUE (s.connect());
        DeviceCabSource source (s.manager);
        TrevGlobalConfiguration settings { "", "", "" };
        platform::ScriptedFileChooserService chooser;
        testsupport::TempFolder temp;
        // Queued before the export starts, because the chooser is asked during the ticks below.
        chooser.queueResult ({ temp.folder.getChildFile (c.chosen) });

        LabelProperties p;
        p.valid = true;
        std::unique_ptr<CabNameLabel> label (CabNameLabel::createFromSettings (p, { &source, &settings, nullptr }));
        label->setCabBank (2);
        label->setCabNumber (3);
        label->startExport();
        ASSERT_TRUE (label->isWaitingForExport());
        ASSERT_TRUE (s.tickUntil ([&] { return ! label->isWaitingForExport(); }));

        const auto data = s.manager.getCabDump();
        // Without this, an empty dump would match an empty file.
        ASSERT_GT (data.getSize(), 0u);
        const auto file = temp.folder.getChildFile (c.written);
        ASSERT_TRUE (file.existsAsFile());
        juce::MemoryBlock written;
        file.loadFileAsData (written);
        EXPECT_EQ (written, data);
        // A single file shows that nothing was left under the name without its extension.
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 1);
        EXPECT_EQ (settings.mruDirectory, temp.folder.getFullPathName() + juce::File::getSeparatorString());
    }
}
