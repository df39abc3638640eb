#include "app/MainAppWindow.h"
#include "app/TrevApplication.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <array>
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
// at once a second meanwhile), nor may the desktop's and the tooltip
// window's looks at a pointer that stands still, nor the caret of a text
// editor without the focus; a repaint asked for later still paints.
TEST (MainAppWindowIdle, AWindowWithNothingToPaintLetsTheMessageThreadSleep)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        int idleMs;
        int mostWakeUps;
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
          4000, 20 },
        { "window with text editors and the tooltip window",
          // Every text editor listens to the whole desktop's mouse, which has
          // the desktop look at the pointer; the tooltip window looks too.
          [] {
              struct WithEditors final : juce::DocumentWindow
              {
                  WithEditors() : juce::DocumentWindow ("idle", juce::Colours::black, juce::DocumentWindow::allButtons)
                  {
                      auto* holder = new PlainContent();
                      for (auto& editor : editors)
                      {
                          editor.setTooltip ("A tip");
                          holder->addAndMakeVisible (editor);
                      }
                      setContentOwned (holder, true);
                      setVisible (true);
                      // Laid out one after the other, as dialogs are built at
                      // different times, so their carets do not look together.
                      for (int i = 0; i < (int) editors.size(); ++i)
                      {
                          testsupport::pumpFor (95);
                          editors[(size_t) i].setBounds (10, 10 + 30 * i, 200, 24);
                      }
                  }
                  ~WithEditors() override { clearContentComponent(); }
                  std::array<juce::TextEditor, 4> editors;
                  AppTooltipWindow tooltips { 1250 };
              };
              return std::unique_ptr<juce::Component> (std::make_unique<WithEditors>());
          },
          // (The pointer polls at their own rates would add seventy, each
          // caret looking whether to blink without the focus ten.)
          4000, 30 },
        { "main window, tick stopped",
          [] {
              auto window = std::make_unique<MainAppWindow>();
              window->setTickRunning (false);
              return std::unique_ptr<juce::Component> (std::move (window));
          },
          1500, 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto window = c.make();
        ASSERT_TRUE (window->isOnDesktop());
        // Shown and painted.
        testsupport::pumpFor (400);
        // At the display's rate this would be a hundred a second.
        EXPECT_LT (wakeUpsOver (c.idleMs), c.mostWakeUps);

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

// Polling less while the pointer stands still must not cost the tips: after
// the tooltip window has settled, moving the pointer onto a component with a
// tip shows it after the delay, and moving it away hides it.
TEST (MainAppWindowIdle, ASettledTooltipWindowStillShowsAndHidesTips)
{
    struct Halves final : juce::Component
    {
        Halves()
        {
            setSize (400, 200);
            left.setBounds (0, 0, 200, 200);
            right.setBounds (200, 0, 200, 200);
            right.setTooltip ("Right half");
            addAndMakeVisible (left);
            addAndMakeVisible (right);
        }
        struct Half final : juce::Component, juce::SettableTooltipClient
        {
        };
        Half left, right;
    };

    Halves halves;
    halves.setTopLeftPosition (0, 0);
    halves.addToDesktop (0);
    halves.setVisible (true);
    // Tips show only while the program is the active one.
    halves.setWantsKeyboardFocus (true);
    halves.toFront (true);
    AppTooltipWindow tooltips (300);
    testsupport::pumpFor (200);

    // The pointer put there, and the move it makes reported to the window
    // as the display would.
    const auto moveOnto = [&halves] (juce::Component& part)
    {
        const auto centre = part.getBounds().getCentre();
        juce::Desktop::setMousePosition (halves.localPointToGlobal (centre));
        halves.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre.toFloat(), {},
                                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                            juce::Time::currentTimeMillis());
    };
    moveOnto (halves.left);
    // Long enough for both pointer polls to have slowed down to their least.
    testsupport::pumpFor (3000);
    ASSERT_FALSE (tooltips.isVisible());

    moveOnto (halves.right);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return tooltips.isVisible(); }, 2000));
    EXPECT_EQ (tooltips.getTipFor (halves.right), "Right half");

    testsupport::pumpFor (3000);
    EXPECT_TRUE (tooltips.isVisible());
    moveOnto (halves.left);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! tooltips.isVisible(); }, 2000));
}

// The caret that sleeps without the focus blinks again once its editor has it.
TEST (MainAppWindowIdle, AFocusedTextEditorsCaretStillBlinks)
{
    PlainContent content;
    juce::TextEditor editor;
    editor.setBounds (10, 10, 200, 24);
    content.addAndMakeVisible (editor);
    content.setTopLeftPosition (0, 0);
    content.addToDesktop (0);
    content.setVisible (true);
    // The window active, the focus on the window itself, not the editor.
    content.setWantsKeyboardFocus (true);
    content.toFront (true);
    content.grabKeyboardFocus();
    // Laid out without the focus: the caret goes to sleep.
    testsupport::pumpFor (1000);
    ASSERT_FALSE (editor.hasKeyboardFocus (false));

    const auto findCaret = [] (juce::Component& root) -> juce::CaretComponent*
    {
        std::function<juce::CaretComponent* (juce::Component&)> search = [&search] (juce::Component& c) -> juce::CaretComponent*
        {
            if (auto* caret = dynamic_cast<juce::CaretComponent*> (&c))
                return caret;
            for (auto* child : c.getChildren())
                if (auto* found = search (*child))
                    return found;
            return nullptr;
        };
        return search (root);
    };
    auto* caret = findCaret (editor);
    ASSERT_NE (caret, nullptr);
    EXPECT_FALSE (caret->isVisible());

    // Each phase of the blink is waited for, not timed: a loaded machine may
    // take its time, a caret that stays asleep never comes. Without a window
    // manager the display may take the focus from the window now and then;
    // a cycle that lost the focus proves nothing of the blink and runs again.
    bool blinked = false;
    for (int attempt = 0; attempt < 5 && ! blinked; ++attempt)
    {
        editor.grabKeyboardFocus();
        if (! testsupport::pumpUntil ([&] { return editor.hasKeyboardFocus (false); }, 1000))
            continue;
        bool kept = true;
        const auto phase = [&] (bool visible)
        {
            return testsupport::pumpUntil ([&] {
                       kept = kept && editor.hasKeyboardFocus (false);
                       return ! kept || caret->isVisible() == visible;
                   }, 5000)
                   && kept;
        };
        blinked = phase (true) && phase (false) && phase (true);
    }
    EXPECT_TRUE (blinked) << "the caret of the focused editor never went through a whole blink";
}

// Without a compositor the X server leaves whatever a closed menu or alert
// showed on the screen until the window beneath paints it over. Closing a
// window reads the uncovered window's expose events off the connection while
// it waits for the server, so they must still be handled without any further
// event (a mouse move, a timer of the program's own) arriving to wake the loop.
TEST (MainAppWindowIdle, WhatAClosedTemporaryWindowCoveredIsPaintedAgainAtOnce)
{
    struct Recording final : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            painted = painted.getUnion (g.getClipBounds());
            g.fillAll (juce::Colours::black);
        }
        juce::Rectangle<int> painted;
    };

    struct Cover final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    };

    for (const int flags : { (int) juce::ComponentPeer::windowIsTemporary,
                             juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowHasTitleBar })
    {
        SCOPED_TRACE (flags);
        auto window = std::make_unique<juce::DocumentWindow> ("beneath", juce::Colours::black, 0);
        window->setUsingNativeTitleBar (true);
        auto* content = new Recording();
        content->setSize (600, 400);
        window->setContentOwned (content, true);
        window->setTopLeftPosition (100, 100);
        window->setVisible (true);
        testsupport::pumpFor (600);

        auto cover = std::make_unique<Cover>();
        cover->setBounds (content->localAreaToGlobal (juce::Rectangle<int> (100, 100, 200, 120)));
        cover->addToDesktop (flags);
        cover->setVisible (true);
        testsupport::pumpFor (600);

        content->painted = {};
        cover.reset();
        // Long enough for the paint; nothing else happens meanwhile.
        testsupport::pumpFor (600);
        EXPECT_TRUE (content->painted.contains (juce::Rectangle<int> (100, 100, 200, 120))) << content->painted.toString();
    }
}
