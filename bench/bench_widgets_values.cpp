// Painting the value widgets into an image, as a knob drag repaints on every
// step: one knob (with its readout), one slider and one slider bar at scale 1
// and 2, each against a plain fillEllipse plus drawText of the same size in
// the same run. Goal: a knob paints in under 0.1 ms, so 60 knobs on a page
// stay well inside the 33 ms tick.
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderBar.h"
#include "widgets/VYXSliderComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** Paints into an image of the component's size times the scale. */
template <typename PaintFn>
void paintLoop (benchmark::State& state, int width, int height, PaintFn&& paint)
{
    // The scale is the Arg given at registration, so a benchmark that uses this loop has to be
    // registered with one. At scale 2 a 56 x 72 knob gets a 112 x 144 image.
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) (width * scale), (int) (height * scale), true);

    for (auto _ : state)
    {
        // The image is reused, so without the clear translucent and antialiased pixels would build
        // up from pass to pass. The clear is timed, for the baseline and the widget alike.
        image.clear (image.getBounds());
        // A fresh context each pass, because addTransform accumulates: on a kept one, scale 2
        // would become 4, then 8.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paint (g);
        // Keeps the pixels observable, so the optimiser can't treat the painting as unused work.
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void baseline (benchmark::State& state, int width, int height)
{
    paintLoop (state, width, height, [width, height] (juce::Graphics& g) {
        g.setColour (juce::Colour (0xff303136));
        // The smaller side caps the height: 56 x 72 gives a 56 x 56 circle, 40 x 240 a 40 x 40
        // one, and 240 x 20 an ellipse filling the whole area.
        g.fillEllipse (0.0f, 0.0f, (float) width, (float) juce::jmin (width, height));
        g.setColour (juce::Colour (0xffe8e8ea));
        g.setFont (12.0f);
        g.drawText ("-12.5 dB", 0, height - 16, width, 16, juce::Justification::centred);
    });
}

struct Knob
{
    VYXRotaryKnob knob;
    Knob()
    {
        knob.setBounds (0, 0, 56, 72);
        // 48 wide with 4 either side centres the pointer in the 56 pixel width; the readout starts
        // at 52, just below its bottom edge at 48.
        knob.setPointerBounds ({ 4.0f, 0.0f, 48.0f, 48.0f });
        knob.createReadoutFromValues ({ 0, 52, 56, 16 }, {}, nullptr, 12.0f, juce::Colour (0xffe8e8ea),
                                      juce::Justification::centred, {}, 1.0f);
        knob.setValue (0.62f, "-12.5 dB");
    }
};

struct Slider
{
    VYXSliderComponent slider;
    juce::DrawableRectangle fader, slot;
    Slider()
    {
        fader.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 24.0f, 12.0f)));
        fader.setFill (juce::Colour (0xffe8e8ea));
        slot.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 4.0f, 190.0f)));
        slot.setFill (juce::Colour (0xff45474d));
        slider.setBounds (0, 0, 40, 240);
        slider.setSliderImages (&slot, { 18, 28, 4, 190 }, &fader, { 8, 205, 24, 12 }, true);
        // The same 205 as the fader's resting y above, so the travel is 205 - 28 = 177 pixels.
        slider.setTravel (28, 205);
        SliderIndicatorStyle bar;
        bar.type = 4;
        // The indicator follows the centre of the 12 pixel fader: 28 + 6 = 34 at the top, and 34 +
        // 177 = 211 = 205 + 6 at the bottom. Change the travel or the fader height and these
        // numbers must follow.
        bar.bounds = { 17.0f, 34.0f, 6.0f, 177.0f };
        bar.colour = 0xffffbc00;
        slider.setIndicator (bar);
        slider.setLabelStyle ({ 0, 220, 40, 16 }, juce::Justification::centred, nullptr, juce::Colour (0xffe8e8ea), 12.0f);
        // Qualified because juce::Component has a setName of its own.
        slider.VYXEffectParam::setName ("Level");
        slider.setValue (0.62f, "-12.5");
    }
};

struct Bar
{
    VYXSliderBar bar;
    Bar()
    {
        SliderBarStyle style;
        style.bounds = { 80, 0, 160, 20 };
        style.sliderBounds = { 0, 2, 104, 16 };
        // Track and text share the 160 pixel width: 104, a gap of 4, then 52.
        style.textBoxBounds = { 108, 0, 52, 20 };
        style.backgroundColour = 0xff303136;
        style.trackColour = 0xffffbc00;
        style.borderColour = 0xff45474d;
        style.textColour = 0xffe8e8ea;
        style.fontHeight = 12.0f;
        bar.setBounds (0, 0, 240, 20);
        bar.applySliderStyle (style);
        bar.setValue (0.62f, "-12.5 dB");
    }
};

void BM_EllipseAndText_Knob (benchmark::State& state) { baseline (state, 56, 72); }
void BM_KnobPaint (benchmark::State& state)
{
    Knob k;
    // Painted directly, so the component needs no window; building it stays outside the timed
    // loop.
    paintLoop (state, 56, 72, [&k] (juce::Graphics& g) { k.knob.paintEntireComponent (g, true); });
    state.SetLabel ("baseline=BM_EllipseAndText_Knob");
}

void BM_EllipseAndText_Slider (benchmark::State& state) { baseline (state, 40, 240); }
void BM_SliderPaint (benchmark::State& state)
{
    Slider s;
    paintLoop (state, 40, 240, [&s] (juce::Graphics& g) { s.slider.paintEntireComponent (g, true); });
    state.SetLabel ("baseline=BM_EllipseAndText_Slider");
}

void BM_EllipseAndText_Bar (benchmark::State& state) { baseline (state, 240, 20); }
void BM_SliderBarPaint (benchmark::State& state)
{
    Bar b;
    paintLoop (state, 240, 20, [&b] (juce::Graphics& g) { b.bar.paintEntireComponent (g, true); });
    state.SetLabel ("baseline=BM_EllipseAndText_Bar");
}
} // namespace

BENCHMARK (BM_EllipseAndText_Knob)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_KnobPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EllipseAndText_Slider)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SliderPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EllipseAndText_Bar)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SliderBarPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // Must outlive the benchmarks, which create and destroy their components inside
    // RunSpecifiedBenchmarks. No dispatch loop runs here, so timers and asynchronous repaints
    // don't disturb the timing.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
