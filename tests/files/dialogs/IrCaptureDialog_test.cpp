// The IR capture dialog on the embedded skin, headless and without a unit:
// the widgets its section gives, every help button's text under its heading,
// the name field's limits and Escape. (Its traffic with the unit is tested
// against the simulated unit through the main window, tests/app.)
#include "files/dialogs/IrCaptureDialog.h"

#include "controls/QvGraphCtrl.h"
#include "platform/AlertService.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

#include "DialogTestSkin.h"

#include <gtest/gtest.h>

namespace
{
using dialogtest::embeddedSkin;

// Each test gets a new dialog that is already open, so none depends on what an earlier one typed
// or closed.
struct CaptureDialog : ::testing::Test
{
    CaptureDialog()
    {
        // The skin is the one service filled in; the others keep their defaults, which is enough
        // as long as no test talks to a unit.
        IrCaptureDialog::Services s;
        s.skin = &embeddedSkin();
        dialog = std::make_unique<IrCaptureDialog> (s);
        dialog->show (17, nullptr);
    }

    // Declared before the dialog, so it is in place when the dialog is built and is destroyed
    // after it. The tests read the alerts the dialog raised from here, although it is not handed
    // over.
    platform::ScriptedAlertService alerts;
    std::unique_ptr<IrCaptureDialog> dialog;
};

// The names under which the dialog looks its buttons up. A new help button needs a line here and
// one in the table of headings below.
const char* const helpButtons[] = {
    "btnHelpMethod", "btnHelpType", "btnHelpProcessing", "btnHelpDeconv", "btnHelpDelay", "btnHelpDiagram", "btnHelpPlotFreq",
    "btnHelpPlotTime", "btnHelpName", "btnHelpTest", "btnHelpCapture", "btnHelpSave", "btnHelpExport",
};

TEST_F (CaptureDialog, ItsSectionGivesEveryWidgetInsideThePanel)
{
    ASSERT_TRUE (dialog->isVisible());
    const auto panel = dialog->getPanelBounds();
    // The offsets are half of what is left over: (1280 - 1160) / 2 = 60 and (932 - 760) / 2 = 86.
    EXPECT_EQ (panel, juce::Rectangle<int> (60, 86, 1160, 760)) << "centred on the 1280 x 932 window";
    for (const auto* name : { "btnTest", "btnCapture", "btnSave", "btnExport" })
    {
        auto* b = dialog->getButton (name);
        ASSERT_NE (b, nullptr) << name;
        EXPECT_TRUE (panel.contains (b->getBounds())) << name;
    }
    for (const auto* name : helpButtons)
        EXPECT_NE (dialog->getButton (name), nullptr) << name;
    for (const auto* name : { "labelTitle", "labelExit", "labelName", "labelStep1", "labelStep2", "labelStep3",
                              "labelDescription1", "labelDescription2", "labelDescription3", "labelMainDescription",
                              "imageMethod0", "imageMethod1" })
    {
        auto* l = dialog->getLabel (name);
        ASSERT_NE (l, nullptr) << name;
        EXPECT_TRUE (panel.contains (l->getBounds())) << name;
    }
    // Both method pictures exist from the start and visibility picks between them, so a missing
    // picture and a hidden one are different failures. The two time graphs work the same way.
    EXPECT_TRUE (dialog->getLabel ("imageMethod0")->isVisible());
    EXPECT_FALSE (dialog->getLabel ("imageMethod1")->isVisible());
    for (const auto* name : { "graphFreq", "graphTime", "graphTimePlenix" })
        ASSERT_NE (dialog->getGraph (name), nullptr) << name;
    EXPECT_TRUE (dialog->getGraph ("graphTime")->isVisible());
    EXPECT_FALSE (dialog->getGraph ("graphTimePlenix")->isVisible());
    ASSERT_NE (dialog->getProgressBar(), nullptr);
    // The text is already set while the bar is hidden.
    EXPECT_EQ (dialog->getProgressBar()->getStatusText(), "IR Capture in progress...");
    EXPECT_FALSE (dialog->getProgressBar()->isVisible()) << "the unit is idle";
    ASSERT_NE (dialog->getNameEditor(), nullptr);
    // Nothing captured yet: nothing to save or export.
    EXPECT_FALSE (dialog->getButton ("btnSave")->isEnabled());
    EXPECT_FALSE (dialog->getButton ("btnExport")->isEnabled());
}

TEST_F (CaptureDialog, EveryHelpButtonOpensItsTextUnderItsHeading)
{
    struct Case
    {
        const char* button;
        const char* heading;
    };
    // The heading for the diagram button depends on the capture method; MIC ONLY is the one a
    // newly opened dialog gives.
    const Case cases[] = {
        { "btnHelpMethod", "CAPTURE METHOD" },  { "btnHelpType", "IR TYPE" },
        { "btnHelpProcessing", "IR PROCESSING" }, { "btnHelpDeconv", "DECONVOLUTION" },
        { "btnHelpDelay", "DELAY COMPENSATION" }, { "btnHelpDiagram", "MIC ONLY" },
        { "btnHelpPlotFreq", "FREQUENCY PLOT" }, { "btnHelpPlotTime", "TIME PLOT" },
        { "btnHelpName", "IR NAME" },           { "btnHelpTest", "TEST" },
        { "btnHelpCapture", "CAPTURE" },        { "btnHelpSave", "SAVE CAB TO TOLM-FX" },
        { "btnHelpExport", "SAVE FILES TO COMPUTER" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        // Drops the alert of the previous case, so that exactly one is expected after each click.
        alerts.clear();
        // Calls the handler directly, so no message loop has to run before the alert can be
        // checked.
        dialog->buttonClicked (dialog->getButton (c.button));
        const auto shown = alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].title, "TQ5-Edit");
        EXPECT_TRUE (shown[0].message.startsWith (juce::String (c.heading) + "\n\n")) << shown[0].message;
        // Two of the 40 characters are the line breaks after the heading, so at least 39
        // characters of text must follow.
        EXPECT_GT (shown[0].message.length(), juce::String (c.heading).length() + 40) << "a text of its own under it";
    }
    // The second argument swaps the diagram's text from MIC ONLY to MIC + DI. A name without a
    // help text gives an empty string, as the last line here shows.
    EXPECT_TRUE (IrCaptureDialog::helpText ("btnHelpDiagram", true).startsWith ("MIC + DI\n\n"));
    EXPECT_TRUE (IrCaptureDialog::helpText ("btnHelpProcessing", false).contains ("Minimum-Phase"));
    EXPECT_TRUE (IrCaptureDialog::helpText ("btnHelpExport", false).contains (".IR"));
    EXPECT_TRUE (IrCaptureDialog::helpText ("btnNothing", false).isEmpty());
}

TEST_F (CaptureDialog, TheNameTakesThirtyOnePrintableCharactersAndAnEmptyOneIsUnnamed)
{
    auto* edit = dialog->getNameEditor();
    struct Case
    {
        juce::String typed, kept;
    };
    // Characters outside the range from space to ~ are dropped without a replacement and the rest
    // is cut at 31. The é is two bytes in UTF-8 but one character, so Café 412 loses it whole and
    // keeps its space. The last case holds both ends of the range.
    const Case cases[] = {
        { "Mic A", "Mic A" },
        { juce::String::repeatedString ("x", 40), juce::String::repeatedString ("x", 31) },
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 412")), "Caf 412" },
        { "tab\there", "tabhere" },
        { "~ !", "~ !" },
    };
    for (const auto& c : cases)
    {
        // insertTextAtCaret adds to what is there, so without this the text of the last case would
        // count towards the 31 characters.
        edit->clear();
        edit->insertTextAtCaret (c.typed);
        EXPECT_EQ (edit->getText(), c.kept) << c.typed;
    }
    edit->clear();
    // The field itself accepts spaces; captureName trims them, finds nothing left and gives the
    // fallback name.
    edit->insertTextAtCaret ("   ");
    EXPECT_EQ (dialog->captureName(), "unnamed");
    edit->clear();
    edit->insertTextAtCaret ("  Room 2  ");
    // Spaces at the ends go, the one inside the name stays.
    EXPECT_EQ (dialog->captureName(), "Room 2");
}

TEST_F (CaptureDialog, EscapeClosesItAndDropsItsWidgets)
{
    ASSERT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dialog->isVisible());
    // After closing, the lookups give null instead of hidden widgets, so a pointer fetched while
    // the dialog was open must not be used afterwards.
    EXPECT_EQ (dialog->getButton ("btnCapture"), nullptr);
    EXPECT_EQ (dialog->getNameEditor(), nullptr);
    // False leaves the key for others to handle.
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress ('a')));
}
} // namespace
