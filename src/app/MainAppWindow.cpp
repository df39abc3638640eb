#include "app/MainAppWindow.h"

#include "app/MainContentComponent.h"
#include "app/TQ5MenuBarModel.h"
#include "platform/AlertService.h"
#include "skin/look/VyxLookAndFeel.h"
#include "widgets/VYXDrawableButton.h"

namespace
{
/** The look's three title-bar buttons, present or not. */
std::array<juce::Button*, 3> skinTitleBarButtons (const VyxLookAndFeel* look)
{
    if (look == nullptr)
        return {};

    return { look->getPauseButton(), look->getSettingsButton(), look->getNetbookButton() };
}
} // namespace

MainAppWindow::MainAppWindow (VyxLookAndFeel* lookAndFeel)
    : juce::DocumentWindow (platform::programName(), juce::Colour (0xff1c1d20), juce::DocumentWindow::allButtons),
      look (lookAndFeel != nullptr ? lookAndFeel : dynamic_cast<VyxLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
{
    // Our own title bar: it carries the menu bar and the title-bar buttons.
    setUsingNativeTitleBar (false);

    if (look != nullptr && look->getTitleBarHeight() > 0)
        setTitleBarHeight (look->getTitleBarHeight());

    for (auto* button : skinTitleBarButtons (look))
    {
        if (button == nullptr)
            continue;

        button->addListener (this);
        // Shown by the window, owned by the look.
        Component::addAndMakeVisible (button);
    }

    setResizable (true, true);
    content = new MainContentComponent (this);
    setContentOwned (content, true);
    centreWithSize (getWidth(), getHeight());
    startTimer (200);
}

MainAppWindow::~MainAppWindow()
{
    stopTimer();
    // The content first, while the window is whole: its panels and dialogs
    // stop listening to the window and the device manager.
    clearContentComponent();
    content = nullptr;
    removeTitleBarButtons();
    menuBar.reset();
}

void MainAppWindow::removeTitleBarButtons()
{
    for (auto* button : skinTitleBarButtons (look))
    {
        if (button == nullptr)
            continue;

        button->removeListener (this);
        removeChildComponent (button);
    }
}

void MainAppWindow::setMainMenuBarModel (TQ5MenuBarModel* model)
{
    if (model == nullptr)
    {
        menuBar.reset();
        return;
    }

    if (menuBar == nullptr)
    {
        menuBar = std::make_unique<juce::MenuBarComponent>();
        Component::addAndMakeVisible (*menuBar);
    }

    menuBar->setModel (model);

    if (look != nullptr)
        TQ5MenuBarModel::placeMenuBar (*menuBar, *look);
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();

    if (look != nullptr)
        if (auto* netbook = look->getNetbookButton(); netbook != nullptr && netbook->getParentComponent() == this)
            netbook->setTopLeftPosition (getWidth() + look->getNetbookButtonX(), netbook->getY());

    for (auto* button : skinTitleBarButtons (look))
        if (button != nullptr && button->getParentComponent() == this)
            button->toFront (false);

    if (menuBar != nullptr)
        menuBar->toFront (false);
}

void MainAppWindow::buttonClicked (juce::Button* button)
{
    if (look == nullptr || ! performCommand)
        return;

    if (button == look->getSettingsButton())
        performCommand (showSettingsCommand);
    else if (button == look->getNetbookButton())
        performCommand (viewNormalSizeCommand);
    else if (button == look->getPauseButton())
        performCommand (pauseCommunicationsCommand);
}

void MainAppWindow::timerCallback()
{
    if (look == nullptr || ! isCommunicationPaused)
        return;

    if (auto* pause = look->getPauseButton())
        pause->setToggleState (isCommunicationPaused(), juce::dontSendNotification);
}

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
