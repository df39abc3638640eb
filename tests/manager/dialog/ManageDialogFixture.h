#pragma once

#include "manager/dialog/TQ5TolmManageDialog.h"

#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/TQ5SkinManager.h"

#include <cstring>
#include <vector>

namespace managetest
{
/** The memory manager's own section and what the program's skin leaves out:
    the quick-jump drop-down, the status label, the NAM tab and the NAM
    panel (its height given by the test). Positions count from the frame. */
inline juce::String fixtureSkin (int namPanelHeight, bool withPendingColour, bool withPopupColours)
{
    // The two flags leave their colours out of the text altogether rather than writing empty
    // values, so a test can see what the dialog does when the skin does not name them.
    juce::String s;
    s << "<SKIN skinEngineVersion=\"2.0\" skin=\"r.zip\">\n"
      << "<Tolm-Manage-Dialog cellHeight=\"30\" cellWidth=\"200\" namesColor=\"ffE8E8EA\" emptyNameColor=\"ff6A6D73\""
      << " nameSearchMatchColor=\"ff00CCFF\" stripeColor=\"ff2A2C31\"" << (withPendingColour ? " pendingColor=\"ffE5484D\"" : "")
      << ">\n";
    if (withPopupColours)
        s << "<PopupColours surface=\"ff101010\" text=\"ff202020\"/>\n";
    s << "<Widget name=\"tabPresets\" bounds=\"12,12,120,36\" toggleMode=\"1\" labelText=\"Presets\"/>\n"
         "<Widget name=\"tabCabs\" bounds=\"300,12,120,36\" toggleMode=\"1\" labelText=\"Cabs\"/>\n"
         "<Widget name=\"tabCabsPN\" bounds=\"500,12,120,36\" toggleMode=\"1\" labelText=\"Plenix\"/>\n"
         "<Widget name=\"tabNAMProfiles\" bounds=\"700,12,120,36\" toggleMode=\"1\" labelText=\"NAM\"/>\n"
         "<Widget name=\"editSearch\" bounds=\"800,14,160,28\" textRect=\"0,0,160,28\" editable=\"1\"/>\n"
         "<Widget name=\"btnSearchPrevious\" bounds=\"970,12,20,16\"/>\n"
         "<Widget name=\"btnSearchNext\" bounds=\"970,28,20,16\"/>\n"
         "<Widget name=\"labelSearchStatus\" bounds=\"1000,14,120,28\"/>\n"
         "<Widget name=\"dropdownJumpTo\" bounds=\"1000,14,120,28\"><Widget name=\"labelValue\" bounds=\"4,0,112,28\"/></Widget>\n"
         "<Widget name=\"labelStatusBar\" bounds=\"560,762,360,32\"/>\n"
         "<Widget name=\"statusLine\" bounds=\"560,762,360,32\"/>\n"
         "<Widget name=\"windowSplitter\" windowBounds=\"1,56,1232,694\" width=\"8\" height=\"694\" vertical=\"1\"/>\n"
         "<Widget name=\"btnKpBank\" bounds=\"348,762,96,32\" toggleMode=\"1\" labelText=\"KP Banks\"/>\n"
         "<Widget name=\"btnSave\" bounds=\"956,760,120,36\" labelText=\"Save\"/>\n"
         "<Widget name=\"btnCancel\" bounds=\"1094,760,124,36\" labelText=\"Close\"/>\n"
         "<Widget name=\"progressBar\" bounds=\"600,22,160,16\"/>\n"
      << "<Widget name=\"namMetadataPanel\" bounds=\"700,0,500,40\" panelHeight=\"" << namPanelHeight
      << "\" statusBarOffsetY=\"6\"/>\n"
      << "</Tolm-Manage-Dialog>\n</SKIN>";
    return s;
}

/** This unit's device manager, identified (model 17, firmware 12.00), with a
    Plenix bank and 64 NAM slots; never connected. Its names are set by the
    tests. */
struct FullManager : TQ5DeviceManager
{
    explicit FullManager (TQ5EffectManager& effects) : TQ5DeviceManager (servicesWith (effects))
    {
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = 1024;
        adoptIdentity (info, system);
        // Slot 2 alone differs by name and slot 9 alone by gear type, so a search hit can be told
        // apart by the field it came from.
        for (int i = 0; i < 64; ++i)
        {
            auto r = NamModelRecord::cleared();
            const auto name = i == 2 ? juce::String ("Plexi Crunch") : "Model " + juce::String (i);
            const auto gear = i == 9 ? juce::String ("Abbey Road Desk") : juce::String ("Amp");
            // length() counts characters while memcpy counts bytes. The two agree because these
            // names are plain ASCII, and a name with other characters would be cut short. No
            // terminator is copied.
            std::memcpy (r.text (NamModelRecord::name), name.toRawUTF8(), (size_t) name.length());
            std::memcpy (r.text (NamModelRecord::gearType), gear.toRawUTF8(), (size_t) gear.length());
            namModels.push_back (r);
        }
    }

    // Static because the base class is constructed from its result, before any member of this
    // object exists.
    static Services servicesWith (TQ5EffectManager& effects)
    {
        Services s;
        s.effectManager = &effects;
        return s;
    }

    // One switch governs the Plenix cabinets and the NAM models together: when it is off, the slot
    // count is 0 and bank 5 is not listed either.
    bool supportsPlenixCabs() override { return plenix; }
    bool supportsNamModels() override { return plenix; }
    int getNumNamSlots() override { return plenix ? 64 : 0; }
    void getNamModels (std::vector<NamModelRecord>& list) override { list = namModels; }
    // Appends to the list without clearing it. With both flags set and `plenix` on it adds 2 and
    // then 5; the unnamed flag has no effect.
    void listWritableCabinetBanks (bool withUser, bool withPlenix, bool, juce::Array<int>& list) const override
    {
        if (withUser)
            list.add (2);
        if (withPlenix && plenix)
            list.add (5);
    }
    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        for (int i = 0; i < 1024; ++i)
        {
            // Entries 3, 10, 17 and so on are empty, so tests meet gaps at known places in every
            // bank.
            names.add (i % 7 == 3 ? juce::String ("<EMPTY>") : (bank == 5 ? "Plenix " : "Cab ") + juce::String (i));
            codes.add (0);
            // Numbers run on across banks: entry 0 of bank 2 is 2048, and entry 4 of bank 5 is
            // 5124.
            numbers.add (bank * 1024 + i);
        }
        return 1024;
    }

    // Already true when the constructor's body adopts the identity. A test that wants it off
    // changes it afterwards.
    bool plenix = true;
    std::vector<NamModelRecord> namModels;
};

/** Records what the manager tells its owner. */
struct RecordingListener : TolmManageDialog::Listener
{
    void tolmManageDialogClosed() override { ++closed; }
    void tolmManageDialogSaved (int kind) override { saved.push_back (kind); }
    int closed = 0;
    // One entry for each save, in the order the calls came.
    std::vector<int> saved;
};

/** Preset names "Preset n", with a few the search tests look for. */
inline juce::StringArray presetNames (int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add ("Preset " + juce::String (i));
    // The special names go up to index 30, and StringArray::set appends when the index lies past
    // the end, which would make a short list longer than `count`. Lists of 40 or fewer therefore
    // keep the plain names.
    if (count > 40)
    {
        names.set (3, "Abba Lead");
        names.set (20, "Crab Walk");
        names.set (30, "<EMPTY>");
    }
    return names;
}
} // namespace managetest
