// The parameter controls as the factory makes them from our skin: one board
// per template kind with every template, and a whole Amp page built from our
// layout and the simulated unit's definitions.

#include "ScaledBoard.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/AttributedLabel.h"
#include "controls/CabNameLabel.h"
#include "controls/CabNumReadout.h"
#include "manager/picker/PickerWindowComponent.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvRotaryKnob.h"
#include "controls/QvToggleCtrl.h"
#include "controls/VelkorControl.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/EffectPage.h"
#include "model/layouts/EffectVariant.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/PageLayoutId.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/QvPageLayout.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "sim/SimParameterDefinitions.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// These are effect types, not block numbers. firstBlockOfType turns a type into the block that the
// controls are bound to.
constexpr int ampType = 10;
constexpr int cabType = 11;

struct Rig
{
    // Loads the generic controls from the skin once, so the factory is ready before the first
    // board asks it for a control.
    explicit Rig (SkinManager& skin) { manager.loadGenericControls (&skin); }
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    // Declared last because it takes the addresses of the members above: they are constructed
    // before it and destroyed after it. The null entries are services the rig doesn't provide.
    TQ5ControlManager manager { { nullptr, &effects, nullptr, &settings, &device, nullptr } };
};

/** Shows a plausible value on what the factory made. */
void showValue (VYXEffectParam* binding, int index)
{
    // The index steps through five positions, 0.2, 0.35, 0.5, 0.65 and 0.8, and then starts again,
    // so neighbouring controls differ. Index 3 gives 0.65, which is level 83 of 127 and the text
    // "6.5".
    const float p = 0.2f + 0.15f * (float) (index % 5);
    const auto level = (juce::uint16) juce::roundToInt (p * 127.0f);
    binding->showValue (level, level, juce::String (p * 10.0f, 1));
}

// Lays one control per template name in a row, each under a caption with that name. The given
// width is only a minimum, but the height is fixed, so it has to cover the tallest control below y
// 28.
void templateBoard (ShotContext& shots, Rig& rig, const char* name, const juce::StringArray& templates, int width,
                    int height)
{
    ScaledBoard board;
    // Whatever the template, the control is bound to parameter 1 of the first Amp block, including
    // the templates meant for a cab.
    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    int x = 12;
    int index = 0;
    for (auto& t : templates)
    {
        QvEditorControl e;
        e.type = editorControlTypeOfName (t);
        e.hasParameter = true;
        e.parameterId = 1;
        // Controls that show a value get a short parameter name, and btnSquare a single letter.
        // The others show their template's name.
        const bool valueControl = t.startsWith ("knob") || t.startsWith ("slider") || t == "hslider";
        e.name = valueControl ? "Level" : t == "btnSquare" ? "M" : t;
        // The position travels in the control's own description, since createControl gets no page
        // geometry here.
        e.hasExactPosition = true;
        e.exactX = x;
        e.exactY = 28;
        auto* binding = rig.manager.createControl (amp, &e, nullptr, false).release();   // the board owns it
        // The factory returns the parameter side of the object. The component is another base of
        // the same object, so a dynamic_cast is needed to reach it, and it yields null for
        // something that isn't a component. Such a template takes no room in the row and uses up
        // no index.
        auto* component = dynamic_cast<juce::Component*> (binding);
        if (component == nullptr)
            continue;
        showValue (binding, index++);
        // A label without text would draw nothing, so it shows its template's name.
        if (auto* label = dynamic_cast<VYXLabelComponent*> (component))
            if (label->getText().isEmpty())
                label->setText (t, juce::dontSendNotification);
        board.add (std::unique_ptr<juce::Component> (component));
        board.add (std::make_unique<VYXLabelComponent> (x, 6, juce::jmax (component->getWidth(), 90), 16, "caption", t,
                                                        shots.skin().getTypeface ("_klr_regular.stf"), 11.0f,
                                                        juce::Colour (0xffa2a5ab), juce::Justification::centredLeft));
        // The column is at least 90 wide to leave room for the caption, plus a gap of 16. A
        // control 60 wide at x 12 puts the next one at 118.
        x += juce::jmax (component->getWidth(), 90) + 16;
    }
    // x already includes the gap after the last control, which becomes the right margin.
    board.setSize (juce::jmax (width, x), height);
    shots.save (juce::String ("controls-") + name, board, juce::String ("Control templates: ") + name);
}

/** One control of a template at a position, bound to a parameter of the block. */
template <typename Control>
Control* make (Rig& rig, juce::uint16 block, const char* type, const juce::String& name, int x, int y, int parameter = 1,
               PickerWindow* picker = nullptr)
{
    // As in templateBoard, the position has to be exact because no page geometry is passed.
    QvEditorControl e;
    e.type = editorControlTypeOfName (type);
    e.hasParameter = true;
    e.parameterId = (juce::int16) parameter;
    e.name = name;
    e.hasExactPosition = true;
    e.exactX = x;
    e.exactY = y;
    auto made = rig.manager.createControl (block, &e, nullptr, false, picker);
    // If the factory made nothing, or something other than a Control, the unique_ptr keeps what
    // there is and destroys it on return. The caller then gets null, which is why the callers test
    // the result before they use it.
    auto* control = dynamic_cast<Control*> (made.get());
    if (control != nullptr)
        made.release();   // the caller's from here
    return control;
}

// Draws the same small grey text as templateBoard's captions. The height is fixed at 16, so at y 6
// it ends at 22, just above a control at 28.
void caption (ShotContext& shots, ScaledBoard& board, const juce::String& text, int x, int y, int width = 110)
{
    board.add (std::make_unique<VYXLabelComponent> (x, y, width, 16, "caption", text, shots.skin().getTypeface ("_klr_regular.stf"),
                                                    11.0f, juce::Colour (0xffa2a5ab), juce::Justification::centredLeft));
}

void toggleStates (ShotContext& shots, Rig& rig)
{
    ScaledBoard board;
    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    // Each entry is one column: a toggle with the bypass button below it, both in the same state.
    const struct { const char* what; bool on, enabled, modifier; } states[] = {
        { "off", false, true, false }, { "on", true, true, false }, { "on, modifier", true, true, true },
        { "disabled", false, false, false }, { "disabled, on", true, false, false },
    };
    int x = 12;
    for (const auto& st : states)
    {
        caption (shots, board, st.what, x, 6);
        if (auto* t = make<QvToggleCtrl> (rig, amp, "toggle", "Bright", x, 28))
        {
            // The toggle takes its state as a parameter value, 1 for on and 0 for off. The button
            // below takes a JUCE toggle state instead.
            t->showValue (st.on ? 1 : 0, 0, {});
            // Attached and enabled are separate flags. The board sets both from one field, so an
            // attached but switched-off modifier isn't shown.
            t->setModifierAttached (st.modifier);
            t->setModifierEnabled (st.modifier);
            t->setEnabled (st.enabled);
            board.add (std::unique_ptr<juce::Component> (t));
        }
        if (auto* b = make<juce::Button> (rig, amp, "btnBypass", "Bypass", x, 90))
        {
            b->setToggleState (st.on, juce::dontSendNotification);
            // The button was made as a juce::Button, which has no modifier calls. The cast back to
            // the parameter side can't fail, because createControl returned the object as one.
            dynamic_cast<VYXEffectParam*> (b)->setModifierAttached (st.modifier);
            dynamic_cast<VYXEffectParam*> (b)->setModifierEnabled (st.modifier);
            b->setEnabled (st.enabled);
            board.add (std::unique_ptr<juce::Component> (b));
        }
        // The column advances even when a control wasn't made. Five columns of 120 from x 12 give
        // a board 612 wide.
        x += 120;
    }
    board.setSize (x, 130);
    shots.save ("controls-toggle-states", board, "Toggles and the bypass button: off, on, with a modifier, disabled");
}

void dropDownStates (ShotContext& shots, Rig& rig)
{
    ScaledBoard board;
    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    // Fills a drop-down with numbered items and no picker. The numbers shown count from 1 and the
    // values from 0: item 2, Triangle, gets the short text "3" with two spaces and the value 2.
    auto fill = [] (QvDropDownCtrl& d, const juce::StringArray& names, int shown) {
        juce::StringArray shortTexts;
        juce::Array<int> values;
        for (int i = 0; i < names.size(); ++i)
        {
            shortTexts.add (juce::String (i + 1) + "  ");
            values.add (i);
        }
        d.setPickerAndItemsFromArrays (nullptr, shortTexts, names, values, {}, shown);
    };
    const juce::StringArray waves { "Off", "Sine", "Triangle", "Square" };
    // The field shown is an index into waves, so it has to stay between 0 and 3. For the LFO
    // entries it also decides which value picture appears.
    const struct { const char* what; const char* type; int shown; bool enabled, modifier, numbered; } states[] = {
        { "normal", "dropdown1", 1, true, false, false },
        { "modifier", "dropdown1", 2, true, true, false },
        { "disabled", "dropdown1", 1, false, false, false },
        { "number: name", "dropdownCabVelkor", 2, true, false, true },
        { "LFO, value picture", "dropdown1LFO", 1, true, false, false },
        { "LFO, square", "dropdown1LFO", 3, true, false, false },
        { "LFO, off", "dropdown1LFO", 0, true, false, false },
    };
    int x = 12;
    for (const auto& st : states)
    {
        caption (shots, board, st.what, x, 6, 150);
        if (auto* d = make<QvDropDownCtrl> (rig, amp, st.type, "Wave", x, 28))
        {
            fill (*d, waves, st.shown);
            // Only the numbered entry shows the short text together with the name.
            d->setShortTextAndName (st.numbered);
            d->setSelectedIndex (st.shown, false);
            d->setModifierAttached (st.modifier);
            d->setModifierEnabled (st.modifier);
            d->setEnabled (st.enabled);
            // The step depends on the width of the control made, as the templates differ. A
            // control that couldn't be made leaves x where it was.
            x += d->getWidth() + 24;
            board.add (std::unique_ptr<juce::Component> (d));
        }
    }
    board.setSize (x, 84);
    shots.save ("controls-dropdown-states", board, "Drop-downs: normal, modifier, disabled, number and name, value pictures");

    // A long list opens the shared picker over the page. The page owns the
    // picker and outlives the drop-downs that share it.
    PickerWindowComponent::Services services;
    services.skin = &shots.skin();
    // A fixed answer keeps the real keyboard's state out of the shot.
    services.ctrlHeld = [] { return false; };
    // Declared before pickerBoard, so the board and the drop-down on it are destroyed first, while
    // the picker they point to still exists.
    PickerWindowComponent picker (services, 1280, 932, "PickerWindow");
    ScaledBoard pickerBoard;
    if (auto* d = make<QvDropDownCtrl> (rig, amp, "dropdown1p5", "Amp Type", 12, 12, 1, &picker))
    {
        juce::StringArray names;
        for (int i = 0; i < 48; ++i)
            names.add ("Amp model " + juce::String (i + 1));
        juce::StringArray shortTexts;
        juce::Array<int> values;
        for (int i = 0; i < names.size(); ++i)
        {
            // Two digits with a leading zero keep the numbers equally wide in the list: "01" to
            // "48", each followed by two spaces.
            shortTexts.add (juce::String (i + 1).paddedLeft ('0', 2) + "  ");
            values.add (i);
        }
        // Index 4 is current, which is the item "05", "Amp model 5".
        d->setPickerAndItemsFromArrays (&picker, shortTexts, names, values, {}, 4);
        // Both flags are set before open, so that the list has them when it is first shown.
        d->showManageButton = true;
        d->showCurrentMarker = true;
        pickerBoard.add (std::unique_ptr<juce::Component> (d));
        // Added by reference and not through add, so the board doesn't own the picker, which is a
        // local here. addChildComponent also leaves its visibility unchanged, so opening the list
        // is what has to show it.
        pickerBoard.addChildComponent (picker);
        d->open (false);
        // Runs the message loop for 20 ms, so that work posted while opening is done before the
        // picture is taken.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    // The same size as the picker was given, so the picker's whole area fits on the board.
    pickerBoard.setSize (1280, 932);
    shots.save ("controls-dropdown-picker", pickerBoard, "A list of 48 items opens the picker over the page, the current item selected, Manage shown");
}

void meterAndGraphStates (ShotContext& shots, Rig& rig)
{
    ScaledBoard board;
    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    // Read as linear gain, 0.3 is about -10.5 dB, 0.95 about -0.4 dB and 4.0 about 12 dB, the top
    // of the range set below. Zero has no finite level in dB and stands for the bottom of the
    // range, -60 dB.
    const struct { const char* type; float gain; } meters[] = {
        { "meterGainVert", 0.0f }, { "meterGainVert", 0.3f }, { "meterGainVert", 0.95f }, { "meterGainVert", 4.0f },
        { "meterVuVert", 0.5f }, { "meterGainHeadroom", 1.0f }, { "meterRelVertNoReadout", 0.6f },
    };
    int x = 12;
    for (const auto& m : meters)
    {
        if (auto* meter = make<QvMeterCtrl> (rig, amp, m.type, "Level", x, 28))
        {
            meter->setDbRange (-60.0f, 12.0f);
            meter->setMarker (true, juce::Colour (0xffe5484d));
            meter->setMarkerPosition (0.7f);
            // The text is a fixed sample for these meters and isn't worked out from the gain.
            meter->setMeterValue (m.gain, "60 %");
            // The caption comes after the meter because its width follows the meter's. It drops
            // the common prefix, so "meterGainVert" reads "GainVert".
            caption (shots, board, juce::String (m.type).fromFirstOccurrenceOf ("meter", false, false), x, 6, meter->getWidth() + 20);
            x += meter->getWidth() + 22;
            board.add (std::unique_ptr<juce::Component> (meter));
        }
    }
    // The horizontal meter keeps the factory's own range and marker settings, and it has no
    // caption.
    if (auto* meter = make<QvMeterCtrl> (rig, amp, "meterRelHorzNoReadout", "Input", x, 28))
    {
        meter->setMeterValue (0.45f, {});
        x += meter->getWidth() + 16;
        board.add (std::unique_ptr<juce::Component> (meter));
    }
    board.setSize (x, 240);
    shots.save ("controls-meter-states", board, "Meters: silent (-60 dB), low, pre-clip, clip, vu, headroom, relative, marker at 70 %");

    ScaledBoard graphs;
    const char* types[] = { "graph_eq", "graph_lfo", "graph_rta" };
    // The graphs are stacked. Each one sits 18 below its caption, and the next caption starts 6
    // below the graph: 24 is added to the height, of which 18 is the caption's share.
    int y = 6;
    for (auto* type : types)
    {
        caption (shots, graphs, type, 12, y);
        if (auto* g = make<QvGraphCtrl> (rig, amp, type, type, 12, y + 18))
        {
            std::vector<float> curve (128), second (128);
            for (size_t i = 0; i < curve.size(); ++i)
            {
                // Dividing by 127 and not 128 lets t run from exactly 0 to exactly 1 over the 128
                // points.
                const float t = (float) i / 127.0f;
                // The LFO curve is two full sine periods between -1 and 1, about zero. The other
                // graphs get values between 0 and 1: a wave around 0.45 that dies away to 0.45 at
                // the right edge.
                curve[i] = juce::String (type) == "graph_lfo" ? std::sin (t * juce::MathConstants<float>::twoPi * 2.0f)
                                                              : 0.45f + 0.25f * std::sin (t * 7.0f) * (1.0f - t);
                second[i] = 0.5f + 0.2f * std::cos (t * 5.0f);
            }
            g->setTraceData (0, curve.data(), (int) curve.size());
            // Only the equaliser gets the second curve, which stays between 0.3 and 0.7.
            if (juce::String (type) == "graph_eq")
                g->setTraceData (1, second.data(), (int) second.size());
            y += g->getHeight() + 24;
            graphs.add (std::unique_ptr<juce::Component> (g));
        }
    }
    graphs.setSize (464, y);
    shots.save ("controls-graph-states", graphs, "Graphs: an equaliser with two traces, an LFO about the centre, an analyser in bars");
}

void cabControlStates (ShotContext& shots, Rig& rig)
{
    ScaledBoard board;
    const auto cab = (juce::uint16) firstBlockOfType (cabType);
    auto* manager = &rig.manager;
    juce::ignoreUnused (manager);
    // With byKind false the kind no longer affects the colour, but it still chooses the sample
    // text.
    const struct { const char* what; bool byKind; int kind; bool drag; } labels[] = {
        { "standard", true, 0, false }, { "Densiq", true, 1, false }, { "no kinds (old firmware)", false, 0, false },
        { "a file dragged over", true, 0, true },
    };
    int y = 6;
    for (const auto& l : labels)
    {
        caption (shots, board, l.what, 12, y, 200);
        if (auto* label = make<CabNameLabel> (rig, cab, "labelCabName", "Name 1", 12, y + 18))
        {
            label->setColourByKind (l.byKind);
            label->setText (l.kind == 0 ? "Greenback 4x12 57 Cap" : "Room 2x12 Densiq", juce::dontSendNotification);
            // The colour is picked in two steps: plain when kinds aren't shown, else by kind. The
            // Densiq entry (true, 1) gets the high resolution colour, while the old firmware entry
            // (false, 0) gets the plain one although its kind is 0.
            label->setColour (juce::Label::textColourId, juce::Colour (! l.byKind ? CabNameLabel::plainColour
                                                                       : l.kind == 0 ? CabNameLabel::standardColour
                                                                                     : CabNameLabel::highResolutionColour));
            // Calls the drag handler directly, as no real drag takes place. No exit follows, so
            // the outline is still there when the board is saved.
            if (l.drag)
                label->fileDragEnter ({ "/tmp/room.wav" }, 10, 10);
            board.add (std::unique_ptr<juce::Component> (label));
        }
        y += 48;
    }
    caption (shots, board, "cabinet number", 12, y);
    if (auto* number = make<CabNumReadout> (rig, cab, "readoutCabNumber", "Picker 1", 12, y + 18))
    {
        number->showValue (11, 0, {});
        board.add (std::unique_ptr<juce::Component> (number));
    }
    caption (shots, board, "disabled", 110, y);
    if (auto* number = make<CabNumReadout> (rig, cab, "readoutCabNumber", "Picker 2", 110, y + 18))
    {
        // The disabled readout shows value 0, the one beside it 11.
        number->showValue (0, 0, {});
        number->setEnabled (false);
        board.add (std::unique_ptr<juce::Component> (number));
    }
    caption (shots, board, "being typed", 194, y, 80);
    if (auto* number = make<CabNumReadout> (rig, cab, "readoutCabNumber", "Picker 3", 194, y + 18))
    {
        number->showValue (11, 0, {});
        // Put on the board before editing starts, so that the editor opens inside a control that
        // already has its parent.
        board.add (std::unique_ptr<juce::Component> (number));
        number->getReadout()->setVisible (true);
        number->getReadout()->showTextEditor();
        // The pointer is null when no editor is open. The text is set without a change message and
        // nothing here commits it, so 127 is only typed text and the control's value remains 11.
        if (auto* editor = number->getReadout()->getCurrentTextEditor())
            editor->setText ("127", false);
    }
    y += 52;
    caption (shots, board, "notes", 12, y);
    AttributedLabelProperties notes;
    notes.font = juce::Font (shots.skin().getTypeface ("_klr_regular.stf"));
    notes.font.setHeight (12.0f);
    notes.colour = juce::Colour (0xffa2a5ab);
    // Square brackets change the size and colour of the text after them. The source's "\\n"
    // reaches the label as a backslash and an n, not as a line feed, so the label has to turn it
    // into a line break. The bold tag is there to show a tag that stays in the text.
    auto attributedLabel = AttributedLabel::createFromSettings (
        &shots.skin(), notes,
        "[font_size=14, font_color=\"ffE8E8EA\"]Greenback 4x12[font_size=12, font_color=\"ffA2A5AB\"]\\n"
        "Mic 57 on cap edge, 2 in.\\n[font_color=\"ff30A46C\"]Densiq capture [bold=1] kept as text",
        240, 0);
    // The plain pointer is used to place and measure the label. Its height depends on the text, so
    // the left column's end is known only now.
    auto* attributed = attributedLabel.get();
    attributed->setTopLeftPosition (12, y + 18);
    y += 18 + attributed->getHeight() + 12;
    board.add (std::move (attributedLabel));

    // The right column has fixed heights of its own and doesn't follow y, so changes to the left
    // column don't move it.
    int vx = 280;
    caption (shots, board, "speaker position: centre", vx, 6, 249);
    if (auto* v = make<VelkorControl> (rig, cab, "velkorControl", "Velkor 1", vx, 24))
    {
        board.add (std::unique_ptr<juce::Component> (v));
        // The bool selects one of two axes and the number is the offset along it. Both axes are
        // set, so the picture doesn't depend on the control's initial position.
        v->setMicPosition (false, 0.0f);
        v->setMicPosition (true, 0.0f);
    }
    caption (shots, board, "moved out and down", vx, 218, 249);
    if (auto* v = make<VelkorControl> (rig, cab, "velkorControl", "Velkor 2", vx, 236))
    {
        board.add (std::unique_ptr<juce::Component> (v));
        v->setMicPosition (false, 0.6f);
        v->setMicPosition (true, 0.4f);
    }
    // The left column ends at 280 plus the height of the notes, so 436 decides the board's height
    // until the notes are taller than 156. The width is 280 + 249 + 16 = 545.
    board.setSize (vx + 249 + 16, juce::jmax (y, 436));
    shots.save ("controls-cab-states", board, "The cab controls: names by resolution kind, drag-over outline, cabinet number (shown, disabled, being typed), notes, speaker position");
}

/** The geometry our skin gives a page layout, its grids moved so that the
    parameters start near the board's corner (the editor puts the block's
    picture left of them). */
QvPageLayout galleryGeometryOf (SkinManager& skin, int layoutId)
{
    // Stays as constructed when the skin has no page layout of that name, so the caller gets a
    // usable object in either case.
    QvPageLayout page;
    juce::String name;
    // The skin names its layouts while the editor's pages carry a number, so the number is first
    // turned into a name. An entry with id -1 ends the table.
    for (auto* row = pageLayoutIdNames; row->id != -1; ++row)
        if (row->id == layoutId)
            name = row->text;
    if (auto* root = skin.getSkinXml())
        if (auto* layouts = root->getChildByName ("PageLayouts"))
            for (auto* e : layouts->getChildWithTagNameIterator ("PageLayout"))
                if (e->getStringAttribute ("name") == name)
                {
                    // One shift moves both grids, which keeps the mixer's distance from the
                    // parameters. With parametersX 300 and mixerX 700 the shift is 284: the
                    // parameters go to 16 and the mixer to 416, still 400 apart.
                    const int shiftX = e->getIntAttribute ("parametersX") - 16;
                    const int shiftY = e->getIntAttribute ("parametersY") - 40; // room for the section labels above
                    page.parametersX = 16;
                    page.parametersY = 40;
                    // Spacings are distances between cells, so they are copied without the shift.
                    page.parametersSpacingX = e->getIntAttribute ("parametersSpacingX");
                    page.parametersSpacingY = e->getIntAttribute ("parametersSpacingY");
                    page.mixerX = e->getIntAttribute ("mixerX") - shiftX;
                    page.mixerY = e->getIntAttribute ("mixerY") - shiftY;
                    page.mixerSpacingX = e->getIntAttribute ("mixerSpacingX");
                    page.mixerSpacingY = e->getIntAttribute ("mixerSpacingY");
                    break;
                }
    return page;
}

/** A block's first page as the factory builds it from our layout, the
    skin's page geometry and the simulated unit's definitions, with plausible
    values shown. */
void layoutPage (ShotContext& shots, Rig& rig, int effectType, const juce::String& shotName, const juce::String& blockName)
{
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();
    // TQ5_SOURCE_DIR is set at compile time, so the layouts are read from the source tree, which
    // has to be there when the tool runs.
    loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
    auto* set = layouts.findEffectLayout (effectType);
    // Without a layout, a variant or a page nothing is saved. The test also makes the two [0]
    // accesses below valid.
    if (set == nullptr || set->variants.isEmpty() || set->variants[0]->pages.isEmpty())
        return;

    // Points into layouts, which therefore has to live until the caption is written at the end.
    auto* first = set->variants[0]->pages[0];
    const auto page = galleryGeometryOf (shots.skin(), first->layout);
    const auto block = (juce::uint16) firstBlockOfType (effectType);
    ScaledBoard board (juce::Colour (0xff25262a));
    // 400 by 200 is the smallest board. The loop only makes it larger.
    int index = 0, right = 400, bottom = 200;
    for (auto* c : first->parameterControls)
    {
        // The definition has to be in rig.effects before createControl runs, because the factory
        // looks parameters up there.
        if (c->hasParameter)
            sim::SimParameterDefinitions::get().storeInto (rig.effects, block, c->parameterIdAsUnsigned());
        // Unlike on the template boards, the page geometry is passed, so a control without an
        // exact position can be placed in the page's grid.
        auto* binding = rig.manager.createControl (block, c, &page, false).release();   // the board owns it
        if (auto* component = dynamic_cast<juce::Component*> (binding))
        {
            // Controls that show a text or a cabinet number are tested first, as the general
            // showValue below would give them a knob's number. A drop-down counts here only if it
            // has items, which also keeps the modulo from dividing by zero. With 4 items, index 7
            // selects item 3.
            if (auto* label = dynamic_cast<CabNameLabel*> (component))
                label->setText ("Greenback 4x12 57 Cap", juce::dontSendNotification);
            else if (auto* number = dynamic_cast<CabNumReadout*> (component))
                number->showValue (11, 0, {});
            else if (auto* notes = dynamic_cast<AttributedLabel*> (component))
                notes->setText ("Mic 57, cap edge");
            else if (auto* list = dynamic_cast<QvDropDownCtrl*> (component); list != nullptr && list->getItemCount() > 0)
                list->setSelectedIndex (index % list->getItemCount(), false);
            else
                showValue (binding, index);
            // Counts only the components made, so the sample values keep changing from one control
            // to the next.
            ++index;
            board.add (std::unique_ptr<juce::Component> (component));
            // Follows the outermost control and leaves a margin of 16 there.
            right = juce::jmax (right, component->getRight() + 16);
            bottom = juce::jmax (bottom, component->getBottom() + 16);
        }
    }
    board.setSize (right, bottom);
    shots.save (shotName, board, "The " + blockName + " block's first page \"" + first->name + "\", built by the control factory");
}

ShotSheet sheet ("controls", [] (ShotContext& shots) {
    // One rig serves all the boards of this sheet, so definitions stored by one call are still
    // there for the later ones.
    Rig rig (shots.skin());
    templateBoard (shots, rig, "knobs", TrevControlManager::knobTemplateNames(), 400, 150);
    templateBoard (shots, rig, "sliders", TrevControlManager::sliderTemplateNames(), 300, 290);
    templateBoard (shots, rig, "slider-bars", TrevControlManager::sliderBarTemplateNames(), 300, 90);
    templateBoard (shots, rig, "buttons", TrevControlManager::paintedButtonTemplateNames(), 300, 70);
    templateBoard (shots, rig, "labels", { "sectionLabel", "labelBold", "labelModifier", "labelExpertHeader", "labelMenuArrow" }, 300, 60);
    templateBoard (shots, rig, "readouts", TrevControlManager::readoutTemplateNames(), 300, 70);
    // Stores the Amp's definitions in the rig. The boards below bind to the same Amp block and are
    // made with them present, the boards above without, so moving this call can change how the
    // others look.
    layoutPage (shots, rig, ampType, "controls-amp-page", "Amp");
    templateBoard (shots, rig, "toggles", { "toggle", "toggleHorz", "toggle-halfwidth", "toggleCompact", "togglePerform" }, 300, 80);
    templateBoard (shots, rig, "looper-toggles", { "toggle-looper-record", "toggle-looper-play", "toggle-looper-overdub",
                                                   "toggle-looper-once", "toggle-looper-reverse", "toggle-looper-undo" }, 300, 80);
    templateBoard (shots, rig, "parameter-buttons", { "btnBypass", "btnIgnoreScene", "btnKillDry", "btnSquareReverse" }, 300, 64);
    templateBoard (shots, rig, "dropdowns-1", { "dropdown1", "dropdown1mhz", "dropdown1LFO", "dropdown1Tight", "dropdown1TightXtra",
                                                "dropdown1Tight1Line", "dropdown1p5" }, 300, 84);
    templateBoard (shots, rig, "dropdowns-2", { "dropdown1p5Tight", "dropdown1p5Tight1Line", "dropdown1p5ThinTight1Line",
                                                "dropdown1p5NoLabel", "dropdown1p5Mini", "dropdownThin1Line" }, 300, 84);
    templateBoard (shots, rig, "dropdowns-3", { "dropdownThin2Line", "dropdownCompact", "dropdownCompact2", "dropdownCompact3",
                                                "dropdownNoLabel", "dropdownMini", "dropdownMiniReadout", "dropdownCabBank" }, 300, 84);
    templateBoard (shots, rig, "dropdowns-4", { "dropdownCabVelkor", "dropdownPerform", "dropdownLeftLabel", "dropdownLeftLabelShort",
                                                "dropdownLeftLabelLong" }, 300, 84);
    templateBoard (shots, rig, "dropdowns-5", { "dropdownExpert", "dropdownExpertSmall", "dropdown1LFO-Off" }, 300, 84);
    templateBoard (shots, rig, "meters", TrevControlManager::meterTemplateNames(), 300, 250);
    templateBoard (shots, rig, "readout-controls", TrevControlManager::readoutCtrlTemplateNames(), 300, 84);
    templateBoard (shots, rig, "graphs-1", { "graph3", "graph4", "graph_eq" }, 300, 230);
    templateBoard (shots, rig, "graphs-2", { "graph_lfo", "graph_trem", "graph_phaser" }, 300, 230);
    templateBoard (shots, rig, "graphs-3", { "graph_reverb", "graph_filter", "graph_megatap" }, 300, 230);
    templateBoard (shots, rig, "graphs-4", { "graph_modifier", "graph_comp_studio", "graph_peq" }, 300, 230);
    templateBoard (shots, rig, "graphs-5", { "graph_adsr", "graph_adsr_marker", "graph_rta" }, 300, 230);
    templateBoard (shots, rig, "graphs-6", { "graph_eqMatch", "graph_eqMatch2", "graph_eqMatch3" }, 300, 230);
    templateBoard (shots, rig, "graphs-7", { "graph_looper", "graph_cab", "graph_cabZoom" }, 300, 230);
    templateBoard (shots, rig, "graphs-8", { "graph_cab_mm", "graph_cabZoom_mm" }, 300, 230);
    // templateBoard binds these to the Amp block. cabControlStates shows the same templates bound
    // to a real Cab block and in their different states.
    templateBoard (shots, rig, "cab", { "labelCabName", "readoutCabNumber", "labelAttributed", "velkorControl" }, 300, 230);
    toggleStates (shots, rig);
    dropDownStates (shots, rig);
    meterAndGraphStates (shots, rig);
    cabControlStates (shots, rig);
    // Comes last, so the Cab's definitions aren't yet stored when cabControlStates makes its
    // controls.
    layoutPage (shots, rig, cabType, "controls-cab-page", "Cab");
});
} // namespace
