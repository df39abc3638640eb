#include "app/MainAppWindow.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace juce
{
// The message loop's own step: waits for the next event and dispatches it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
/** How many times the message thread is woken while nothing happens for
    `ms`: each step of the loop sleeps until an event arrives, so the count
    is the number of events (timer callbacks, messages, X events), not a
    measure of speed. */
int wakeUpsOver (int ms)
{
    bool ended = false;
    juce::Timer::callAfterDelay (ms, [&ended] { ended = true; });
    int wakeUps = 0;
    while (! ended)
    {
        juce::dispatchNextMessageOnSystemQueue (false);
        ++wakeUps;
    }
    return wakeUps;
}

struct PlainContent final : juce::Component
{
    PlainContent() { setSize (640, 466); }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::black);
    }
    int paints = 0;
};
} // namespace

// A window that has painted and has nothing more to paint must let the
// program sleep: no display-rate timer may keep waking the message loop (the
// window's back buffer is let go a few seconds after the last paint, looked
// at once a second meanwhile); a repaint asked for later still paints.
TEST (MainAppWindowIdle, AWindowWithNothingToPaintLetsTheMessageThreadSleep)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        int idleMs;
    };
    PlainContent* plain = nullptr;
    const Case cases[] = {
        { "plain window",
          [&plain] {
              auto window = std::make_unique<juce::DocumentWindow> ("idle", juce::Colours::black, juce::DocumentWindow::allButtons);
              plain = new PlainContent();
              window->setContentOwned (plain, true);
              window->setVisible (true);
              return std::unique_ptr<juce::Component> (std::move (window));
          },
          // Long enough for the back buffer to go and the window to sleep.
          4000 },
        { "main window, tick stopped",
          [] {
              auto window = std::make_unique<MainAppWindow>();
              window->setTickRunning (false);
              return std::unique_ptr<juce::Component> (std::move (window));
          },
          1500 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto window = c.make();
        ASSERT_TRUE (window->isOnDesktop());
        // Shown and painted.
        testsupport::pumpFor (400);
        // At the display's rate this would be a hundred a second.
        EXPECT_LT (wakeUpsOver (c.idleMs), 20);

        if (plain != nullptr)
        {
            // Asleep now: a repaint wakes the window and is painted.
            const int before = plain->paints;
            plain->repaint();
            EXPECT_TRUE (testsupport::pumpUntil ([&] { return plain->paints > before; }, 2000));
            plain = nullptr;
        }
    }
}
