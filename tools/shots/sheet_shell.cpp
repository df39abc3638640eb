// The main window's content: empty panel slots with the progress bar and a
// notice in the bubble, at scale 1 and 0.75; the About box without and with
// a unit; the release notes; the message bubble and the value bubble.

#include "ScaledBoard.h"
#include "widgets/AboutBoxOverlay.h"
#include "app/EditorAboutBox.h"
#include "app/MainContentComponent.h"
#include "app/ReleaseNotesView.h"
#include "controls/ParamValueBubble.h"
#include "controls/QvBubbleMessage.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXProgressBar.h"

namespace
{
// The managers carry only a skin manager and an image depot, both by address. Each caller declares
// its depot before the content, so on leaving the scope the content is destroyed first and never
// outlives the depot.
std::unique_ptr<MainContentComponent> makeContent (ShotContext& shots, TQ5ImageDepot& depot)
{
    MainContentComponent::Managers managers;
    managers.skinManager = &shots.skin();
    managers.imageDepot = &depot;
    return std::make_unique<MainContentComponent> (nullptr, managers);
}

void contentShots (ShotContext& shots)
{
    // The first entry spells out its pair type so that the element type of the list can be
    // deduced; the second, a bare brace pair, then converts to it. A further scale can be added in
    // the short form.
    for (auto [scale, name] : { std::pair<double, const char*> { 1.0, "shell-content-scale-1" }, { 0.75, "shell-content-scale-0.75" } })
    {
        TQ5ImageDepot depot;
        auto content = makeContent (shots, depot);
        // Rounding keeps the size whole: at 0.75 the content becomes 960 by 699 pixels.
        content->setSize (juce::roundToInt (1280 * scale), juce::roundToInt (932 * scale));
        auto& bar = content->getProgressBar();
        bar.progress = 0.4;
        bar.setStatusText ("Please wait... Communicating");
        bar.setVisible (true);
        content->showBubbleMessage ("Close the open dialog before pausing communication.", -1);
        shots.save (name, *content,
                    juce::String ("The main content at scale ") + juce::String (scale) +
                        ": the panels' slots still empty, a notice in the bubble, the progress bar of a running operation");
    }
}

void aboutShots (ShotContext& shots)
{
    TQ5ImageDepot depot;
    auto content = makeContent (shots, depot);
    // The null first argument gives the record for the disconnected shot. The same record is then
    // filled in for the second shot, so a field that is not assigned there keeps its disconnected
    // value.
    auto info = makeEditorAboutBoxInfo (nullptr, &shots.skin());

    content->getAboutBox().show (info);
    shots.save ("shell-about-disconnected", *content, "The About box with no unit connected");

    // The caption below states the firmware as beta 3.05, which goes with these major and minor
    // values; change them together.
    info.deviceValid = true;
    info.deviceName = "TQ5";
    info.firmwareMajor = 0x43;
    info.firmwareMinor = 5;
    info.usbFirmwareMajor = 0x21;
    info.usbFirmwareMinor = 2;
    info.fpgaVersion = 12;
    content->getAboutBox().show (info);
    shots.save ("shell-about-connected", *content, "The About box with a unit on beta firmware 3.05");
}

void releaseNotesShot (ShotContext& shots)
{
    ReleaseNotesView view (shots.skin().getTypeface ("_s.stf"));
    view.setSize (800, 500);
    view.setText (readEmbeddedReleaseNotes());
    shots.save ("shell-release-notes", view, "The release notes the program carries, in their window's content (800 x 500)");
}

void bubbleShots (ShotContext& shots)
{
    TQ5ImageDepot depot;
    auto content = makeContent (shots, depot);
    // This content is built only to ask it for the bubble's look and is not in either picture. The
    // look is bound by reference, so the content has to stay in scope as long as the look is read.
    const auto& look = content->getBubbleLook();

    ScaledBoard board;
    board.setSize (560, 120);
    auto& bubble = board.add (std::make_unique<QvBubbleMessage>());
    bubble.setMaximumWidth (640.0f);
    juce::AttributedString text;
    // A copy of the font, so that setting the height leaves the content's look untouched.
    auto font = look.font;
    font.setHeight (look.fontSize);
    text.append ("Refreshing the preset names. This takes a few seconds.", font, juce::Colour (look.fontColour));
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (look.backgroundColour));
    bubble.setAllowedPlacement (juce::BubbleComponent::below);
    // The target is a one-pixel rectangle at x 280, half of the board's width of 560, and 4 pixels
    // from the top. As only placement below is allowed, the bubble has to hang under that point.
    bubble.showAt ({ 280, 4, 1, 1 }, text, 0);
    shots.save ("shell-bubble-message", board, "The message bubble pointing at the top centre of its parent");

    ParamValueBubbleProperties p;
    // One record read from the skin's XML serves all three bubbles, so they differ only in
    // position and text.
    ParamValueBubble::readSkinSettings (&shots.skin(), shots.skin().getSkinXml()->getChildByName ("ParamValueBubble"), p);

    ScaledBoard values (juce::Colour (0xff25262a));
    values.setSize (300, 70);
    const char* texts[] = { "-12.5 dB", "440 Hz", "100 %" };

    for (int i = 0; i < 3; ++i)
    {
        auto made = ParamValueBubble::createFromSettings (p);
        // The left edges come out at 12, 108 and 204 on a board 300 wide.
        made->setTopLeftPosition (12 + i * 96, 14);
        made->setValueText (texts[i]);
        made->setFade (false, 0);
        made->setVisibleNow (true);
        // Ownership goes to the board and the local pointer is empty afterwards, so every setting
        // has to be made before this line.
        values.add (std::move (made));
    }

    shots.save ("shell-value-bubble", values, "The value bubble over a turned control, three values");
}

// Each function builds its own content, views and depots, so the four share nothing but the shot
// context.
void shellSheet (ShotContext& shots)
{
    contentShots (shots);
    aboutShots (shots);
    releaseNotesShot (shots);
    bubbleShots (shots);
}
} // namespace

// Constructed during static initialisation, this object hands the title and the function to
// ShotSheet, so nothing in this file has to call shellSheet.
ShotSheet sheet ("Main content, About box, release notes and bubbles", shellSheet);
