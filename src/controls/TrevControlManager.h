#pragma once

#include "controls/AttributedLabel.h"
#include "controls/CabNumReadout.h"
#include "controls/NamMetadataText.h"
#include "controls/PickerWindow.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvRotaryKnob.h"
#include "controls/QvSliderComponent.h"
#include "controls/QvToggleCtrl.h"
#include "controls/VelkorControl.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/LabelProperties.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXSliderBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

class SkinManager;
class EffectManager;
class EffectLayoutManager;
class TrevGlobalConfiguration;
class TrevDeviceManager;
class ImageDepot;
class EditorControl;
class PageLayout;
class VYXEffectParam;
class VYXLabelComponent;
class LanguageFile;
class CabLabelDevice;
class NamModelDropdown;
struct SLC_ITEM;

/** The resolution-kind caption of a list item: its letter, colour and word
    (kind 0 standard, 1 Densiq, 2 Plenix; -1 none). */
struct ItemKindCaption
{
    bool present = false;
    juce::String text;
    juce::uint32 colour = 0;
    juce::String word;
    int kind = -1;
};

/** The one factory of parameter controls and the maker of the choice lists
    drop-downs show.

    The services it reaches are handed over once at construction; any may be
    absent (tests, or a start-up that failed part-way) and every use checks.

    Threads: message thread only.
*/
class TrevControlManager
{
public:
    struct Services
    {
        SkinManager* skinManager = nullptr;
        EffectManager* effectManager = nullptr;
        EffectLayoutManager* layoutManager = nullptr;
        TrevGlobalConfiguration* configuration = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        ImageDepot* imageDepot = nullptr;
        const LanguageFile* languageFile = nullptr; // the cab name label's texts
    };

    explicit TrevControlManager (const Services& services);
    virtual ~TrevControlManager();

    /** Appends the choices of a parameter of a block: a numbering text per
        item ("01  "), the item texts and the values they send. extras is
        never touched. True when a list was built (possibly empty); false when
        the caller must fill its drop-down some other way, with the lists
        untouched. */
    virtual bool buildChoiceList (juce::uint16 blockId, juce::uint16 parameterId, juce::StringArray& shortTexts,
                                  juce::StringArray& names, juce::Array<int>& values, juce::Array<int>& extras) = 0;

    /** Fills the template records from the skin's GenericControls section:
        each `Widget` element whose name is a template name is read into that
        template's record (a later element of the same name wins). Nothing
        without a skin, a document or the section. */
    void loadGenericControls (const SkinManager* skin);

    /** Turns one layout entry into a placed widget bound to its parameter.
        The caller owns the widget (the returned binding is a
        juce::Component) and adds it to its page. nullptr for no entry, a
        spacer, an unknown type, a template the skin lacks (for the kinds
        that need theirs; the NAM model drop-down is made without its
        template too). Drop-downs open their long lists in the picker when
        one is given. */
    virtual std::unique_ptr<VYXEffectParam> createControl (juce::uint16 blockId, const EditorControl* entry,
                                                           const PageLayout* page, bool mixer,
                                                           PickerWindow* picker = nullptr);

    /** The badge of a resolution kind from the image depot; false without a
        depot, for a kind outside 0..2 and when the skin gives it no letter. */
    bool getItemKindCaption (int kind, ItemKindCaption& out) const;

    /** Marks a list item with its kind: the badge when there is one, else the
        kind's icon when the depot has one, else only the item's owner flag
        (set for a standard item, cleared for the others; a badge clears it
        too). Nothing without an item. */
    void applyItemKindBadge (SLC_ITEM* item, int kind) const;

    /** The arrow label of menus: the factory's `labelMenuArrow` look unless
        settings are given; always made. */
    std::unique_ptr<VYXLabelComponent> createMenuArrowLabel (const LabelProperties* settings = nullptr) const;

    /** Whether the skin gave a template of that name. */
    bool hasTemplate (const juce::String& name) const;

    /** The template names the factory makes widgets from. */
    static const juce::StringArray& knobTemplateNames();
    static const juce::StringArray& sliderTemplateNames();
    static const juce::StringArray& sliderBarTemplateNames();
    static const juce::StringArray& paintedButtonTemplateNames();
    static const juce::StringArray& labelTemplateNames();
    static const juce::StringArray& readoutTemplateNames();
    static const juce::StringArray& toggleTemplateNames();
    static const juce::StringArray& paramButtonTemplateNames();
    static const juce::StringArray& dropDownTemplateNames();
    static const juce::StringArray& meterTemplateNames();
    static const juce::StringArray& graphTemplateNames();
    static const juce::StringArray& readoutCtrlTemplateNames();

    const Services& getServices() const noexcept { return services; }

protected:
    Services services;

    std::map<juce::String, KnobProperties> knobs;
    std::map<juce::String, SliderProperties> sliders;
    std::map<juce::String, SliderBarProperties> sliderBars;
    std::map<juce::String, PaintedButtonProperties> paintedButtons;
    std::map<juce::String, LabelProperties> labels;
    std::map<juce::String, ReadoutProperties> readouts;
    std::map<juce::String, ToggleProperties> toggles;
    std::map<juce::String, ParamButtonProperties> paramButtons;
    std::map<juce::String, DropDownProperties> dropDowns;
    std::map<juce::String, MeterCtrlProperties> meters;
    std::map<juce::String, GraphProperties> graphs;
    std::map<juce::String, ReadoutCtrlProperties> readoutCtrls;
    std::map<juce::String, CabNumReadoutProperties> cabNumReadouts;
    std::map<juce::String, VelkorControlProperties> velkorControls;
    std::map<juce::String, AttributedLabelProperties> attributedLabels;
    std::map<juce::String, NamMetadataTextProperties> namTexts;

    /** The cab name labels' view of the device manager (none without one). */
    std::unique_ptr<CabLabelDevice> cabSource;

private:
    /** What a layout entry says of its control, with its parameter's definition. */
    struct ControlSpec;
    /** The widget made for an entry, with the kinds that get more after binding. */
    struct MadeControl;

    ControlSpec describeControl (juce::uint16 argumentBlock, const EditorControl& entry, const PageLayout* page,
                                 bool mixer) const;
    // One maker per kind of widget; each answers false for a type of another kind.
    bool makeValueWidget (const ControlSpec& spec, MadeControl& made) const;
    std::unique_ptr<NamModelDropdown> makeNamModelDropdown() const;
    bool makeLabelWidget (const ControlSpec& spec, MadeControl& made) const;
    bool makeReadoutWidget (const ControlSpec& spec, MadeControl& made) const;
    void shapeLabel (const ControlSpec& spec, VYXLabelComponent& label) const;
    void fillChoiceList (const ControlSpec& spec, MadeControl& made, PickerWindow* picker);
    void bindControl (const ControlSpec& spec, MadeControl& made) const;
    void applyUserSettings (const ControlSpec& spec, MadeControl& made) const;
    void finishGraphAndList (const ControlSpec& spec, MadeControl& made) const;

    JUCE_DECLARE_NON_COPYABLE (TrevControlManager)
};

/** A copy of the skin drawable the element's `image` names, placed at the
    element's `positionX`, `positionY` (default 0) at the copy's own size;
    nullptr without a skin or element, for an unknown name and for a drawable
    that is not a composite (SVG). The caller owns it. */
std::unique_ptr<juce::DrawableComposite> createSkinDrawable (const SkinManager* skin, const juce::XmlElement* element);
