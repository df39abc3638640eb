/*
 * Builds the songs and set-lists overlay and its fixed layout; polling, replies and edits are only
 * declared in the class. The constructor turns the skin's SongSetListDlg section into widgets, one
 * element at a time, and then adds the two tables, the dividers and the song picker at coordinates
 * set in code. The builders share the members declared in the header: an element that is missing
 * from the skin leaves its pointer null, so later code tests a widget before using it. Most
 * widgets report back to the dialog as a change, button or text listener.
 */
#include "performance/songs/dialog/SongSetListDlg.h"

#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXControlField.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXLine.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/builders/SkinWidgetBuilders.h"

// In dialog coordinates: the panel spans x 13 to 1268 and y 6 to 926 inside the 1280 x 932
// overlay. Its top-left corner is also the offset added to most skin positions, so moving the
// panel moves those widgets, but not the parts placed with literal numbers such as the tables and
// dividers.
const juce::Rectangle<int> SongSetListDlg::panelBounds { 13, 6, 1255, 920 };

namespace
{
// Section k sits 58 * k pixels below the first. At 26 pixels a row, the 32 slots need 832 pixels,
// which is exactly the height given to the set-list table.
constexpr int rowPitch = 58, tableRowHeight = 26;
// The 95 characters from space to tilde, used as the allowed set for names. Both ends are
// included, so accented letters and control characters cannot be typed.
const juce::String printable = [] {
    juce::String s;
    for (juce::juce_wchar c = 0x20; c <= 0x7e; ++c)
        s += juce::String::charToString (c);
    return s;
}();
// Indexed by set list counted from 0, two by two: 1 and 2 above, 3 and 4 below. These are dialog
// coordinates, with no panel offset to add. The table needs at least
// SongParameterMap::setListCount entries, since the button loop indexes it without a check.
const juce::Point<int> setListButtonPlaces[] = { { 38, 91 }, { 71, 91 }, { 38, 123 }, { 71, 123 } };

// The palette the dialog draws its own parts in (the skin gives the rest).
constexpr juce::uint32 windowColour = 0xff1C1D20u, panelColour = 0xff25262Au, borderColour = 0xff45474Du,
                       textColour = 0xffE8E8EAu, secondaryTextColour = 0xffA2A5ABu, accentColour = 0xffFFBC00u,
                       accentDimColour = 0xffA47C16u;

// Skin positions inside the panel are relative to its corner; adding this point turns them into
// dialog coordinates.
juce::Point<int> panelOffset() { return SongSetListDlg::panelBounds.getPosition(); }
} // namespace

SongSetListDlg::SongSetListDlg (const Services& s) : QvComponentComm (s.comm), services (s)
{
    setName ("SongSetListDlg");
    setTitle ("Songs and set lists");
    setBounds (0, 0, 1280, 932);
    setUnscaledBounds (0, 0, 1280, 932);
    // The models get their owner before buildTables attaches them to tables, which may query a
    // model as soon as they have it.
    songsModel.setOwner (this);
    setListModel.setOwner (this);
    // The skin widgets come before the tables, so the tables and the picker are added later and
    // lie above ordinary skin widgets where they overlap.
    buildFromSkin();
    buildTables();
    // Registers the block that holds the song data, so that changes of its counter are reported to
    // onWatchedBlock.
    getWatchedBlocks().add ((juce::int16) SongParameterMap::block);
    setWantsKeyboardFocus (true);
    showHelpLinkForSetting();
}

SongSetListDlg::~SongSetListDlg()
{
    // The worker is declared before the widgets and would otherwise be destroyed after them.
    // Stopping and deleting it here ends the job while the whole dialog still exists.
    if (worker != nullptr)
        worker->stop();
    worker.reset();
    if (auto* manager = getServices().deviceManager)
    {
        // Both calls name this dialog: it stops listening, and it gives up its own hold on block
        // polling in case it is destroyed while still open.
        manager->removeChangeListener (this);
        manager->setBlockPollingEnabled (true, this);
    }
    if (songTable != nullptr)
        songTable->setLookAndFeel (nullptr);
    // Members are destroyed in reverse order of declaration, so searchLook goes before editSearch.
    // The field must no longer refer to it by then.
    if (editSearch != nullptr)
        editSearch->setLookAndFeel (nullptr);
}

//==============================================================================
std::unique_ptr<VYXLabelComponent> SongSetListDlg::makeLabel (const juce::XmlElement& e, juce::Point<int> offset)
{
    // The look is read from the element, then the finished label is moved by the offset. The
    // caller owns the result and has to keep it, because the parent component holds only a plain
    // pointer. Null means that no label could be made, and nothing was added to the dialog.
    LabelProperties look;
    VYXLabelComponent::readSkinSettings (services.skin, &e, look);
    auto label = VYXLabelComponent::createFromSettings (look);
    if (label == nullptr)
        return nullptr;
    label->juce::Component::setName (e.getStringAttribute ("name"));
    label->setTopLeftPosition (label->getPosition() + offset);
    addAndMakeVisible (*label);
    return label;
}

std::unique_ptr<VYXLabelComponent> SongSetListDlg::makeEditLabel (const juce::XmlElement& e, juce::Point<int> offset, int length,
                                                                  const juce::String& allowed)
{
    auto label = makeLabel (e, offset);
    if (label == nullptr)
        return nullptr;
    // A single click opens the editor. The last argument makes loss of focus keep the typed text
    // instead of discarding it, so clicking elsewhere commits an edit just as Return does.
    label->setEditable (true, false, false);
    label->setColour (juce::Label::outlineColourId, juce::Colour (borderColour));
    label->setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (accentColour));
    label->setInputRestrictions (length, allowed);
    label->enableClickEvents (true);
    // Edits and clicks both arrive in changeListenerCallback, which has to tell the sources apart
    // by pointer.
    label->addChangeListener (this);
    return label;
}

std::unique_ptr<VYXLabelComponent> SongSetListDlg::makeArrow (const juce::XmlElement& e, juce::Point<int> offset)
{
    std::unique_ptr<VYXLabelComponent> arrow;
    // With a control manager the arrow has the look shared by the program's menu arrows; without
    // one a plain label takes its place, so the dialog can still be built. Name, bounds, tooltip
    // and listener are set below for both.
    if (services.controls != nullptr)
        arrow = services.controls->createMenuArrowLabel();
    else
    {
        arrow = std::make_unique<VYXLabelComponent>();
        arrow->setText (juce::String::charToString ((juce::juce_wchar) 0xC9), juce::dontSendNotification);
        arrow->setAlwaysOnTop (true);
        arrow->enableClickEvents (false);
    }
    arrow->juce::Component::setName (e.getStringAttribute ("name"));
    // The element may give the shared arrow a colour of its own.
    if (e.hasAttribute ("fontColor"))
        arrow->setNormalTextColour (juce::Colour (parseSkinColour (e.getStringAttribute ("fontColor"))));
    arrow->setBounds (skinRectangle (e, "bounds") + offset);
    arrow->setTooltip (e.getStringAttribute ("toolTip"));
    arrow->addChangeListener (this);
    addAndMakeVisible (*arrow);
    return arrow;
}

void SongSetListDlg::buildFromSkin()
{
    auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = document != nullptr ? document->getChildByName ("SongSetListDlg") : nullptr;
    // Without a skin, a document or the section, no skin widget is made and their pointers stay
    // null. The constructor still goes on to build the tables.
    if (section == nullptr)
        return;
    // The four tag names are handled group by group, whatever their order in the document. Within
    // a group the document's order decides which sibling is drawn above which, apart from those
    // set always on top.
    for (auto* e : section->getChildWithTagNameIterator ("Widget"))
        buildPlainWidget (*e);
    for (auto* e : section->getChildWithTagNameIterator ("Widget-SetLists"))
        buildSetListWidget (*e);
    for (auto* e : section->getChildWithTagNameIterator ("Widget-Songs"))
        buildSongWidget (*e);
    for (auto* e : section->getChildWithTagNameIterator ("Widget-Sections"))
        buildSectionWidget (*e);
}

void SongSetListDlg::buildPlainWidget (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    // Elements are matched by name, and an unknown name is ignored. services.skin needs no test in
    // these builders, since the element itself came from that skin's document.
    if (name == "btnClose")
    {
        btnClose = createDrawableButtonFromSkin (services.skin, &e, name, this, false);
        if (btnClose != nullptr)
        {
            btnClose->setAlwaysOnTop (true);
            addAndMakeVisible (*btnClose);
        }
    }
    else if (name == "progressBar")
    {
        progressBar = std::make_unique<VYXProgressBar>();
        // Starts as a full bar; the bar itself stays hidden until it is shown for a job.
        progressBar->progress = 1.0;
        progressBar->setColour (juce::ProgressBar::foregroundColourId, juce::Colour (parseSkinColour (e.getStringAttribute ("foregroundColor"))));
        progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colour (parseSkinColour (e.getStringAttribute ("backgroundColor"))));
        progressBar->setBounds (skinRectangle (e, "bounds"));
        // The job's step in the element's font and colour over the light strip.
        auto status = std::make_unique<juce::Label>();
        status->setFont (juce::Font (services.skin->getTypeface (e.getStringAttribute ("font"))).withHeight ((float) skinInteger (e, "fontSize", 13)));
        status->setColour (juce::Label::textColourId, juce::Colour (parseSkinColour (e.getStringAttribute ("fontColor"))));
        status->setJustificationType (juce::Justification::centred);
        // Copies the bar's size, so it has to follow the bar's setBounds; before that the label
        // would get an empty area.
        status->setBounds (progressBar->getLocalBounds());
        status->setInterceptsMouseClicks (false, false);
        // Added as a child while the local pointer still owns it; the next line hands ownership to
        // the bar.
        progressBar->addAndMakeVisible (*status);
        progressBar->setStatusLabel (std::move (status));
        // Added without being made visible, unlike the other widgets here.
        addChildComponent (*progressBar);
    }
    else if (name == "svgHelpText")
    {
        if (auto drawable = createSkinDrawable (services.skin, &e))
        {
            const auto size = drawable->getDrawableBounds().getSmallestIntegerContainer();
            // Right-aligned at x 1248, whatever the drawing's width: a drawing 200 pixels wide
            // starts at 1048.
            drawable->setBounds (1248 - size.getWidth(), 31, size.getWidth(), size.getHeight());
            drawable->setInterceptsMouseClicks (false, false);
            svgHelpText = std::move (drawable);
            addAndMakeVisible (*svgHelpText);
        }
    }
    else if (name == "svgHelpTextLink")
    {
        svgHelpTextLink = createDrawableButtonFromSkin (services.skin, &e, name, this, false);
        if (svgHelpTextLink != nullptr)
        {
            // The link is placed relative to the panel, so the offset is added here; the close
            // button and the progress bar keep the position from the skin.
            svgHelpTextLink->setBounds (svgHelpTextLink->getBounds() + panelOffset());
            svgHelpTextLink->setMouseCursor (juce::MouseCursor::PointingHandCursor);
            svgHelpTextLink->setAlwaysOnTop (true);
            addAndMakeVisible (*svgHelpTextLink);
        }
    }
}

void SongSetListDlg::buildSetListWidget (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    const auto offset = panelOffset();
    if (name == "tableFont")
    {
        const auto font = juce::Font (services.skin->getTypeface (e.getStringAttribute ("font"))).withHeight ((float) skinInteger (e, "fontSize", 14));
        setListModel.setLook (font, juce::Colour (parseSkinColour (e.getStringAttribute ("fontColor"))));
    }
    else if (name == "labelTitle")
        labelSetListsTitle = makeLabel (e, offset);
    else if (name == "labelTitleArrow")
        labelSetListsTitleArrow = makeArrow (e, offset);
    else if (name == "labelNumberArrow")
        labelNumberArrow = makeArrow (e, offset);
    else if (name == "fieldSetLists" || name == "groupActiveSet")
    {
        VYXControlFieldSettings look;
        VYXControlField::readSkinSettings (services.skin, &e, look);
        auto field = VYXControlField::createFromSettings (look);
        field->setBounds (look.bounds + offset);
        // The frames are decoration. They let clicks through, so they cannot block a control they
        // surround, whichever was added first.
        field->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*field);
        (name == "fieldSetLists" ? fieldSetLists : groupActiveSet) = std::move (field);
    }
    else if (name == "editNumber" || name == "editName")
    {
        auto readout = createReadoutFromSkin (services.skin, &e, name, this);
        if (readout == nullptr)
            return;
        readout->setBounds (readout->getBounds() + offset);
        readout->readEditorColours (&e);
        readout->setEditable (true);
        readout->setTooltip (e.getStringAttribute ("toolTip"));
        // One character from 1 to 4, so the field can hold either nothing or the number of an
        // existing set list.
        if (name == "editNumber")
            readout->setInputRestrictions (1, "1234");
        else
            readout->setInputRestrictions (10, printable);
        addAndMakeVisible (*readout);
        (name == "editNumber" ? editNumber : editName) = std::move (readout);
    }
    else if (name == "labelSetListItem")
    {
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &e, look);
        // The number labels stand left of the table and must line up with its rows: both start at
        // y 71 with the same row height. Slot 32 is at 71 + 26 * 31 = 877 and ends at 903, the
        // table's lower edge.
        for (int n = 1; n <= SetListTable::slotCount; ++n)
        {
            auto label = VYXLabelComponent::createFromSettings (look);
            if (label == nullptr)
                return;
            // Pads to two digits: 1 becomes "01", 12 stays "12".
            label->setText (juce::String::formatted ("%0.2d", n), juce::dontSendNotification);
            label->setBounds (120, 71 + tableRowHeight * (n - 1), 27, tableRowHeight);
            addAndMakeVisible (*label);
            slotNumbers.push_back (std::move (label));
        }
    }
    else if (name == "btnActiveSetList")
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &e, look);
        for (int i = 0; i < SongParameterMap::setListCount; ++i)
        {
            // Each button starts from a fresh copy of the skin's look, with only the caption and
            // the place replaced.
            auto placed = look;
            placed.labelText = juce::String (i + 1);
            placed.x = setListButtonPlaces[i].x;
            placed.y = setListButtonPlaces[i].y;
            placed.width = 27;
            placed.height = 26;
            auto button = VYXPaintedButton::createFromSettings (placed);
            if (button == nullptr)
                return;
            button->juce::Component::setName ("btnActiveSetList" + juce::String (i + 1));
            button->setTitle ("Set list " + juce::String (i + 1));
            // A click does not change the button's lit state by itself. The state is left to the
            // dialog, so it can show the set list that is really active rather than the last one
            // clicked.
            button->setClickingTogglesState (false);
            button->setWantsKeyboardFocus (true);
            button->addChangeListener (this);
            addAndMakeVisible (*button);
            btnActiveSetList[(size_t) i] = std::move (button);
        }
    }
}

void SongSetListDlg::buildSongWidget (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    const auto offset = panelOffset();
    if (name == "tableFont")
    {
        const auto size = (float) skinInteger (e, "fontSize", 14);
        // The list has a regular and a bold face; both use the one size read above, so they fit
        // the same row height.
        songsModel.setLook (juce::Font (services.skin->getTypeface (e.getStringAttribute ("font"))).withHeight (size),
                            juce::Font (services.skin->getTypeface (e.getStringAttribute ("fontBold"))).withHeight (size),
                            juce::Colour (parseSkinColour (e.getStringAttribute ("fontColor"))));
    }
    else if (name == "labelTitle")
        labelSongsTitle = makeLabel (e, offset);
    else if (name == "labelTitleArrow")
        labelSongsTitleArrow = makeArrow (e, offset);
    else if (name == "editSearch")
    {
        editSearch = std::make_unique<juce::TextEditor> (name);
        const auto size = (float) skinInteger (e, "fontSize", 14);
        editSearch->setFont (juce::Font (services.skin->getTypeface (e.getStringAttribute ("font"))).withHeight (size));
        editSearch->setBounds (skinRectangle (e, "bounds") + offset);
        editSearch->setIndents (4, 6);
        editSearch->setTextToShowWhenEmpty (e.getStringAttribute ("emptyText"), juce::Colour (secondaryTextColour));
        editSearch->setColour (juce::TextEditor::outlineColourId, juce::Colour (borderColour));
        editSearch->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (accentColour));
        editSearch->setColour (juce::TextEditor::backgroundColourId, juce::Colour (parseSkinColour (e.getStringAttribute ("normalBgColor"))));
        editSearch->setColour (juce::TextEditor::textColourId, juce::Colour (parseSkinColour (e.getStringAttribute ("normalTextColor"))));
        editSearch->setColour (juce::TextEditor::highlightColourId, juce::Colour (accentDimColour));
        editSearch->setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (textColour));
        editSearch->setColour (juce::CaretComponent::caretColourId, juce::Colour (textColour));
        editSearch->setTooltip (e.getStringAttribute ("toolTip"));
        // Return and Escape stop at the editor after it has told its listener. Otherwise they
        // would travel on to the dialog's keyPressed, and Escape in the search field could also
        // act on the dialog.
        editSearch->setEscapeAndReturnKeysConsumed (true);
        editSearch->addListener (this);
        addAndMakeVisible (*editSearch);
    }
    else if (name == "btnSearchClear")
    {
        btnSearchClear = createDrawableButtonFromSkin (services.skin, &e, name, this, false);
        if (btnSearchClear != nullptr)
        {
            btnSearchClear->setTopLeftPosition (btnSearchClear->getPosition() + offset);
            // Keeps the button above the search field even when its element comes first in the
            // skin.
            btnSearchClear->setAlwaysOnTop (true);
            addAndMakeVisible (*btnSearchClear);
        }
    }
}

void SongSetListDlg::buildSectionWidget (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    const auto offset = panelOffset();
    // Panel offset plus the row's shift: for k = 2 this gives (13, 6 + 116) = (13, 122). Row 0 is
    // therefore placed exactly where the skin says.
    const auto rowOffset = [&offset] (int k) { return offset + juce::Point<int> (0, rowPitch * k); };
    if (name == "group")
    {
        VYXControlFieldSettings look;
        VYXControlField::readSkinSettings (services.skin, &e, look);
        groupSections = VYXControlField::createFromSettings (look);
        groupSections->setBounds (look.bounds + offset);
        groupSections->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*groupSections);
    }
    else if (name == "labelHeaderArrow")
        labelHeaderArrow = makeArrow (e, offset);
    else if (name == "lineHeader" || name == "lineSongSection")
    {
        LineProperties look;
        VYXLine::readSkinSettings (services.skin, &e, look);
        // The same code serves both lines: the header line is made once, the section line once for
        // each section, 58 pixels apart.
        const int count = name == "lineHeader" ? 1 : SongValueCache::sections;
        for (int k = 0; k < count; ++k)
        {
            auto line = VYXLine::createFromSettings (look);
            if (line == nullptr)
                return;
            line->setTopLeftPosition (line->getPosition() + rowOffset (k));
            addAndMakeVisible (*line);
            (name == "lineHeader" ? lineHeader : rows[(size_t) k].line) = std::move (line);
        }
    }
    else if (name == "editSongNum")
        editSongNum = makeEditLabel (e, offset, 3, "0123456789");
    else if (name == "editSongName")
        editSongName = makeEditLabel (e, offset, 10, printable);
    else if (name == "btns")
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &e, look);
        for (int k = 0; k < SongValueCache::sections; ++k)
        {
            auto placed = look;
            placed.labelText = juce::String (k + 1);
            // Adds the offset to the skin's position instead of replacing it, so the copy made for
            // this row must start from the untouched look.
            placed.x += rowOffset (k).x;
            placed.y += rowOffset (k).y;
            auto button = VYXPaintedButton::createFromSettings (placed);
            button->juce::Component::setName ("btns" + juce::String (k + 1));
            button->setTitle ("Test section " + juce::String (k + 1));
            // As with the set-list buttons, pressing one only reports a click and leaves its
            // toggle state alone.
            button->setClickingTogglesState (false);
            button->addChangeListener (this);
            addAndMakeVisible (*button);
            rows[(size_t) k].button = std::move (button);
        }
    }
    else if (name == "ddPreset" || name == "ddScene")
    {
        DropDownProperties look;
        DropDownCtrl::readSkinSettings (services.skin, &e, look);
        for (int k = 0; k < SongValueCache::sections; ++k)
        {
            auto placed = look;
            placed.bounds = placed.bounds + rowOffset (k);
            auto dropDown = QvDropDownCtrl::createFromSettings (placed);
            if (dropDown == nullptr)
                return;
            // The row number, counted from 1, is appended to the element's name: the first row
            // gets "ddPreset1" or "ddScene1".
            dropDown->juce::Component::setName (name + juce::String (k + 1));
            dropDown->setBounds (placed.bounds);
            dropDown->setSynchronousEvents();
            dropDown->addChangeListener (this);
            // Both kinds report a new choice through the change listener. The scene drop-downs
            // also call dropDownAboutToShow, which gives the dialog a chance to act before the
            // list opens.
            if (name == "ddScene")
                dropDown->setListener (this);
            addAndMakeVisible (*dropDown);
            (name == "ddPreset" ? rows[(size_t) k].preset : rows[(size_t) k].scene) = std::move (dropDown);
        }
    }
    else
    {
        // The labels: captions once, the per-row ones six times.
        using Member = std::unique_ptr<VYXLabelComponent> SectionRow::*;
        // Pairs a skin name with the SectionRow member it fills. A further per-row label needs a
        // member and an entry here; it is a plain label unless the loop below picks another maker
        // for it.
        static const std::pair<const char*, Member> perRow[] = {
            { "arrows", &SectionRow::arrow },           { "editSectionName", &SectionRow::name },
            { "labelPresetTag", &SectionRow::presetTag }, { "labelSceneTag", &SectionRow::sceneTag },
            { "labelPresetName", &SectionRow::presetName }, { "labelSceneName", &SectionRow::sceneName },
        };
        for (const auto& [rowName, member] : perRow)
            if (name == rowName)
            {
                for (int k = 0; k < SongValueCache::sections; ++k)
                {
                    // A reference to the member itself, so the assignment below stores the label
                    // in row k and hands over its ownership.
                    auto& slot = rows[(size_t) k].*member;
                    // The three makers differ in behaviour, not just in look: arrows and section
                    // names report to the dialog, while tags and the preset and scene names are
                    // display only.
                    if (name == "arrows")
                        slot = makeArrow (e, rowOffset (k));
                    else if (name == "editSectionName")
                        slot = makeEditLabel (e, rowOffset (k), 10, printable);
                    else
                        slot = makeLabel (e, rowOffset (k));
                }
                // The name is settled, so the captions need not be searched.
                return;
            }
        static const std::pair<const char*, std::unique_ptr<VYXLabelComponent> SongSetListDlg::*> captions[] = {
            { "labelHeaderHelp", &SongSetListDlg::labelHeaderHelp }, { "labelSongNum", &SongSetListDlg::labelSongNum },
            { "labelSongName", &SongSetListDlg::labelSongName },     { "labelSectionNum", &SongSetListDlg::labelSectionNum },
            { "labelSectionName", &SongSetListDlg::labelSectionName }, { "labelSectionPreset", &SongSetListDlg::labelSectionPreset },
        };
        // A name found in neither list falls through here and makes nothing.
        for (const auto& [captionName, member] : captions)
            if (name == captionName)
                this->*member = makeLabel (e, offset);
    }
}

void SongSetListDlg::buildTables()
{
    // One look serves both tables. It is declared before them in the class and so outlives them.
    songTableLook.setColour (juce::ListBox::backgroundColourId, juce::Colour (windowColour));
    songTableLook.setColour (juce::ScrollBar::thumbColourId, juce::Colour (borderColour));

    setListTable = std::make_unique<SetListTable>();
    setListTable->setModel (&setListModel);
    setListTable->setListener (this);
    // The header is hidden but its columns still define the cells and their widths, so they have
    // to be added all the same.
    setListTable->setHeaderHeight (0);
    setListTable->setRowHeight (tableRowHeight);
    // Minimum and maximum: 185 + 46 = 231 pixels fit in the table's width of 232.
    setListTable->getHeader().addColumn ("NAME", SetListTable::nameColumn, 185, 185);
    setListTable->getHeader().addColumn ("DRAGGER", SetListTable::draggerColumn, 46, 46);
    setListTable->setBounds (147, 71, 232, 832);
    setListTable->setLookAndFeel (&songTableLook);
    setListTable->setTitle ("Set list slots");
    addAndMakeVisible (*setListTable);

    songTable = std::make_unique<juce::TableListBox> ("songTable", &songsModel);
    songTable->setHeaderHeight (0);
    songTable->setRowHeight (tableRowHeight);
    songTable->getHeader().addColumn ("NUM", SongsModel::numberColumn, 58, 58);
    songTable->getHeader().addColumn ("NAME", SongsModel::nameColumn, 156, 156);
    // The columns take 58 + 156 = 214 of the 232 pixels, leaving 18 at the right. At 26 pixels a
    // row 32 songs are visible at once, so the full list of 128 has to scroll.
    songTable->setBounds (441, 71, 232, 832);
    songTable->setLookAndFeel (&songTableLook);
    songTable->setTitle ("Songs");
    addAndMakeVisible (*songTable);

    // Labels without text serve as filled bars two pixels wide: one in the gap between the tables
    // (379 to 441), the other to the right of the song table, which ends at 673.
    for (size_t i = 0; i < dividers.size(); ++i)
    {
        dividers[i] = std::make_unique<juce::Label>();
        dividers[i]->setColour (juce::Label::backgroundColourId, juce::Colour (borderColour));
        dividers[i]->setBounds (i == 0 ? 397 : 691, 36, 2, 880);
        addAndMakeVisible (*dividers[i]);
    }

    // Covers the whole dialog area, starts hidden and stays above the tables when shown. It is the
    // dialog's own picker, separate from the shared one in services.
    songPicker = std::make_unique<PickerWindowComponent> (services.picker, 1280, 932, "SetListSongsPicker");
    songPicker->useFourColumns();
    songPicker->setAlwaysOnTop (true);
    addChildComponent (*songPicker);
}

void SongSetListDlg::showHelpLinkForSetting()
{
    if (svgHelpTextLink == nullptr)
        return;
    // Without settings the address is empty, which fails the test below, so the link is hidden.
    const auto url = services.settings != nullptr ? services.settings->songsHelpUrl : juce::String();
    svgHelpTextLink->setVisible (isSafeHelpUrl (url));
}

bool SongSetListDlg::isSafeHelpUrl (const juce::String& url)
{
    if (! url.startsWith ("https://") || url.containsAnyOf (" \t\r\n\"'<>\\`"))
        return false;
    const juce::URL parsed (url);
    const auto host = parsed.getDomain();
    // The host must not be empty and may hold only ASCII letters, digits, dots, hyphens and
    // colons. The colon admits a port number; an address with a user name before an "@" is
    // refused, as is a host with accented letters.
    return parsed.isWellFormed() && host.isNotEmpty()
           && host.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:");
}

//==============================================================================
void SongSetListDlg::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    // Black at about half opacity over the whole overlay dims the content behind it; the panel is
    // then painted opaque on top.
    g.fillAll (juce::Colour (0x7f000000u));
    g.setColour (juce::Colour (panelColour));
    g.fillRoundedRectangle (panelBounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (borderColour));
    // Moving the outline in by half a pixel puts the one-pixel stroke wholly inside the panel
    // instead of across its edge.
    g.drawRoundedRectangle (panelBounds.toFloat().reduced (0.5f), 6.0f, 1.0f);
}

void SongSetListDlg::applyScaleFactor (bool apply)
{
    // Recorded only while empty, so the size set in the constructor survives repeated calls.
    if (getUnscaledBounds().isEmpty())
        setUnscaledBounds (getX(), getY(), getWidth(), getHeight());
    // The transform scales the dialog with its children, so their bounds stay in unscaled
    // coordinates. The close button is also told separately. With apply false the present
    // transform is left as it is.
    if (apply)
        setTransform (juce::AffineTransform::scale (getScaleFactor()));
    if (btnClose != nullptr)
        btnClose->applyScaleFactor (apply);
}

// These getters count from 0 and return null both for an index out of range, including negative
// ones, and for a widget the skin did not provide. The literal 6 must agree with
// SongValueCache::sections, the size of rows.
QvDropDownCtrl* SongSetListDlg::getPresetDropDown (int k) const { return juce::isPositiveAndBelow (k, 6) ? rows[(size_t) k].preset.get() : nullptr; }
QvDropDownCtrl* SongSetListDlg::getSceneDropDown (int k) const { return juce::isPositiveAndBelow (k, 6) ? rows[(size_t) k].scene.get() : nullptr; }
VYXLabelComponent* SongSetListDlg::getSectionNameField (int k) const { return juce::isPositiveAndBelow (k, 6) ? rows[(size_t) k].name.get() : nullptr; }
VYXLabelComponent* SongSetListDlg::getSceneNameLabel (int k) const { return juce::isPositiveAndBelow (k, 6) ? rows[(size_t) k].sceneName.get() : nullptr; }
VYXLabelComponent* SongSetListDlg::getPresetNameLabel (int k) const { return juce::isPositiveAndBelow (k, 6) ? rows[(size_t) k].presetName.get() : nullptr; }
// Takes 0 to 3, while the button's caption shows 1 to 4.
VYXPaintedButton* SongSetListDlg::getSetListButton (int i) const { return juce::isPositiveAndBelow (i, 4) ? btnActiveSetList[(size_t) i].get() : nullptr; }

std::vector<juce::Component*> SongSetListDlg::getJobControls() const
{
    std::vector<juce::Component*> list;
    // Leaves out the widgets the skin did not provide, so callers can use each entry without a
    // null test. The dialog keeps ownership; the pointers are valid only as long as its widgets
    // are.
    const auto add = [&list] (juce::Component* c) {
        if (c != nullptr)
            list.push_back (c);
    };
    for (auto& b : btnActiveSetList)
        add (b.get());
    // The list type is spelled out because the pointers have different classes and must convert to
    // juce::Component*. The close button, the help link and the progress bar are absent, so
    // disabling these controls for a job does not affect them.
    for (auto* c : std::initializer_list<juce::Component*> { labelSetListsTitleArrow.get(), labelNumberArrow.get(), editNumber.get(),
                                                             editName.get(), setListTable.get(), songTable.get(),
                                                             labelSongsTitleArrow.get(), editSearch.get(), btnSearchClear.get(),
                                                             labelHeaderArrow.get(), editSongNum.get(), editSongName.get() })
        add (c);
    // For each row the parts a user can operate; the line, the tags and the name labels only
    // display.
    for (auto& row : rows)
        for (auto* c : std::initializer_list<juce::Component*> { row.arrow.get(), row.button.get(), row.name.get(), row.preset.get(), row.scene.get() })
            add (c);
    return list;
}
