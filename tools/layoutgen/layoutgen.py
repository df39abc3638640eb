#!/usr/bin/env python3
"""Writes the editor's layout documents (resources/layouts/*.xml).

The pages are described below by hand, per effect type: which pages a block
has, which sections each page shows and which parameters (by the part of
their name after the type's prefix) belong to each section. The parameter
names and ids come from the unit's name tables in
src/model/vocabulary/ParameterNameTable.cpp, so a renamed or added parameter shows up
here as an unplaced name and the script stops.

Control types follow the parameter's kind: knobs for continuous values,
drop-downs for lists, toggles and buttons for on/off values, meters for
monitors, section labels for structure. Every page of a block carries the
block's bypass, scene-ignore and kill-dry buttons where the block has them,
and its mixer row (level, pan, mix, bypass mode ...).

A block with a Kill Dry button takes the three-column mixer layout that
places it; a block with page buttons but no mixer still takes a layout that
places them. Controls wider than a column (long buttons, cabinet names) take
the columns their template needs; a page that needs more than its rows is
packed again with small knobs in two lines per row.

Usage: tools/layoutgen/layoutgen.py [source root]   (default: the repository)
"""

import os
import re
import sys
from xml.sax.saxutils import quoteattr

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))

# ----------------------------------------------------------------------------
# The name tables.

TABLE_TYPES = {  # table array -> (set names in the documents, prefix)
    "parameterNamesGlobal": (["Global"], "GLOBAL_"),
    "parameterNamesControllers": (["Controllers"], "CONTROLLERS_"),
    "parameterNamesModifier": (["Modifier"], "MOD_"),
    "parameterNamesIRCapture": (["IRCapture"], "IRCAPTURE_"),
    "parameterNamesCompressor": (["Compressor"], "COMP_"),
    "parameterNamesGraphicEQ": (["GraphicEQ"], "GEQ_"),
    "parameterNamesParametricEQ": (["ParametricEQ"], "PEQ_"),
    "parameterNamesAmp": (["Amp"], "DISTORT_"),
    "parameterNamesCab": (["Cab"], "CABINET_"),
    "parameterNamesReverb": (["Reverb"], "REVERB_"),
    "parameterNamesDelay": (["Delay"], "DELAY_"),
    "parameterNamesMultiDelay": (["MultiDelay"], "MULTITAP_"),
    "parameterNamesPlexDelay": (["PlexDelay"], "PLEX_"),
    "parameterNamesChorus": (["Chorus"], "CHORUS_"),
    "parameterNamesFlanger": (["Flanger"], "FLANGER_"),
    "parameterNamesRotary": (["Rotary"], "ROTARY_"),
    "parameterNamesPhaser": (["Phaser"], "PHASER_"),
    "parameterNamesWah": (["Wah"], "WAH_"),
    "parameterNamesFormant": (["Formant"], "FORMANT_"),
    "parameterNamesTremolo": (["Tremolo"], "TREMOLO_"),
    "parameterNamesPitch": (["Pitch"], "PITCH_"),
    "parameterNamesFilter": (["Filter"], "FILTER_"),
    "parameterNamesDrive": (["Drive"], "FUZZ_"),
    "parameterNamesEnhancer": (["Enhancer"], "ENHANCER_"),
    "parameterNamesMixer": (["Mixer"], "MIXER_"),
    "parameterNamesFeedbackSend": (["FeedbackSend"], "FDBKSEND_"),
    "parameterNamesFeedbackReturn": (["FeedbackReturn"], "FDBKRET_"),
    "parameterNamesSynth": (["Synth"], "SYNTH_"),
    "parameterNamesVocoder": (["Vocoder"], "VOCODER_"),
    "parameterNamesMegaTap": (["MegaTap"], "MEGATAP_"),
    "parameterNamesCrossover": (["Crossover"], "CROSSOVER_"),
    "parameterNamesGateExpander": (["GateExpander"], "GATE_"),
    "parameterNamesRingMod": (["RingMod"], "RINGMOD_"),
    "parameterNamesMultibandComp": (["MultibandComp"], "MULTICOMP_"),
    "parameterNamesTenTapDelay": (["TenTapDelay"], "TENTAP_"),
    "parameterNamesResonator": (["Resonator"], "RESONATOR_"),
    "parameterNamesVolPan": (["VolPan"], "VOLUME_"),
    "parameterNamesInput1Instr": (["Input1/Instr", "Input"], "INPUT_"),
    "parameterNamesOutput": (["Output"], "OUTPUT_"),
    "parameterNamesLooper": (["Looper"], "LOOPER_"),
    "parameterNamesEQMatch": (["EQMatch"], "VOSMER_"),
    "parameterNamesRTA": (["RTA"], "RTA_"),
    "parameterNamesMidiBlock": (["MidiBlock"], "MIDIBLOCK_"),
    "parameterNamesMultiplexer": (["Multiplexer"], "MULTIPLEXER_"),
    "parameterNamesIRPlayer": (["IRPlayer"], "IRPLAYER_"),
    "parameterNamesFootController": (["FootController"], "KP_"),
    "parameterNamesPresetKP": (["PresetKP"], "PRESET_KP_"),
}

EDITOR_ACTION = 65280
MISSING = []


def read_tables():
    text = open(os.path.join(ROOT, "src/model/vocabulary/ParameterNameTable.cpp")).read()
    tables = {}
    for m in re.finditer(r"const IdTextEntry (parameterNames\w+)\[\] = \{(.*?)\};", text, re.S):
        rows = [(int(i), n) for i, n in re.findall(r'\{ (-?\d+), "(\w+)" \}', m.group(2))]
        tables[m.group(1)] = rows
    return tables


# ----------------------------------------------------------------------------
# Control kinds.

def rx(*patterns):
    return re.compile("|".join("(?:%s)" % p for p in patterns))


PAGE_BUTTONS = {"BYPASS": "btnBypass", "SCENEIGNORE": "btnIgnoreScene", "KILLDRY": "btnKillDry"}

VU_METERS = rx(r"VUMETER", r"VU[LR]")
GAIN_METERS = rx(r".*GAINMON(ITOR)?\d*", r".*MON", r"METER", r"ENV_GAINMONITOR")

LOOPER_TRANSPORT = {
    "RECORD": "toggle-looper-record", "PLAY": "toggle-looper-play", "DUB": "toggle-looper-overdub",
    "ONCE": "toggle-looper-once", "REVERSE": "toggle-looper-reverse", "UNDO": "toggle-looper-undo",
}

TOGGLES = rx(
    r"MUTE\d*", r"SOLO\d*", r"REFSOLO", r".*ENABLE", r".*ONOFF", r"EQON", r"FREEZE", r"\w*RUN", r"PHASEREV",
    r"THRUZERO", r"AUTO", r"LFORESET", r"BRIGHT", r"BOOST", r"CUT", r"SATSWITCH", r"LEARN", r"HOLD", r"HOLDFDBK",
    r"STACKFDBK", r"TRACKTEMPO", r"COPY_OUTPUT", r"USETUNEOFFSETS", r"USB_RECORD", r".*EXCLUSIVE", r".*_DISABLED",
    r"METRONOME", r"SEND_REALTIME_SYSEX", r"SEND_MIDIPC", r"SEND_MIDI_CLOCK", r"RCV_MIDI_CLOCK", r"MIDI_THRU",
    r"NO_REDUNDANT_PC", r"PRESET_PROMPT", r"REMOTE_MUTE", r"TUNERMUTE", r"AUTO_SPKR_Z", r"AUTO_ALIGN",
    r"CAPTURE(REF|USER)", r"MATCH", r"ACCUMULATE", r"SEND_MSG", r"TEST_ROW\d", r"DELAYSPILL",
    r"PWRAMPBYP", r"CABINETBYP", r"KP_FS_INVERT", r"GAP_FILL", r"EDIT_ON_SCENE_CHANGE", r"SCENE_REVERT",
    r"OUT\d_PHASE", r"PHASE" , r"TONESWITCH", r"PLATEDIODE", r"QUANTIZE", r"LFOQUANTIZE", r"FORMCORRECT",
    r"OVERSAMPLE", r"NORM[12]", r"INPUTSWITCH", r"COMPMATCH", r"KP_SHOW_(PRESET|SCENE)_NUM", r"DOWNTUNE",
    r"DRYDIFFUSE", r"EMPH", r"KP_CLONE_PKP\d", r"OUT2_LINE", r"SPRK_MODEL", r"KP_BANK_LIMITS", r"CUSTOMNOTES",
    r"AUTOENGAGE", r"PCRESET", r"USB_3_4_PLAYBACK", r"USB_1_2_PLAYBACK", r"SEQ_DAMPING", r"TRACK\d?",
)

DROPDOWNS = rx(
    r".*TYPE\d*", r".*TYPE_\w+", r"MODEL", r".*MODE", r"MODE_\w*", r".*SOURCE", r".*SELECT", r"INPUTSEL", r".*ORDER",
    r".*SLOPE\d*", r".*TEMPO\d*", r"DTEMPO\d", r"STEMPO\d", r"BANK\d*", r"CHANNEL", r".*CONFIG", r".*SHAPE",
    r"DIRECTION", r"WINDOW", r"NUMBANDS", r"QUALITY", r"CHORD", r"TONIC", r"TEMPERAMENT", r"SCALE",
    r"CUSTOMSCALE\d", r"TAPER", r"PRESETS", r"CTRLID\d?", r"OPERATION", r".*CURVE", r"LINEFREQ", r"SUBDIV",
    r"PEAKRMS", r"DETECT\d", r"KEY", r"EFFECTID", r"PARAM", r"VOICES", r"NUMDLINES", r"DECAYSTYLE",
    r"TONELOC", r"EQPOSITION", r"MVPOSITION", r"VERSION", r"SPKRMODEL", r"OUTPUTTYPE", r"FBTAP", r"FDBKTAP",
    r"ANSOURCE", r"ANCHANNEL", r"REFCHANNEL", r"USERCHANNEL", r"SLOT", r"STEREO", r"NUMTAPS",
    r"NUMSPRINGS", r"NUMSTEPS", r"NUMREPEATS", r"MIDI_CHAN", r"MIDI_MAPPING", r"MIDI_PROG_CHANGE",
    r"CC_BYPASS_TYPE", r"DEFAULT_SCENE", r"VALUE_PUSH_FUNC", r"AES_SOURCE", r"OUT\d_PAD", r"IN\d_SOURCE",
    r"TUNERACCIDENTALS", r"KP_BANKSIZE", r"KP_DEFAULT_LAYOUT_PKP\d", r"KP_STARTUP_WINDOW_KP\d",
    r"KP_HOLD_FUNCTION_MODE", r"KP_KP4_KP10_MODE", r"KP_FS_TUNER_MODE", r"CS_EDIT_NUMBER", r"CS\d_ENABLE",
    r"PARAM_CUR_LAYOUT_KP\d", r"PARAM_CUR_WINDOW_KP\d", r"PARAM_EZ_WINDOW_ID", r"SCENE\d_CS\d_MODE",
    r"XFADETYPE", r"RECORDMODE", r"MAXTIME", r"RESOLUTION", r"PITCHDIR", r"RETRIG", r"ADSR\d(MODE|RETRIG)",
    r"FREQRANGE", r"DELAYRANGE", r"PD_RANGE", r"LPF_ORDER", r"HPF_ORDER", r"SPLICE\d?", r"STEP\d+",
    r"NOTE\d", r"HARM\d", r"FILTERTYPE", r"FLTTYPE", r"COMBTYPE", r"SVFTYPE", r"BASETYPE", r"APORDER",
    r"CLIPTYPE\d?", r"INMODE", r"FDBKMODE", r"TRACKMODE", r"PITCHMODE", r"LFOMODE", r"CHANNEL", r"CTRL",
    r"UCTRL", r"CONTROL", r"LFO\dTARGET", r"KP_TYPE_PKP\d", r"KP_MAINLCD_NOTIF_TIMEOUT", r"USB_OUTEP_BUFF_SIZE",
    r"METRONOME_CC", r"SEND_MIDIPC", r"PC_OFFSET", r"DISPLAY_OFFSET", r"TAP_TEMPO_MODE", r"GATE_OFFSET",
)

BIPOLAR = rx(r"PAN\w*", r"\w*PAN\d*", r"BAL", r"BALANCE", r"EQ\d+", r"GAIN\d+", r"OUT\dEQ\d+", r"SHIFT\d?",
             r"DETUNE\d?", r"OFFSET\d*", r"CSHIFT", r"FEEDBACK\d*", r"FDBK\d*", r"FEED[LR]*", r"MSTRFDBK",
             r"GAIN[12]", r"SCENE\d_VAL\d", r"DOWNTUNE")

SLIDERS = rx(r"GAIN\d+", r"OUT\dEQ\d+", r"EQ\d+", r"LEVEL\d+", r"SEQ\d+", r"RLEVEL\d+")


# Names whose suffix reads like another kind than the parameter is.
BY_FULL_NAME = {
    "GATE_HOLD": "knob", "TREMOLO_PHASE": "knob", "FILTER_START": "knob", "FILTER_STOP": "knob",
    "PITCH_SPLICE1": "knob", "PITCH_SPLICE2": "knob", "PLEX_SPLICE": "knob", "FORMANT_CTRL": "knob",
    "WAH_CONTROL": "knob", "PITCH_CTRL": "knob", "PITCH_UCTRL": "knob", "GLOBAL_GATE_OFFSET": "knob",
    "KP_VERSION_KP1": "readoutValueInt", "KP_VERSION_KP2": "readoutValueInt", "KP_VERSION_KP3": "readoutValueInt",
    "LOOPER_STOP": "toggle", "LOOPER_HALF": "toggle", "IRPLAYER_NAME1": "labelCabName",
    "IRCAPTURE_CAB_NAME": "labelCabName", "IRPLAYER_PICKER1": "readoutCabNumber", "MOD_SCALE": "knob",
    "CABINET_BANK1": "dropdownCabBank", "CABINET_BANK2": "dropdownCabBank", "CABINET_BANK3": "dropdownCabBank",
    "CABINET_BANK4": "dropdownCabBank", "IRPLAYER_BANK1": "dropdownCabBank",
}


# The foot-controller dialogs fix how these settings are shown (lists, the
# bank size a number); the Global block's own pages show them the same way.
for _name in ["GLOBAL_KP_HOLD_TIMEOUT", "GLOBAL_KP_SHOW_PRESET_NUM", "GLOBAL_KP_SHOW_SCENE_NUM", "GLOBAL_KP_MLM_DISABLED",
              "GLOBAL_KP_PERPRESETS_DISABLED", "GLOBAL_KP_FS_INVERT", "GLOBAL_KP_BANK_LIMITS"] \
        + ["GLOBAL_KP_CLONE_PKP%d" % n for n in range(1, 5)] + ["GLOBAL_CS%d_EXCLUSIVE" % n for n in range(1, 7)]:
    BY_FULL_NAME[_name] = "dropdown1"
BY_FULL_NAME["GLOBAL_KP_BANKSIZE"] = "knob"


def control_type(suffix, full):
    if full in BY_FULL_NAME:
        return BY_FULL_NAME[full]
    if suffix in PAGE_BUTTONS:
        return PAGE_BUTTONS[suffix]
    if VU_METERS.fullmatch(suffix):
        return "meterVuVert"
    if GAIN_METERS.fullmatch(suffix):
        return "meterGainVert"
    if full.startswith("LOOPER_") and suffix in LOOPER_TRANSPORT:
        return LOOPER_TRANSPORT[suffix]
    if TOGGLES.fullmatch(suffix):
        return "toggle"
    # The preset's tempo is a number of BPM; the other tempos are note values.
    if full == "CONTROLLERS_TEMPO":
        return "knob"
    if DROPDOWNS.fullmatch(suffix):
        return "dropdown1"
    if SLIDERS.fullmatch(suffix) and not full.startswith(("TENTAP_", "MIXER_", "OUTPUT_", "PITCH_", "SYNTH_",
                                                            "RESONATOR_", "MULTICOMP_", "MULTITAP_", "PLEX_",
                                                            "CABINET_")):
        return "slider"
    return "knob"


# ----------------------------------------------------------------------------
# Labels.

WORDS = {
    "FREQ": "Freq", "HICUT": "High Cut", "HIGHCUT": "High Cut", "LOCUT": "Low Cut", "LOWCUT": "Low Cut",
    "FDBK": "Feedback", "FEED": "Feedback", "MSTR": "Master", "LVL": "Level", "DIFF": "Diffusion",
    "THRESH": "Threshold", "XMARK": "X Marker", "YMARK": "Y Marker", "LFO": "LFO", "ADSR": "ADSR", "EQ": "EQ",
    "Q": "Q", "PAN": "Pan", "MIX": "Mix", "BYPASSMODE": "Bypass Mode", "GLOBALMIX": "Global Mix",
    "INPUTSELECT": "Input Select", "INPUTSEL": "Input Select", "INGAIN": "Input Gain", "SPKR": "Speaker",
    "XF": "Transformer", "PA": "Power Amp", "PI": "Phase Inverter", "CF": "Cathode Follower", "MV": "Master Vol",
    "HP": "HP", "LP": "LP", "HPF": "HPF", "LPF": "LPF", "KP": "KP", "PKP": "PKP", "CS": "CS", "CC": "CC",
    "PC": "PC", "USB": "USB", "AES": "AES", "MIDI": "MIDI", "VU": "VU", "RTA": "RTA", "IR": "IR", "NFB": "NFB",
    "DCR": "DCR", "TEMPO": "Tempo", "PREDLY": "Pre-Delay", "DLY": "Delay", "ENV": "Envelope", "SEQ": "Step",
    "TIMEM": "Time", "RDECAY": "Decay", "RTEMPO": "Tempo", "RLEVEL": "Level", "BAL": "Balance",
    "VCC": "Supply", "MD": "Motor Drive", "DYN": "Dynamic", "PRES": "Presence", "IMP": "Impedance",
    "CBRATIO": "Cathode Bypass Ratio", "CBTIME": "Cathode Bypass Time", "WS": "Waveshaper",
    "FLT": "Filter", "D": "Mod",
}
VOCAB = sorted(["ATTACK", "RELEASE", "DECAY", "SUSTAIN", "LEVEL", "GAIN", "TIME", "RATE", "DEPTH", "TYPE", "MODE",
                "PHASE", "DUTY", "TEMPO", "SOURCE", "RUN", "BETA", "QUANTIZE", "MANUAL", "VAL", "SCENE", "SET",
                "ALL", "FREQ", "DRIVE", "BASS", "MID", "TREBLE", "MASTER", "PRESENCE", "SAG", "SUPPLY", "BIAS",
                "TONE", "CAP", "LEAKAGE", "BRIGHT", "INPUT", "OUTPUT", "OFFSET", "CLIP", "HARDNESS", "RATIO",
                "SPREAD", "WIDTH", "SIZE", "DELAY", "PRE", "POST", "EARLY", "LATE", "LOW", "HIGH", "HI", "LO",
                "SLOPE", "ORDER", "FEEDBACK", "SHIFT", "DETUNE", "VOICES", "LFO", "AUTO", "TRACK", "NUM", "TAPS",
                "SPLICE", "FILTER", "START", "STOP", "SENS", "SHAPE", "ALPHA", "CURVE", "PITCH", "SCALE", "KEY",
                "HARM", "NOTE", "STEP", "STEPS", "REPEATS", "ENABLE", "BOOST", "CUT", "FAT", "DEFINITION",
                "CLARITY", "RESOLUTION", "VERSION", "TRIM", "TRIODE", "EXTIME", "RECTIME", "EXCURSION",
                "RECOVERY", "GRID", "PLATE", "SCREEN", "MOTOR", "THUMP", "BREAKUP", "RESONANCE", "CAB", "MODEL",
                "COMP", "COMPRESSION", "THRESHOLD", "DYNAMICS", "VARIAC", "LINE", "CHANNEL", "ROOM", "MIC",
                "SPACE", "AIR", "DAMPING", "DIFFUSION", "ZOOM", "PROXIMITY", "PROX", "SMOOTH", "LENGTH", "MUTE",
                "SOLO", "BANK", "SLOT", "NAME", "WET", "DRY", "KNEE", "PEAK", "RMS", "EMPHASIS", "SIDECHAIN",
                "LIGHT", "HOLD", "RANGE", "COARSE", "FINE", "FORMANT", "CORRECT", "GLIDE", "XFADE", "TAPER",
                "BLEND", "CENTER", "DUCKING", "XOVER", "ROTOR", "HORN", "FOCUS", "TMIN", "TMAX", "MIN", "MAX",
                "CONTROL", "CTRL", "FREEZE", "RES", "BANDS", "CHORD", "LOC", "STAGES", "SPEED", "RETRIG",
                "LEARN", "SUBDIV", "STEREO", "PAN", "MIX", "Q", "EQ", "ID", "PARAM", "ENGAGE", "RESET", "VAL",
                "SET", "REF", "USER", "CAPTURE", "MATCH", "AMOUNT", "SMOOTHING", "ACCUMULATE", "NORM", "WINDOW",
                "BAND", "CMD", "CHAN", "SEND", "MSG", "TEST", "ROW", "PLAY", "RECORD", "DUB", "ONCE",
                "REVERSE", "UNDO", "HALF", "QUANT", "DIR", "DIRECTION", "LAYOUT", "EDIT", "CUR", "EZ", "SHIMMER",
                "INTENS", "PRESETS", "SVF", "DIFFUSE", "HOLDFDBK", "STACK", "COMPANDER", "PHASEREV", "THRU",
                "ZERO", "DRYDELAY", "MANUAL", "SPARE", "INVERT", "FS", "SWITCH", "CLONE", "DEFAULT", "TUNER",
                "TUNING", "MUTE", "OFFSETS", "BYP", "SPILL", "EFFECTS", "REVERB", "PROMPT", "PUSH", "FUNC",
                "FREQ", "METRONOME", "REALTIME", "SYSEX", "CLOCK", "RCV", "REDUNDANT", "MAPPING", "DISPLAY",
                "REVERT", "BYPASS", "GAP", "FILL", "CONFIG", "PAD", "COPY", "ACCIDENTALS", "DOWNTUNE", "PLAYBACK",
                "BUFF", "EXCLUSIVE", "NUMBER", "BRIGHTNESS", "CONTRAST", "LCD", "NOTIF", "TIMEOUT", "RING", "DIM",
                "SHOW", "PRESET", "BANKSIZE", "LIMITS", "STARTUP", "DISABLED", "PERPRESETS", "MLM", "CUSTOM",
                "ON", "OFF", "VOL", "TARGET", "SPLICETIME", "GATE", "MONITOR", "ATTEN", "DUCK", "HYSTERESIS",
                "METER", "DETECT", "MULT", "ANALYZER", "CHANNEL"], key=len, reverse=True)


ACRONYMS = {"LFO", "ADSR", "EQ", "Q", "HP", "LP", "HPF", "LPF", "KP", "PKP", "CS", "CC", "PC", "USB", "AES",
            "MIDI", "VU", "RTA", "IR", "NFB", "DCR", "ID", "FS", "LCD", "EZ", "SVF", "MLM", "XF", "PA", "PI",
            "CF", "MV", "BPM", "LF", "HF"}
EXTRA_WORDS = ["STYLE", "POSITION", "FLT", "COMB", "D", "LINES", "SPRINGS", "SPRING", "TUBE", "TREM", "CONST",
               "SPLICE", "TRIODE", "EXCUR", "HIGH", "AN", "MID", "LEFT", "RIGHT", "MASTER", "VOWEL", "BAND", "PT", "ENDPT", "STARTPT", "MIDPT",
               "OFFVAL", "GAINL", "HIGAIN", "LOWGAIN", "HIPAN", "LOWPAN", "NUMBANDS", "FREQSTART", "FREQSTOP",
               "TAPS", "SPREAD", "CURVE", "VCO", "VCR", "K", "LAMP", "RE", "MIC", "DIST", "BIT", "REDUCE",
               "RESAMPLE", "DIODE", "LOCATION", "OVER", "SAMPLE", "SMOOTHING", "TAIL", "HF", "LF", "ROOM",
               "SHAPE", "FLOOR", "GLOBAL", "SIZE", "BEAT", "MAX", "TRIM", "END", "DRYLEVEL", "PLAYLEVEL",
               "DUBLEVEL", "XMARK", "YMARK", "RETURN", "SEND", "SWITCH", "EXCURSION", "GRID", "HARDNESS",
               "BIASX", "SATURATION", "SCREEN", "NFBCOMP", "SPKR", "LIMIT", "VALUE", "CABINET", "POWER", "AMP", "USE", "TUNE", "SPRK", "KEYS", "RAND", "SCENE",
               "SHUFFLE", "QTY", "SLEW", "WICKER", "SAT", "SPARE",
               "TONIC", "CUSTOM", "NOTES", "INTENS", "DUTY", "TAP",
               "FEEDFWD",
               "CAPTURE", "PICKER", "EXPORT", "START", "BOTH", "STAGES", "DAMP",
               "EVF", "EMPH", "TRACKING", "FORM", "ARP", "DRY", "GRAPH",
               "WIDE", "LEAK", "AGE", "HARD", "NESS", "CENTER", "RETURN", "PAD", "LINE"]
LABELS = {  # names that read better written out
    "NUMDLINES": "Delay Lines", "NUMSPRINGS": "Springs", "NUMTAPS": "Taps", "NUMBANDS": "Bands",
    "NUMSTEPS": "Steps", "NUMREPEATS": "Repeats", "ANSOURCE": "Analysis Source", "ANCHANNEL": "Analysis Channel",
    "FREQSTART": "Start Freq", "FREQSTOP": "Stop Freq", "PRETUBETYPE": "Preamp Tube", "TUBETYPE": "Power Tube",
    "TIMECONST": "Time Constant", "TREMDEPTH": "Trem Depth", "TREMFREQ": "Trem Rate",
    "PWRAMPBYP": "Power Amp Bypass", "CABINETBYP": "Cab Bypass", "USETUNEOFFSETS": "Use Offsets",
    "TUNERMUTE": "Tuner Mute", "TUNINGREF": "Tuning Reference", "XFLEAKAGE": "Transformer Leakage",
    "BRIGHTCAP": "Bright Cap", "WSLPF": "Waveshaper LPF", "WSHPF": "Waveshaper HPF", "XFHPF": "Transformer HPF",
    "XFLPF": "Transformer LPF", "XFMATCH": "Transformer Match", "XFDRIVE": "Transformer Drive",
    "TONELOC": "Tone Location", "MVCAP": "Master Cap", "MVTRIM": "Master Trim", "MVPOSITION": "Master Position",
    "PI_RATIO": "Phase Inverter Ratio", "PAHARDNESS": "Power Amp Hardness", "PAOFFSET": "Power Amp Offset",
    "PAHICUT": "Power Amp High Cut", "PAONOFF": "Power Amp", "EQONOFF": "EQ", "EQON": "EQ",
    "CBRATIO": "Cathode Bypass Ratio", "CBTIME": "Cathode Bypass Time", "CFCLIP": "CF Clip",
    "KP_DEFAULT_LAYOUT_PKP1": "PKP 1 Layout", "KP_DEFAULT_LAYOUT_PKP2": "PKP 2 Layout",
    "KP_DEFAULT_LAYOUT_PKP3": "PKP 3 Layout", "KP_DEFAULT_LAYOUT_PKP4": "PKP 4 Layout",
    "KP_STARTUP_WINDOW_KP1": "KP 1 Startup", "KP_STARTUP_WINDOW_KP2": "KP 2 Startup",
    "KP_STARTUP_WINDOW_KP3": "KP 3 Startup", "KP_MAINLCD_NOTIF_TIMEOUT": "Notify Timeout",
    "PARAM_CUR_WINDOW_KP1": "KP 1 Window", "PARAM_CUR_WINDOW_KP2": "KP 2 Window",
    "PARAM_CUR_WINDOW_KP3": "KP 3 Window", "PARAM_CUR_WINDOW_KP4": "KP 4 Window",
    "FBTYPE": "Feedback Type", "XDRIVE": "X Drive", "INEQQ": "Input EQ Q", "INEQFREQ": "Input EQ Freq",
    "INEQGAIN": "Input EQ Gain", "INEQTYPE": "Input EQ Type", "BIASX": "Bias X", "NFBCOMP": "NFB Comp",
    "FEEDFWDFREQ1": "Feed Fwd Freq 1", "FEEDFWDFREQ2": "Feed Fwd Freq 2", "TRIODE2EXTIME": "Triode 2 Exc Time",
    "TRIODE2RECTIME": "Triode 2 Rec Time", "BASETYPE": "Base Type", "PITCHPOS": "Pitch Position",
    "PITCHMOD": "Pitch Mod", "LEVELL": "Level L", "LEVELR": "Level R", "PHASEREV": "Phase Reverse",
    "HOLDFDBK": "Hold Feedback", "ATTEN": "Attenuation", "OVERSAMPLE": "Oversample",
    "CTRL": "Control", "UCTRL": "User Control", "INMODE": "Input Mode", "PARAM_EZ_WINDOW_ID": "EZ Window",
    "PARAM_CUR_LAYOUT_KP1": "KP 1 Layout", "PARAM_CUR_LAYOUT_KP2": "KP 2 Layout", "PARAM_CUR_LAYOUT_KP3": "KP 3 Layout", "PARAM_CUR_LAYOUT_KP4": "KP 4 Layout",
    "PARAM_EDIT_LAYOUT1": "Edit Layout 1", "PARAM_EDIT_LAYOUT2": "Edit Layout 2", "PARAM_EDIT_LAYOUT3": "Edit Layout 3", "PARAM_EDIT_LAYOUT4": "Edit Layout 4", "PARAM_EDIT_LAYOUT5": "Edit Layout 5", "PARAM_EDIT_LAYOUT6": "Edit Layout 6", "PARAM_EDIT_LAYOUT7": "Edit Layout 7", "PARAM_EDIT_LAYOUT8": "Edit Layout 8",
    "DEPTHL": "Depth L", "DEPTHC": "Depth C", "DEPTHR": "Depth R",
    "MSTRDTN": "Master Detune", "DRYDELAY": "Dry Delay", "TMIN": "Min Time", "TMAX": "Max Time",
    "FBTAP": "Feedback Tap", "EFFECTID": "Effect ID",
    "GAINMON1": "Gain Red. 1", "GAINMON2": "Gain Red. 2", "GAINMON3": "Gain Red. 3", "OUTLEVEL": "Out Level", "PANL": "Pan L", "PANR": "Pan R", "PEAKRMS": "Peak / RMS", "APORDER": "AP Order",
    "LOWGAINL": "Low Gain L", "HIGAINL": "High Gain L", "LOWPANL": "Low Pan L", "HIPANL": "High Pan L", "LOWGAINR": "Low Gain R", "HIGAINR": "High Gain R", "LOWPANR": "Low Pan R", "HIPANR": "High Pan R",
    "SPKRLFREQ": "Speaker LF Freq", "SPKRHFREQ": "Speaker HF Freq",
    "CFTHRESH": "CF Threshold", "PIEXCURSION": "PI Excursion", "CFGRID": "CF Grid", "CFHARDNESS": "CF Hardness", "DYNPRES": "Dynamic Presence",
    "DYNDEPTH": "Dynamic Depth", "DYNIMP": "Dynamic Impedance", "INDYNAMICS": "Input Dynamics",
    "MDTIME": "Motor Drive Time", "VCCMON": "Supply", "GAINMON": "Gain", "MDMON": "Motor Drive",
    "INDYNMON": "Input Dynamics", "VPLATEMON": "Plate Voltage", "SPKRDCR": "Speaker DCR",
    "GAINMONITOR": "Gain Reduction", "VUL": "Left", "VUR": "Right", "VUMETER": "Level", "SCENEIGNORE": "Ignore Scene",
    "KILLDRY": "Kill Dry", "BYPASS": "Bypass", "BYPASSMODE": "Bypass Mode", "GLOBALMIX": "Global Mix",
    "INPUTSELECT": "Input Select", "INPUTSEL": "Input Select", "HFRATIO": "HF Ratio", "LFTIME": "LF Time",
    "LFXOVER": "LF Crossover", "INPDIFF": "Input Diffusion", "INDIFFTIME": "Input Diffusion Time",
    "PREDLYTEMPO": "Pre-Delay Tempo", "PREDLYFDBK": "Pre-Delay Feedback", "PREDLYMIX": "Pre-Delay Mix",
    "PREDLYTAP": "Pre-Delay Tap", "HFDEPTH": "Horn Depth", "LFDEPTH": "Rotor Depth", "HFLEVEL": "Horn Level",
    "HFLENGTH": "Horn Length", "FMIN": "Min Freq", "FMAX": "Max Freq", "FSTART": "Start Freq", "FSTOP": "Stop Freq",
    "PDTYPE": "Positive Diode", "PDQTY": "Positive Diodes", "NDTYPE": "Negative Diode", "NDQTY": "Negative Diodes",
    "Z": "Impedance", "CSHIFT": "Shift", "HPMIX": "HP Mix", "MASTERLVL": "Master Level", "FDBKTAP": "Feedback Tap",
    "SPRK_MODEL": "Speaker Model", "TEMPOTOUSE": "Tempo To Use", "SEQ_DAMPING": "Damping", "SEQ_STEP": "Step",
    "CONTROLLERS_SEQ_GRID_HILITE": "Grid Highlight", "CONTROLLERS_SEQ_SET_ALL": "Set All",
    "CONTROLLERS_SEQ_VAL_ALL": "Set All Value",
    "EVFTYPE": "Envelope Filter Type", "EVFQ": "Envelope Filter Q", "DETMON": "Detector", "MLFDRIVE": "Ladder Drive",
    "MLFRES": "Ladder Resonance", "MLFORDER": "Ladder Order", "MLFBASS": "Ladder Bass", "MLFMODE": "Ladder Mode",
    "TIMEM": "Master Time", "RDECAY": "Decay", "RTEMPO": "Tempo", "TENTAP_LEARN_RESET": "Reset",
    "FEEDL": "Feedback L", "FEEDR": "Feedback R", "FEEDLR": "Feedback L>R", "FEEDRL": "Feedback R>L",
    "TEMPOR": "Tempo R", "TIMER": "Time R", "SPLICETIME": "Splice Time", "MSTRFDBK": "Master Fdbk",
    "TUNINGREF": "Reference", "STARTPT": "Start", "PLAYLEVEL": "Play Level", "DUBLEVEL": "Dub Level", "DRYLEVEL": "Dry Level", "MIDPT": "Mid Point", "ENDPT": "End", "OFFVAL": "Off Value",
    "CABINET_BTN_MUTE1": "M", "CABINET_BTN_MUTE2": "M", "CABINET_BTN_SOLO1": "S", "CABINET_BTN_SOLO2": "S",
    "CABINET_PICKER1": "Cab 1", "CABINET_PICKER2": "Cab 2", "CABINET_NAME1": "Cab 1", "CABINET_NAME2": "Cab 2",
    "CABINET_LABEL1": "CAB 1", "CABINET_LABEL2": "CAB 2",
}


def segment(chunk):
    """The chunk as the fewest known words; None when it is not made of them."""
    vocab = set(VOCAB) | set(WORDS) | set(EXTRA_WORDS)
    best = [None] * (len(chunk) + 1)
    best[0] = []
    for i in range(len(chunk)):
        if best[i] is None:
            continue
        for j in range(i + 1, len(chunk) + 1):
            piece = chunk[i:j]
            if piece in vocab and (best[j] is None or len(best[j]) > len(best[i]) + 1):
                best[j] = best[i] + [piece]
    return best[len(chunk)]


def word_text(w):
    if w in WORDS:
        return WORDS[w]
    if w in ACRONYMS:
        return w
    return w.capitalize()


def label(suffix):
    if suffix in LABELS:
        return LABELS[suffix]
    words = []
    for part in re.findall(r"[A-Z]+|\d+", suffix):
        if part.isdigit():
            if words:
                words[-1] += " " + part
            else:
                words.append(part)
        else:
            pieces = [part] if part in WORDS else (segment(part) or [part])
            words += [word_text(w) for w in pieces]
    return " ".join(words).strip()


# ----------------------------------------------------------------------------
# The pages. For each set: selector parameters (the `parameters` list), the
# mixer pattern, and pages of (title, page layout, sections); a section is a
# (label, pattern) pair matched against the name after the type's prefix.
# A parameter goes to the first section that matches it. Editor actions
# appear only where they are listed in ACTIONS.

MIXER = r"LEVEL|PAN|MIX|GLOBALMIX|BYPASSMODE|INPUTSELECT|BAL"

SETS = {}


def layout_set(name, selectors, pages, mixer=MIXER, page_layout="LAYOUT_MIXER1"):
    SETS[name] = dict(selectors=selectors, pages=pages, mixer=mixer, layout=page_layout)


layout_set("Reverb", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|BASETYPE|QUALITY|SPRINGTYPE|TONETYPE|NUMSPRINGS"),
                ("DECAY", r"TIME|SIZE|REVERBLEVEL|REVERBDELAY|PREDELAY|HOLD|DENSITY|LFTIME|LFXOVER")]),
    ("Tone", [("EQ", r"HICUT|LOWCUT|HFRATIO|LOWSLOPE|HIGHSLOPE|LOWQ|HIGHQ|TONE|FREQ\d|Q\d|GAIN\d"),
              ("DIFFUSION", r"DIFFUSION|INPDIFF|INDIFFTIME|DISPERSION|EARLY\w*")]),
    ("Modulation", [("MODULATION", r"DEPTH|RATE|LFOPHASE|WIDTH|SPREAD|DRIVE|GAIN"),
                    ("DUCKING", r"ATTEN|THRESH|RELEASE")]),
    ("Pitch", [("SHIMMER", r"PITCH\w*|SHIFT\d"), ("PRE-DELAY", r"PREDLY\w*")]),
])
layout_set("Delay", ["TYPE", "MODEL"], [
    ("Config", [("TYPE", r"MODEL|TYPE|MODE"),
                ("TIME", r"TIME|RATIO|TEMPO|TEMPOR|TIMER|MSTRTIME|SPLICETIME|OFFSET"),
                ("FEEDBACK", r"FEED|FEEDL|FEEDR|FEEDLR|FEEDRL|MSTRFDBK|HOLD|STACKFDBK|HOLDFDBK")]),
    ("Tone", [("FILTER", r"LOCUT|HICUT|LPF_ORDER|HPF_ORDER|SVFTYPE|FSTART|FSTOP|Q|FILTERQ|FREQ\d|Q\d|GAIN\d"),
              ("CHARACTER", r"DRIVE|BITREDUCE|COMPANDER|COMPTIME|COMPTHRESH|GAIN|DIFFUSE|DIFFTIME|DRYDIFFUSE|"
                            r"DIFFRATE|DIFFDEPTH|PHASEREV")]),
    ("Modulation", [("LFO 1", r"\w*1\w*"), ("LFO 2", r"\w*2\w*"),
                    ("LFO 3 / 4", r"LFO[34]\w*|RATE[34]|DEPTH4|MAXDEPTH|SPEED")]),
    ("Stereo", [("STEREO", r"DELAYPAN|SPREAD|LEVELL|LEVELR|PANL|PANR"),
                ("DUCKING", r"ATTEN|THRESH|RELEASE"), ("LOOPER", r"RUN")]),
])
layout_set("MultiDelay", ["BASETYPE"], [
    ("Taps", [("TYPE", r"BASETYPE|PRESETS|FILTER_TYPE|COMBTYPE"), ("TIME", r"TIME\d|TEMPO\d|MSTRTIME"),
              ("LEVEL", r"LEVEL\d|MSTRLVL"), ("PAN", r"PAN\d|MSTRPAN")]),
    ("Feedback", [("FEEDBACK", r"FEEDBACK\d*|MSTRFDBK|FBKSEND|FBKRET"),
                  ("FILTER", r"FREQ\d?|Q\d?|MSTRFREQ|MSTRQ|LOWCUT|HIGHCUT|LOWSLOPE|HIGHSLOPE|GAIN")]),
    ("Modulation", [("LFO", r"RATE\d|DEPTH\d|LFO\w+|MSTRRATE|MSTRDEPTH|SPEED"),
                    ("FILTER LFO", r"FLT\w+"), ("DELAY MOD", r"DRATE\d|DDEPTH\d|MSTRDRATE|MSTRDDEPTH")]),
    ("Comb / Ring", [("COMB", r"\w*COMB\w*"), ("RING MOD", r"\w*RING\w*")]),
    ("Dynamics", [("DIFFUSION", r"DIFF\w+"), ("DUCKING", r"ATTEN|THRESH|RELEASE|DRIVE|INGAIN"),
                  ("ENVELOPE", r"ENV\w+")]),
])
layout_set("PlexDelay", ["BASETYPE"], [
    ("Config", [("TYPE", r"BASETYPE|PRESETS|NUMDLINES|DIRECTION|INPUTSELECT"),
                ("MASTER", r"MSTR\w+|DECAY|SIZE|SPREAD|PREDELAY|HOLD|INGAIN")]),
    ("Lines", [("TIME", r"TIME\d|TEMPO\d"), ("LEVEL", r"LEVEL\d"), ("PAN", r"PAN\d")]),
    ("Pitch", [("SHIFT", r"SHIFT\d"), ("DETUNE", r"DETUNE\d"), ("SHIMMER", r"SHIMMERINTENS|SPLICE")]),
    ("Tone", [("FILTER", r"LOWCUT|HIGHCUT|FILTER\w+|FLT\w+"), ("DIFFUSION", r"DIFF\w+"),
              ("MODULATION", r"LFO\w+|ENV\w+"), ("DUCKING", r"ATTEN|THRESH|RELEASE")]),
])
layout_set("TenTapDelay", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|STEREO|NUMTAPS|DECAYSTYLE|QUANTIZE"),
                ("TIME", r"TIMEM|SUBDIV|SHUFFLE|RTEMPO|REFTEMPO|TRACKTEMPO|OFFSET|LEARN|LEARN_RESET"),
                ("TONE", r"RDECAY|FEEDBACK|LOWCUT|HIGHCUT|SPREAD|PANSHAPE|PANALPHA|INGAIN")]),
    ("Tap Times", [("TAP TIME", r"TIME\d+M")]),
    ("Tap Levels", [("TAP LEVEL", r"RLEVEL\d+")]),
])
layout_set("MegaTap", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|NUMTAPS|TIMESHAPE|AMPSHAPE|PANSHAPE"),
                ("TIME", r"TIME|PREDELAY|TIMEALPHA|RANDOM|AMPALPHA|AMPRAND|PANALPHA|SPREAD"),
                ("FEEDBACK", r"FEEDBACK|FDBKTAP|LOWCUT|HICUT")]),
    ("Dynamics", [("DIFFUSION", r"DIFF\w+"), ("ENVELOPE", r"ENV\w+"), ("LEVELS", r"INGAIN|MASTERLVL")]),
])
layout_set("Chorus", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|MODE|VOICES|LFOTYPE|AUTO"),
                ("MODULATION", r"RATE\d?|TEMPO\d?|DEPTH\w*|DELAYTIME|DELAYRANGE|LFOPHASE"),
                ("TONE", r"HICUT|LOWCUT|BASS|TREBLE|DRIVE|WIDTH|SPREAD|PHASEREV")]),
])
layout_set("Flanger", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|LFOTYPE|AUTO|THRUZERO|PHASEREV|LFOQUANTIZE|VCO_CURVE|VCOK"),
                ("MODULATION", r"RATE|TEMPO|DEPTH|FEEDBACK|MANUAL|DRYDELAY|LFOPHASE|LFORESET|TMIN|TMAX|FOCUS")]),
    ("Tone", [("FILTER", r"LFOFILTER|LPFREQ|HPFREQ|LPF_ORDER|HPF_ORDER"), ("CHARACTER", r"DRIVE|SPREAD")]),
])
layout_set("Rotary", [], [
    ("Config", [("ROTOR", r"RATE|LOWRATE|TEMPO|LFDEPTH|LOWTIME"),
                ("HORN", r"HFDEPTH|HFLEVEL|HFLENGTH|HIGHTIME"),
                ("CABINET", r"WIDTH|SPREAD|DRIVE|MICDIST")]),
])
layout_set("Phaser", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|MODE|ORDER|LFOTYPE|LFOMODE|DIRECTION|LFOQUANTIZE|VCR_CURVE|VCRK|LAMPRE"),
                ("MODULATION", r"RATE|TEMPO|DEPTH|FEEDBACK|FBTAP|LFOPHASE|LFORESET|LFOBETA|LFOLPF|MANUAL"),
                ("TONE", r"FMIN|FMAX|BIAS|TONE|Q|HPF|LPF|ATTACK|RELEASE")]),
])
layout_set("Wah", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|TAPER|CONTROL|TRACK"), ("SWEEP", r"FSTART|FSTOP|Q|BIAS|DRIVE|HPF")]),
    ("EQ", [("EQ", r"EQON|EQ\d")]),
])
layout_set("Formant", [], [("Config", [("VOWELS", r"F\d|Q|CTRL")])])
layout_set("Tremolo", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|LFOTYPE|ORDER"),
                ("MODULATION", r"RATE|TEMPO|DEPTH|DUTY|PHASE|STARTPHASE|BETA"),
                ("STEREO", r"WIDTH|CENTER|XOVER|THRESH|DUCKING")]),
])
layout_set("Pitch", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|PITCHMODE|TRACKMODE|INMODE|SOURCE|CTRL|UCTRL|KEY|SCALE|TONIC|TEMPERAMENT"),
                ("TRACKING", r"TRACKING|FORMCORRECT|FORMANT|FORMANTSHIFT|THRESH|LEARN|GLIDE|QUANTIZE")]),
    ("Voices", [("HARMONY", r"HARM\d"), ("SHIFT", r"SHIFT\d|DETUNE\d"), ("LEVEL", r"LEVEL\d|PAN\d")]),
    ("Delay", [("DELAY", r"DELAY\d|DTEMPO\d|FEEDBACK\d|FBTYPE|FDBKMODE|TIME\d"),
               ("MASTER", r"MDELAY|MFDBK|MPAN|MLEVEL|LPFREQ|HPFREQ|DIFFMIX|DIFFTIME")]),
    ("Arpeggiator", [("SEQUENCE", r"NUMSTEPS|NUMREPEATS|ARPRUN|TEMPO|STEMPO\d|DIRECTION"),
                     ("STEPS", r"STEP\d+"), ("SHAPE", r"AMPSHAPE|AMPALPHA|PANSHAPE|PANALPHA|LFO\w+|SPLICE\d|XFADE\w*")]),
    ("Custom", [("CUSTOM SCALE", r"CUSTOMNOTES|NOTE\d|CUSTOMSCALE\d"), ("INPUT", r"GAIN")]),
])
layout_set("Filter", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|ORDER|APORDER|EVFTYPE"),
                ("FILTER", r"FREQ|Q|GAIN|LOWCUT|HICUT|COMBTIME|FEEDBACK|EVFQ|PHASE|EMPH"),
                ("STEREO", r"PANL|PANR")]),
    ("Modulation", [("LFO", r"LFO\w+|MODFREQ|QUANTIZE|TEMPO|BETA"),
                    ("ENVELOPE", r"START|STOP|SENS|ATTACK|RELEASE|SOURCE|DETMON"),
                    ("LADDER", r"MLF\w+")]),
])
layout_set("Drive", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|CLIPTYPE|CLIPSHAPE|TONESWITCH|OVERSAMPLE"),
                ("DRIVE", r"DRIVE\d?|TONE|SLEW|BIAS|DRYGAIN|WICKER"),
                ("TONE", r"LOW|MID|MIDFREQ|TREBLE|BASS|HIMID|LOCUT|HICUT")]),
    ("Advanced", [("DIODES", r"PDTYPE|PDQTY|NDTYPE|NDQTY"), ("DIGITAL", r"BITREDUCE|RESAMPLE")]),
    ("EQ", [("EQ", r"EQON|EQ\d+")]),
])
layout_set("Enhancer", ["TYPE"], [
    ("Config", [("ENHANCER", r"TYPE|WIDTH|DEPTH|LOWCUT|HICUT|PHASE"), ("STEREO", r"PANL|PANR")]),
])
layout_set("Compressor", ["TYPE"], [
    ("Config", [("TYPE", r"TYPE|LIGHTTYPE|PEAKRMS|AUTO|AUTOMODE|INPUTSWITCH|KNEE"),
                ("DYNAMICS", r"THRESH\d?|RATIO|ATTACK|RELEASE|SUSTAIN|DELAYTIME|DYNAMICS|DRIVE|TONE|GAIN|EMPHASIS"),
                ("SIDECHAIN", r"SIDECHAIN|LOWCUT|HIGHCUT|EQTYPE|FREQ|Q|EMPHFREQ"),
                ("MONITOR", r"GAINMONITOR|XMARK|YMARK")]),
    ("Companding", [("COMPANDER", r"COMPANSION|COMPTIME|COMPMATCH")]),
])
layout_set("GraphicEQ", ["TYPE"], [
    ("EQ", [("BANDS", r"GAIN\d+")]),
    ("Setup", [("EQ", r"TYPE|MASTERQ|SPARE3|ZEROEQ")]),
], page_layout="LAYOUT_GEQ_MIXER1")
layout_set("ParametricEQ", [], [
    ("EQ", [("FREQ", r"FREQ\d"), ("Q", r"Q\d"), ("GAIN", r"GAIN\d")]),
    ("Bands", [("TYPE", r"TYPE\d|LOWSLOPE|HIGHSLOPE"), ("SOLO", r"SOLO\d")]),
])
layout_set("Cab", ["MODE"], [
    ("Cabinets", [("CAB 1", r"BANK1|TYPE1|LEVEL1|PAN1|PICKER1|NAME1|BTN_MUTE1|BTN_SOLO1|LABEL1"),
                  ("CAB 2", r"BANK2|TYPE2|LEVEL2|PAN2|PICKER2|NAME2|BTN_MUTE2|BTN_SOLO2|LABEL2")]),
    # the third and fourth cabinets on a page of their own, so that the first
    # two keep a line each for their picker, name and mute and solo buttons
    ("Cab 3 / 4", [("CAB 3", r"BANK3|TYPE3|LEVEL3|PAN3"), ("CAB 4", r"BANK4|TYPE4|LEVEL4|PAN4")]),
    ("Mics", [("DISTANCE", r"DELAY\d|PROXIMITY\d|MUTE\d"), ("VIRTUAL MIC", r"VELKOR_\w+"),
              ("ALIGN", r"AUTO_ALIGN|MICSPACE|PROXFREQ")]),
    ("Filters", [("LOW CUT", r"LOCUT\d|LOSLOPE\d"), ("HIGH CUT", r"HICUT\d|HISLOPE\d"),
                 ("IR", r"LENGTH\d|SMOOTH\d|ZOOM")]),
    ("Room", [("MODE", r"MODE|ORDER|OVERSAMPLE|INPUTSEL"), ("ROOM", r"ROOM\w+|LFDAMPING|HFDAMPING|DIFFUSION|AIR|AIRFREQ|FLOORLVL"),
              ("MASTER", r"LOCUT|HICUT|GAINMONITOR|VUMETER")]),
    ("Preamp", [("PREAMP", r"PRETYPE|DRIVE|BIAS|BASS|MID|TREBLE|PRELOSLOPE|PREHISLOPE")]),
])
layout_set("Mixer", ["MODE"], [
    ("Config", [("GAIN", r"GAIN\d"), ("PAN", r"PAN\d"), ("DELAY", r"DELAY\d"), ("MASTER", r"MASTER|MODE")]),
], mixer=r"PAN|BYPASSMODE")
layout_set("FeedbackSend", [], [("Config", [("SEND", r"SENDLEVEL|OUTLEVEL")])], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("FeedbackReturn", [], [("Config", [("RETURN", r"RETLEVEL")])])
layout_set("Synth", ["TYPE1"], [
    ("Voice 1", [("OSCILLATOR", r"TYPE1|FREQ1|TRACK1|SHIFT1|DETUNE1|DUTY1"), ("OUTPUT", r"LEVEL1|PAN1|ATTACK1|HICUT1|Q1")]),
    ("Voice 2", [("OSCILLATOR", r"TYPE2|FREQ2|TRACK2|SHIFT2|DETUNE2|DUTY2"), ("OUTPUT", r"LEVEL2|PAN2|ATTACK2|HICUT2|Q2")]),
    ("Voice 3", [("OSCILLATOR", r"TYPE3|FREQ3|TRACK3|SHIFT3|DETUNE3|DUTY3"), ("OUTPUT", r"LEVEL3|PAN3|ATTACK3|HICUT3|Q3"),
                 ("TRACKING", r"PD_RANGE|SPARE1")]),
])
layout_set("Vocoder", [], [
    ("Config", [("ANALYSIS", r"ANSOURCE|ANCHANNEL|NUMBANDS|FREQSTART|FREQSTOP|CSHIFT|FREEZE"),
                ("SYNTHESIS", r"RES|ATTACK|RELEASE|HPMIX|MASTERLVL|MASTERPAN")]),
    ("Band Levels", [("LEVEL", r"LEVEL\d+")]),
    ("Band Pans", [("PAN", r"PAN\d+")]),
])
layout_set("Crossover", [], [
    ("Config", [("CROSSOVER", r"FREQ|FREQRANGE"), ("LEFT", r"LOWGAINL|HIGAINL|LOWPANL|HIPANL"),
                ("RIGHT", r"LOWGAINR|HIGAINR|LOWPANR|HIPANR")]),
])
layout_set("GateExpander", ["TYPE"], [
    ("Config", [("GATE", r"TYPE|THRESH|RATIO|RANGE|KNEE|PEAKRMS"), ("TIMING", r"ATTACK|HOLD|RELEASE"),
                ("SIDECHAIN", r"KEY|LOWCUT|HICUT|GAINMONITOR")]),
])
layout_set("RingMod", ["TYPE"], [
    ("Config", [("CARRIER", r"TYPE|COARSE|FINE|TRACK|PD_RANGE"), ("TONE", r"HICUT")]),
])
layout_set("MultibandComp", [], [
    ("Bands", [("CROSSOVER", r"FREQ\d|FREQMULT\d|ORDER"), ("LOW", r"\w+1"), ("MID", r"\w+2"), ("HIGH", r"\w+3")]),
    ("Global", [("GLOBAL", r"KNEE|AUTO")]),
], page_layout="LAYOUT_MBC")
layout_set("Resonator", ["MODE"], [
    ("Config", [("MODE", r"MODE|CHORD|INPUTMODE|FREQ|INGAIN"),
                ("MASTER", r"MASTERFREQ|MASTERLVL|MASTERPAN|MASTERFDBK|MASTERQ")]),
    ("Resonators", [("FREQ", r"FREQ\d|LOC\d"), ("FEEDBACK", r"FDBK\d|Q\d"), ("LEVEL", r"LEVEL\d|PAN\d")]),
])
layout_set("VolPan", ["TYPE"], [
    ("Config", [("VOLUME", r"TYPE|GAIN|TAPER|PANL|PANR"),
                ("AUTO SWELL", r"THRESHOLD|ATTACK|RELEASE|HYSTERESIS|METER")]),
])
for input_name in ("Input1/Instr", "Input"):
    layout_set(input_name, [], [
        ("Config", [("INPUT", r"Z|TYPE|MODE|LEVEL"), ("NOISE GATE", r"THRESH|RATIO|ATTACK|RELEASE|GAINMONITOR")]),
    ], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("Output", [], [
    ("Config", [("LEVEL", r"LEVEL\d"), ("PAN", r"PAN\d"), ("METER", r"VU[LR]")]),
    ("Scenes", [("SCENE LEVEL", r"SCENE\d")]),
], mixer=r"LEVEL|PAN|BYPASSMODE")
layout_set("Looper", ["RECORDMODE"], [
    ("Looper", [("TRANSPORT", r"RECORD|PLAY|DUB|ONCE|REVERSE|UNDO|STOP|HALF"),
                ("SETUP", r"RECORDMODE|QUANTIZE|THRESH|MAXTIME|XFADE|START_TRIM|END_TRIM"),
                ("LEVELS", r"PLAYLEVEL|DUBLEVEL|DRYLEVEL|LOWCUT|HICUT")]),
], page_layout="LAYOUT_LOOPER_MIXER1")
layout_set("EQMatch", ["SOURCE"], [
    ("Capture", [("CAPTURE", r"SOURCE|TIME|REFCHANNEL|USERCHANNEL|CAPTUREREF|CAPTUREUSER|STARTBOTH|ACCUMULATE|REFSOLO"),
                 ("MATCH", r"MATCH|AMOUNT|SMOOTHING|TAPER|NORM\d|REFLEVEL")]),
    ("Store", [("STORE", r"BANK|SLOT|NAME|EXPORT|PICKER")]),
])
layout_set("RTA", [], [("Analyzer", [("ANALYZER", r"SOURCE|NUMBANDS|DECAY|WINDOW|BAND|FREQ")])],
           mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("Multiplexer", [], [("Config", [("INPUT", r"INPUTSEL|INPUTMODE")])])
layout_set("IRPlayer", [], [
    ("Config", [("IR", r"BANK1|TYPE1|PICKER1|NAME1|LENGTH1"), ("FILTER", r"LOCUT|HICUT|ORDER")]),
], mixer=r"LEVEL|PAN|BYPASSMODE|INPUTSEL")
layout_set("IRCapture", [], [("Capture", [("STORE", r"BANK|SLOT|CAB_NAME")])], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("Modifier", [], [
    ("Modifier", [("SOURCE", r"CTRLID\d?|EFFECTID|PARAM|OPERATION|CHANNEL"),
                  ("CURVE", r"MIN|MAX|STARTPT|MIDPT|ENDPT|SLOPE|SCALE\d?|OFFSET|XMARK|YMARK"),
                  ("BEHAVIOUR", r"ATTACK|RELEASE|RATE|DAMPING|AUTOENGAGE|PCRESET|OFFVAL")]),
], mixer=r"$^", page_layout="MODIFIER_DIALOG")
layout_set("Controllers", [], [
    ("LFO", [("LFO 1", r"LFO1\w+"), ("LFO 2", r"LFO2\w+")]),
    ("ADSR", [("ADSR 1", r"ADSR1\w+"), ("ADSR 2", r"ADSR2\w+")]),
    ("Envelope", [("ENVELOPE", r"ENV\w+"), ("PITCH", r"PITCH_SOURCE"), ("TEMPO", r"TEMPO|TEMPOTOUSE"),
                  ("MANUAL", r"MANUAL\d")]),
    ("Sequencer", [("SEQUENCER", r"SEQFREQ|SEQTEMPO|SEQSTAGES|SEQRUN|SEQ_DAMPING|SEQ_STEP|SEQ_SET_ALL|SEQ_VAL_ALL|SEQ_GRID_HILITE"),
                   ("STEPS", r"SEQ\d+")]),
    ("Scene Controllers", [("SCENE 1", r"SCENE1_\w+"), ("SCENE 2", r"SCENE2_\w+"), ("SCENE 3", r"SCENE3_\w+"),
                           ("SCENE 4", r"SCENE4_\w+")]),
], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("MidiBlock", [], [], mixer=r"$^", page_layout="LAYOUT_MIXER0")  # midiblock_page
# The foot controller's pages are the two dialogs that open them by name
# (kp_devices_variant, kp_config_variant); its other parameters belong to
# the layout editor.
layout_set("FootController", [], [], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("PresetKP", [], [
    ("Switches 1-3", [("SWITCH 1", r"SCENE\d_CS1_MODE"), ("SWITCH 2", r"SCENE\d_CS2_MODE"),
                      ("SWITCH 3", r"SCENE\d_CS3_MODE")]),
    ("Switches 4-6", [("SWITCH 4", r"SCENE\d_CS4_MODE"), ("SWITCH 5", r"SCENE\d_CS5_MODE"),
                      ("SWITCH 6", r"SCENE\d_CS6_MODE"), ("ALL SWITCHES", r"SCENE_CS_\w+")]),
], mixer=r"$^", page_layout="LAYOUT_MIXER0")
layout_set("Global", ["EQ1_TYPE", "EQ2_TYPE"], [
    ("Config", [("TUNER", r"TUNER\w*|TUNINGREF|USETUNEOFFSETS|OFFSET\d|DOWNTUNE|TUNERACCIDENTALS"),
                ("BLOCKS", r"PWRAMPBYP|CABINETBYP|DELAYSPILL|REVERBMIX|EFFECTSMIX|GATE_OFFSET|GAP_FILL"),
                ("PRESETS", r"TAP_TEMPO_MODE|PRESET_PROMPT|DEFAULT_SCENE|VALUE_PUSH_FUNC|EDIT_ON_SCENE_CHANGE|"
                            r"SCENE_REVERT|LINEFREQ|DISPLAY_OFFSET|SPRK_MODEL")]),
    ("Input / Output", [("INPUTS", r"IN\d_\w+|INPUT_GAIN"),
                        ("OUTPUTS", r"OUT\d_(CONFIG|PAD|PHASE|LINE|TYPE)|COPY_OUTPUT|AES\w+|LEVEL\d|REMOTE_MUTE"),
                        ("USB", r"USB\w+"), ("METRONOME", r"METLEVEL\d|METRONOME\w*")]),
    ("Output EQ", [("OUTPUT 1 EQ", r"OUT1EQ\d+"), ("OUTPUT 2 EQ", r"OUT2EQ\d+")]),
    ("Global EQ", [("EQ 1", r"EQ1_\w+"), ("EQ 2", r"EQ2_\w+")]),
    ("MIDI/Remote", [("MIDI", r"MIDI_\w+|CC_BYPASS_TYPE|SEND_\w+|RCV_\w+|NO_REDUNDANT_PC|PC_OFFSET")]),
    ("Foot Controller", [("FOOT CONTROLLER", r"KP_(HOLD_TIMEOUT|BANKSIZE|SHOW_\w+|RING_\w+|BANK_LIMITS)|FS_\w+"),
                         ("CONTROLLER SETUP", r"KP_\w+")]),
    ("Control Switches", [("SWITCHES", r"CS\d_\w+|CS_EDIT_NUMBER")]),
    ("Scales", [("CUSTOM SCALE", r"CUSTOM_SCALE|SCALE_\w+")]),
], mixer=r"$^", page_layout="LAYOUT_MIXER0")

# The Amp, written twice: before firmware 8.00 its speaker and dynamics
# controls share one page; from 8.00 each has a page of its own.
AMP_PAGES_COMMON = [
    # The front panel first: what a player reaches for on the amp itself.
    ("Amp", [("FRONT PANEL", r"DRIVE|BASS|MID|TREBLE|PRESENCE|MASTER"),
             ("SWITCHES", r"BRIGHT|BOOST|CUT|FAT|SATSWITCH|INPUTSELECT")]),
    ("Preamp", [("INPUT", r"TYPE|BOOSTTYPE|BOOSTLVL|TRIM|INEQ\w+"),
                ("GAIN", r"DRIVE\d|XDRIVE|SATDRIVE|BRIGHTCAP|CLARITY|DEFINITION|TREMFREQ|TREMDEPTH"),
                ("TONE STACK", r"HITREBLE|TONEFREQ|TONETYPE|TONELOC|PREPRESENCE")]),
    ("Power Amp", [("POWER AMP", r"MVCAP|MVTRIM|MVPOSITION|PRESFREQ|PRESSHIFT|DEPTH|DEPTHFREQ|GLOBALMASTER"),
                   ("TUBES", r"TUBETYPE|PRETUBETYPE|BIAS|BIASX|BIASTYPE|PI_RATIO|PAHARDNESS|PAOFFSET|PAHICUT|PAONOFF|"
                             r"HARDNESS2|NFBCOMP|FBTYPE"),
                   ("SUPPLY", r"SUPPLYSAG|SUPPLYTYPE|LINEFREQ|VARIAC|PRESAG|PLATEDIODE|TIMECONST")]),
]
AMP_PAGES_EXPERT = [
    ("Preamp Expert", [("TRIODES", r"TRIODE\w+|BIASEXCURSION|EXCURSIONTIME|RECOVERYTIME|PIEXCURSION|OFFSET\d|CLIPTYPE2"),
                       ("CATHODE", r"CF\w+|CBRATIO|CBTIME|FEEDFWDFREQ\d|WSLPF|WSHPF|HPFREQ|LPFREQ|HICUT|GRIDHARDNESS"),
                       ("TRANSFORMER", r"XF\w+|SCREENFREQ|SCREENQ|OUTPUTTYPE|DRIVETYPE|RESOLUTION|VERSION|BETA")]),
]
AMP_SPEAKER = ("SPEAKER", r"SPKR\w+|CABRESONANCE|AUTO_SPKR_Z")
AMP_DYNAMICS = ("DYNAMICS", r"MOTORDRIVE|MDTIME|DYNPRES|DYNDEPTH|DYNIMP|INDYNAMICS|COMPRESSION|COMPTYPE|PRECOMPTYPE|"
                            r"THRESHOLD")
AMP_MONITORS = ("MONITORS", r"\w+MON")
AMP_EQ = ("EQ", [("GRAPHIC EQ", r"EQ\d|EQTYPE|EQPOSITION|EQONOFF|ZEROEQ")])

AMP_BEFORE_8 = AMP_PAGES_COMMON + [AMP_EQ] + AMP_PAGES_EXPERT + [
    ("Spkr / Dynamics", [AMP_SPEAKER, AMP_DYNAMICS, AMP_MONITORS])]
AMP_FROM_8 = AMP_PAGES_COMMON + [AMP_EQ, ("Speaker", [AMP_SPEAKER]), ("Dynamics", [AMP_DYNAMICS, AMP_MONITORS])] \
    + AMP_PAGES_EXPERT

layout_set("Amp", ["TYPE"], AMP_BEFORE_8, mixer=r"LEVEL|PAN|BYPASSMODE", page_layout="LAYOUT_MIXER2")

PAGE_LAYOUT_OVERRIDES = {("Amp", "EQ"): "LAYOUT_AMP_GEQ", ("GraphicEQ", "EQ"): "LAYOUT_GEQ_MIXER1",
                         ("GraphicEQ", "Setup"): "LAYOUT_MIXER2",
                         ("Controllers", "Sequencer"): "SEQUENCER_DIALOG"}

# Editor-side actions, shown where the editor offers them: (type, message).
ACTIONS = {
    "GEQ_ZEROEQ": ("btnRectangle", "MESSAGE_EXECUTE"), "DISTORT_ZEROEQ": ("btnRectangle", "MESSAGE_EXECUTE"),
    "TENTAP_LEARN_RESET": ("btnRectangle", "MESSAGE_EXECUTE"),
    "CABINET_PICKER1": ("readoutCabNumber", None), "CABINET_PICKER2": ("readoutCabNumber", None),
    "CABINET_NAME1": ("labelCabName", None), "CABINET_NAME2": ("labelCabName", None),
    "CABINET_LABEL1": ("labelAttributed", None), "CABINET_LABEL2": ("labelAttributed", None),
    "CABINET_BTN_MUTE1": ("btnSquare", "MESSAGE_TOGGLE"), "CABINET_BTN_MUTE2": ("btnSquare", "MESSAGE_TOGGLE"),
    "CABINET_BTN_SOLO1": ("btnSquare", "MESSAGE_TOGGLE"), "CABINET_BTN_SOLO2": ("btnSquare", "MESSAGE_TOGGLE"),
    "VOSMER_STARTBOTH": ("btnRectangle", "MESSAGE_EXECUTE"), "VOSMER_NAME": ("labelCabName", None),
    "VOSMER_EXPORT": ("btnRectangle", "MESSAGE_EXECUTE"), "VOSMER_PICKER": ("readoutCabNumber", None),
    "PRESET_KP_SCENE_CS_RESET": ("btnRectangle", "MESSAGE_EXECUTE"),
    "PRESET_KP_SCENE_CS_ALL_ON": ("btnRectangle", "MESSAGE_EXECUTE"),
    "PRESET_KP_SCENE_CS_ALL_OFF": ("btnRectangle", "MESSAGE_EXECUTE"),
    "CONTROLLERS_SEQ_SET_ALL": ("btnSquare", "MESSAGE_EXECUTE"), "CONTROLLERS_SEQ_VAL_ALL": ("knobMini", None),
    "CONTROLLERS_SEQ_GRID_HILITE": ("dropdown1", None),
    "GLOBAL_SCALE_SET_ALL": ("btnSquare", "MESSAGE_EXECUTE"), "GLOBAL_SCALE_VAL_ALL": ("knobMini", None),
    "GLOBAL_SCALE_CONTEXT_MENU": ("labelMenuArrow", None),
}
for n in range(1, 9):
    ACTIONS["KP_PARAM_EDIT_LAYOUT%d" % n] = ("btnRectangleLong", "MESSAGE_EXECUTE")
for n in range(1, 5):
    ACTIONS["CONTROLLERS_SCENE%d_SET_ALL" % n] = ("btnSquare", "MESSAGE_EXECUTE")
    ACTIONS["CONTROLLERS_SCENE%d_VAL_ALL" % n] = ("knobMini", None)

# Runs of parameters shown with offsets: (set, page, section label, run name, count, control type, label stem).
RUNS = [
    ("Global", "Control Switches", "SWITCH COMMAND", "GLOBAL_CS_COMMAND_BEGIN", 6, "dropdown1", "CS"),
    ("Global", "Control Switches", "SWITCH CHANNEL", "GLOBAL_CS_CHAN_BEGIN", 6, "dropdown1", "CS"),
    ("Global", "Control Switches", "SWITCH CC", "GLOBAL_CS_CC_NUM_BEGIN", 6, "knob", "CS"),
    ("Global", "Control Switches", "ON VALUE", "GLOBAL_CS_ON_VAL_BEGIN", 6, "knob", "CS"),
    ("Global", "Control Switches", "OFF VALUE", "GLOBAL_CS_OFF_VAL_BEGIN", 6, "knob", "CS"),
    ("Global", "Scales", "NOTE SHIFT", "GLOBAL_CUSTOM_SHIFT_BEGIN", 12, "knob", "Note"),
]

MAX_COLUMNS = 8
COMPACT_LINE = 90  # the second line of small controls in a row of the page
MAX_TABS = 10
# Page geometry of our skin: parameter spacing, mixer column x (None: no
# mixer), mixer columns, rows of controls a page holds.
GEOMETRY = {
    "LAYOUT_MIXER0": (85, None, 0, 2), "LAYOUT_MIXER1": (85, 1179, 1, 2), "LAYOUT_MIXER2": (85, 1094, 2, 2),
    "LAYOUT_MIXER3": (85, 1014, 3, 2), "LAYOUT_MIXER3_XTRA": (85, 1014, 3, 2), "LAYOUT_GEQ": (77, 1094, 2, 2), "LAYOUT_GEQ_MIXER1": (77, 1179, 1, 2),
    "LAYOUT_AMP_GEQ": (80, 1094, 2, 2), "LAYOUT_AMP_MIXER2": (85, 1094, 2, 2), "LAYOUT_MBC": (85, 1159, 1, 2),
    "LAYOUT_LOOPER_MIXER1": (85, 1179, 1, 2), "MODIFIER_DIALOG": (85, None, 0, 2),
    "SEQUENCER_DIALOG": (37, None, 0, 99),
}
# The first row's top where a layout does not start at 50: a section label
# above it must stay inside the page's field (which starts at 18).
PARAMETERS_Y = {"LAYOUT_LOOPER_MIXER1": 35, "LAYOUT_AMP_MIXER2": 22}
FIELD_TOP = 19
SECTION_LABEL_HEIGHT = 16
# Controls wider than one column take as many columns as their template needs.
WIDE = {"btnRectangleLong": 2, "labelCabName": 2, "labelAttributed": 3, "readoutNameLong": 3, "readoutNameShort": 2,
        "dropdownCabVelkor": 2, "dropdown1LFO": 2, "dropdown1p5": 3}
METER_TYPES = ('type="meterGainVert"', 'type="meterVuVert"')
MAX_COLUMNS_OF = {"MODIFIER_DIALOG": 8, "SEQUENCER_DIALOG": 16}
# Pages that leave room on their right: the MIDI and remote panel stands there.
PAGE_COLUMNS = {("Global", "MIDI/Remote"): 6}
# Pages another dialog builds from its own geometry: never split.
WHOLE_PAGES = {("Controllers", "Sequencer"), ("Modifier", "Modifier")}
# Controls a page carries beside its sections, in its first row: the
# modifier's curve stands right of the dialog's eight columns.
PAGE_EXTRAS = {("Modifier", "Modifier"): [
    '<EditorControl type="graph_modifier" name="Curve" graphIndex="0" positionExact="710,16"/>']}
# Pages of blocks that the block library does not keep.
NO_LIBRARY = {"Global", "Controllers", "Modifier", "FootController", "PresetKP", "Input1/Instr", "Input", "Output",
              "MidiBlock", "IRCapture", "RTA"}

# Controls shown only while another parameter says they apply:
# name -> (controlling parameter, numeric values or None, texts or None).
RULES = {
    "REVERB_NUMSPRINGS": ("REVERB_TYPE", None, "Spring"),
    "REVERB_SPRINGTYPE": ("REVERB_TYPE", None, "Spring"),
    "COMP_LIGHTTYPE": ("COMP_TYPE", None, "Optical,Light"),
}
# Buttons that write another parameter than the one they are bound to.
SECONDARY = {"CABINET_BTN_MUTE1": "CABINET_MUTE1", "CABINET_BTN_SOLO1": "CABINET_MUTE1",
             "CABINET_BTN_MUTE2": "CABINET_MUTE2", "CABINET_BTN_SOLO2": "CABINET_MUTE2"}
# The Controllers block lists its 32 modifiers on a page of their own: four
# columns of eight, each label naming what its modifier drives.
MODIFIER_COLUMNS, MODIFIER_ROWS = 4, 8
# Sections shown in the order of their pattern rather than the unit's numbering.
ORDERED_SECTIONS = {("Looper", "TRANSPORT"), ("Cab", "CAB 1"), ("Cab", "CAB 2")}
MAX_ROWS_PER_PAGE = 4  # rows of controls; longer pages continue on a page of the same name + " 2"


# ----------------------------------------------------------------------------
# Writing.

def control_xml(ctype, name, param, extra=""):
    a = ' type=%s name=%s' % (quoteattr(ctype), quoteattr(name))
    if param:
        a += ' parameterName=%s' % quoteattr(param)
    return "<EditorControl%s%s/>" % (a, extra)


def rule_xml(full):
    extra = ""
    if full in RULES:
        param, values, texts = RULES[full]
        extra += ' controllingParamName=%s' % quoteattr(param)
        if values:
            extra += ' controllingParamValue=%s' % quoteattr(",".join(str(v) for v in values))
        if texts:
            extra += ' controllingParamStrValue=%s' % quoteattr(texts)
    if full in SECONDARY:
        extra += ' secondaryParameterName=%s' % quoteattr(SECONDARY[full])
    return extra


def param_control(prefix, full):
    suffix = full[len(prefix):]
    if full in ACTIONS:
        ctype, message = ACTIONS[full]
        extra = ' message="%s"' % message if message else ""
        return control_xml(ctype, LABELS.get(full, label(suffix)), full, extra + rule_xml(full))
    ctype = control_type(suffix, full)
    extra = ""
    if ctype == "knob" and BIPOLAR.fullmatch(suffix):
        extra = ' knobDirection="bipolar"'
    return control_xml(ctype, label(suffix), full, extra + rule_xml(full))


def run_control(run_set, ctype, stem, run_name, i):
    return control_xml(ctype, "%s %d" % (stem, i + 1), run_name, ' parameterOffset="%d"' % i)


def width_of(control):
    m = re.search(r'type="([^"]*)"', control)
    return WIDE.get(m.group(1), 1) if m else 1


def split_by_width(controls, columns):
    """The controls in runs that each fit the page's columns."""
    pieces, piece, used = [], [], 0
    for c in controls:
        w = width_of(c)
        if piece and used + w > columns:
            pieces.append(piece)
            piece, used = [], 0
        piece.append(c)
        used += w
    if piece:
        pieces.append(piece)
    return pieces


def pieces_width(piece):
    return sum(width_of(c) for c in piece)


def pack_sections(sections, columns, rows_per_page):
    """The pages a plain packing of the sections takes (a list of row counts)."""
    pages, used, left = [0], 0, 0
    for _, controls in sections:
        tall = any('type="slider"' in c for c in controls)
        for piece in split_by_width(controls, columns):
            n = pieces_width(piece)
            span = 2 if tall else 1
            if used == 0 or span == 2 or left < n:
                if pages[-1] + span > rows_per_page:
                    pages.append(0)
                pages[-1] += span
                left = columns
                used = 1
            left -= n
    return pages


def midiblock_page():
    """The scene's eight messages as a table: a line per message with its
    command, channel, number and value and a button that sends it now. The
    rows are named 1-8 (the control factory adds the row and the scene to the
    run's first parameter) and move with the scene."""
    # the lists without a caption of their own: the columns' headings name them
    columns = [("COMMAND", "MIDIBLOCK_CMD_TYPE_BEGIN", "dropdownNoLabel", 400, ""),
               ("CHANNEL", "MIDIBLOCK_CMD_CHAN_BEGIN", "dropdownNoLabel", 600, ""),
               ("NUMBER", "MIDIBLOCK_CMD_NUM_BEGIN", "readoutMidiBlock", 760, ' dynamicParamInfo="1"'),
               ("VALUE", "MIDIBLOCK_CMD_VAL_BEGIN", "readoutMidiBlock", 840, ' dynamicParamInfo="1"')]
    p = ['<Page name="Messages" layout="LAYOUT_MIXER0" show_block_library="0">', "  <Parameters>", "    <Row>"]
    col = 0

    def place(xml, x, y):
        nonlocal col
        p.append("      " + xml.replace("/>", ' col="%d" positionExact="%d,%d"/>' % (col, x, y)))
        col += 1

    for title, _, _, x, _ in columns:
        place(control_xml("labelBold", title, None), x, 30)
    place(control_xml("labelBold", "SEND", None), 930, 30)
    for row in range(8):
        y = 56 + row * 40
        place(control_xml("labelBold", "Message %d" % (row + 1), None), 305, y + 2)
        for _, run, ctype, x, extra in columns:
            dy = -3 if ctype == "dropdownNoLabel" else 0   # centred on the line of the readouts
            place(control_xml(ctype, str(row + 1), run, ' parameterOffset="%d" dynamicParamId="1"%s' % (row, extra)), x, y + dy)
        place(control_xml("btnRectangle", "Send", "MIDIBLOCK_TEST_ROW%d" % (row + 1), ' message="MESSAGE_EXECUTE"'), 930, y)
    place(control_xml("toggle", "Send On Scene", "MIDIBLOCK_SEND_MSG"), 1060, 56)
    p += ["    </Row>", "  </Parameters>", "</Page>"]
    return p


def modifiers_page():
    p = ['<Page name="Modifiers" layout="LAYOUT_MIXER0" show_block_library="0">', "  <Parameters>", "    <Row>"]
    for n in range(MODIFIER_COLUMNS * MODIFIER_ROWS):
        col, row = divmod(n, MODIFIER_ROWS)
        p.append('      <EditorControl type="labelModifier" name="Modifier %d" effectName="ID_MODIFIER%d" '
                 'parameterName="MOD_CTRLID" col="%d" positionExact="%d,%d"/>'
                 % (n + 1, n + 1, n, 305 + col * 240, 40 + row * 42))
    p += ["    </Row>", "  </Parameters>", "</Page>"]
    return p


def leveling_variant():
    """The preset levelling window's page: the first amp's level, and each
    output's two VU meters (-40 to 10 dB) over its level, under their labels."""
    meter = ' min_dB="-40" max_dB="10"'
    controls = [
        ("sectionLabel", "AMP 1", None, None, "", (5, 5)),
        # one line: the knob's caption has room for one
        ("knob", "Amp1 Level", "ID_DISTORT1", "DISTORT_LEVEL", "", (50, 95)),
        ("sectionLabel", "OUTPUT 1", None, None, "", (205, 5)),
        ("meterVuVert", "Left", "ID_OUTPUT1", "OUTPUT_VUL", meter, (205, 25)),
        ("meterVuVert", "Right", "ID_OUTPUT1", "OUTPUT_VUR", meter, (280, 25)),
        ("knobMiniReadout", "Level", "ID_OUTPUT1", "OUTPUT_LEVEL", "", (248, 355)),
        ("sectionLabel", "OUTPUT 2", None, None, "", (400, 5)),
        ("meterVuVert", "Left", "ID_OUTPUT2", "OUTPUT_VUL", meter, (405, 25)),
        ("meterVuVert", "Right", "ID_OUTPUT2", "OUTPUT_VUR", meter, (480, 25)),
        ("knobMiniReadout", "Level", "ID_OUTPUT2", "OUTPUT_LEVEL", "", (448, 355)),
    ]
    p = ['<EffectVariant name="LevelingPanel">', '  <Page name="Config" layout="LAYOUT_MIXER0" show_block_library="0">',
         "    <Parameters>", "      <Row>"]
    for ctype, name, block, param, extra, (x, y) in controls:
        a = ' type=%s name=%s' % (quoteattr(ctype), quoteattr(name))
        if block:
            a += ' effectName=%s' % quoteattr(block)
        if param:
            a += ' parameterName=%s' % quoteattr(param)
        p.append('        <EditorControl%s%s positionExact="%d,%d"/>' % (a, extra, x, y))
    p += ["      </Row>", "    </Parameters>", "  </Page>", "</EffectVariant>"]
    return p


def kp_control(ctype, name, block, param, x, y, extra=""):
    a = ' type=%s name=%s effectName=%s' % (quoteattr(ctype), quoteattr(name), quoteattr(block))
    if param:
        a += ' parameterName=%s' % quoteattr(param)
    return '<EditorControl%s%s positionExact="%d,%d"/>' % (a, extra, x, y)


def kp_page(name, bounds, controls):
    p = ['  <Page name=%s pageNum="0" layout="LAYOUT_MIXER0" show_block_library="0"%s>' % (quoteattr(name), bounds),
         "    <Parameters>", "      <Row>"]
    p += ["        " + c for c in controls]
    p += ["      </Row>", "    </Parameters>", "  </Page>"]
    return p


def kp_devices_variant():
    """The connected-controllers dialog's page: a row per device (the unit,
    controllers 1 and 2), each a drop-down per setting and the controller's
    version; from firmware 5 a start-up view column stands before the mirror
    and the version."""
    g, fc = "ID_GLOBAL", "ID_FOOTCONTROLLER"
    off = ' disabledText="--"'
    pages = []
    for newer in (False, True):
        columns = [("CURRENT", "LAYOUT", "dropdownNoLabel", fc, "KP_PARAM_CUR_LAYOUT_KP%d", 93, (91, 96)),
                   ("STARTUP", "LAYOUT", "dropdownNoLabel", g, "GLOBAL_KP_DEFAULT_LAYOUT_PKP%d", 178, (177, 182)),
                   ("CURRENT", "VIEW", "dropdownNoLabel", fc, "KP_PARAM_CUR_WINDOW_KP%d", 263, (261, 275))]
        if newer:
            columns += [("STARTUP", "VIEW", "dropdownNoLabel", g, "GLOBAL_KP_STARTUP_WINDOW_KP%d", 348, (346, 360)),
                        ("MIRROR", "KP", "dropdownNoLabel", g, "GLOBAL_KP_CLONE_PKP%d", 433, (438, 455)),
                        ("STATUS /", "VERSION", "readoutNameShortRO", fc, "KP_VERSION_KP%d", 518, (550, 550))]
        else:
            columns += [("MIRROR", "KP", "dropdownNoLabel", g, "GLOBAL_KP_CLONE_PKP%d", 348, (353, 370)),
                        ("STATUS /", "VERSION", "readoutNameShortRO", fc, "KP_VERSION_KP%d", 433, (465, 465))]
        controls = []
        for first, second, _, _, _, _, (x1, x2) in columns:
            controls.append(kp_control("labelBold", first, fc, None, x1, 10))
            controls.append(kp_control("labelBold", second, fc, None, x2, 25))
        for n, (row_label, y) in enumerate([("TQ5", 61), ("KP #1", 95), ("KP #2", 129)], start=1):
            controls.append(kp_control("labelBold", row_label, fc, None, 10, y + 1))
            for first, second, ctype, block, param, x, _ in columns:
                controls.append(kp_control(ctype, "%s %s %d" % (first.rstrip(" /").title(), second.title(), n), block,
                                           param % n, x, y, off))
        pages.append(kp_page("Devices", ' version_gtet="5,0"' if newer else ' version_lt="5,0"', controls))
    p = ['<EffectVariant name="Devices" value="0">']
    for page in pages:
        p += page
    p.append("</EffectVariant>")
    return p


def kp_config_variant():
    """The foot-controller configuration dialog's two pages: one for firmware
    from 4.1 (sections over small controls) and one before it (two-line
    captions over wide drop-downs); every value is a Global parameter."""
    g = "ID_GLOBAL"

    def c(ctype, name, param, x, y, since=None, below=None, extra=""):
        if since:
            extra += ' version_gtet="%s"' % since
        if below:
            extra += ' version_lt="%s"' % below
        return kp_control(ctype, name, g, param, x, y, extra)

    def section(name, x, y, columns=None, pixels=None):
        extra = ' sectionLabel_col_count="%d"' % columns if columns else ' sectionLabel_pixel_count="%d"' % pixels
        return kp_control("sectionLabel", name, g, None, x, y, extra)

    xs = [10, 137, 264, 391, 518, 645]
    newer = [
        section("GENERAL", 10, 20, columns=9),
        c("dropdown1p5Tight", "MLM Switch Combo", "GLOBAL_KP_MLM_DISABLED", 10, 50),
        c("dropdown1p5Tight", "Hold Function Timeout", "GLOBAL_KP_HOLD_TIMEOUT", 137, 50),
        c("dropdown1p5Tight", "Hold Function Mode", "GLOBAL_KP_HOLD_FUNCTION_MODE", 264, 50),
        c("dropdown1p5Tight", "Per-Preset Overrides", "GLOBAL_KP_PERPRESETS_DISABLED", 391, 50),
        c("dropdown1p5Tight", "Footswitch Tuner Mode", "GLOBAL_KP_FS_TUNER_MODE", 518, 50),
        c("dropdown1p5Tight", "KP4 Layout Mode", "GLOBAL_KP_KP4_KP10_MODE", 645, 50),
        section("MAIN DISPLAY", 12, 155, pixels=242),
        c("dropdownMiniReadout", "Preset Num", "GLOBAL_KP_SHOW_PRESET_NUM", 10, 185),
        c("dropdownMiniReadout", "Scene Num", "GLOBAL_KP_SHOW_SCENE_NUM", 92, 185),
        c("dropdownMiniReadout", "Msg. Hold", "GLOBAL_KP_MAINLCD_NOTIF_TIMEOUT", 174, 185),
        section("RING INTENSITY", 264, 155, pixels=162),
        c("knobMiniReadout", "Bright", "GLOBAL_KP_RING_BRIGHT_LEVEL", 262, 185),
        c("knobMiniReadout", "Dim", "GLOBAL_KP_RING_DIM_LEVEL", 344, 185),
        section("MINI DISPLAYS", 434, 155, pixels=162),
        c("knobMiniReadout", "Contrast", "GLOBAL_FS_LCD_CONTRAST", 432, 185, below="5,0"),
        c("knobMiniReadout", "Bright", "GLOBAL_FS_BRIGHTNESS", 514, 185, below="5,0"),
        c("knobMini", "Contrast", "GLOBAL_FS_LCD_CONTRAST", 432, 185, since="5,0"),
        c("knobMini", "Bright", "GLOBAL_FS_BRIGHTNESS", 514, 185, since="5,0"),
        c("dropdownThin1Line", "Invert Mode", "GLOBAL_KP_FS_INVERT", 452, 270, since="5,0"),
        section("BANK", 604, 155, pixels=160),
        c("knobMiniReadout", "Size", "GLOBAL_KP_BANKSIZE", 602, 185),
        c("dropdownMiniReadout", "Sw. Limits", "GLOBAL_KP_BANK_LIMITS", 685, 185),
        section("CONTROL SWITCH LINK", 10, 320, columns=9),
    ] + [c("dropdown1p5Tight", "CS%d Exclusive" % (n + 1), "GLOBAL_CS%d_EXCLUSIVE" % (n + 1), x, 350)
         for n, x in enumerate(xs)]
    older = [
        c("dropdown1p5Tight", "Hold Function\nTimeout", "GLOBAL_KP_HOLD_TIMEOUT", 10, 20),
        c("dropdown1p5Tight", "Hold Function\nMode", "GLOBAL_KP_HOLD_FUNCTION_MODE", 215, 20),
        c("dropdown1p5Tight", 'Master Layout "Switch Combo"', "GLOBAL_KP_MLM_DISABLED", 420, 20),
        c("dropdown1p5Tight", "Per-Preset Switch Overrides", "GLOBAL_KP_PERPRESETS_DISABLED", 625, 20),
        c("dropdown1p5Tight", "Main LCD Notification Hold", "GLOBAL_KP_MAINLCD_NOTIF_TIMEOUT", 10, 120),
        c("dropdown1p5Tight", "KP4/KP10 Compatibility Mode", "GLOBAL_KP_KP4_KP10_MODE", 215, 120),
        c("dropdown1p5Tight", "Footswitch Tuner Mode", "GLOBAL_KP_FS_TUNER_MODE", 420, 120, since="3,2"),
        section("MAIN DISPLAY", 10, 222, pixels=170),
        c("dropdown1", "Preset Number", "GLOBAL_KP_SHOW_PRESET_NUM", 10, 262),
        c("dropdown1", "Scene Number", "GLOBAL_KP_SHOW_SCENE_NUM", 95, 262),
        kp_control("sectionLabel", "MINI DISPLAY", g, None, 230, 222, ' sectionLabel_pixel_count="170" version_gtet="3,1"'),
        c("knob", "Contrasts", "GLOBAL_FS_LCD_CONTRAST", 230, 262, since="3,1"),
        c("knob", "Brightness", "GLOBAL_FS_BRIGHTNESS", 315, 262, since="3,1"),
        kp_control("sectionLabel", "RING INTENSITY", g, None, 450, 222, ' sectionLabel_pixel_count="170" version_gtet="3,1"'),
        c("knob", "Bright", "GLOBAL_KP_RING_BRIGHT_LEVEL", 450, 262, since="3,1"),
        c("knob", "Dim", "GLOBAL_KP_RING_DIM_LEVEL", 545, 262, since="3,1"),
        c("knob", "Bank Size", "GLOBAL_KP_BANKSIZE", 670, 262),
        section("CONTROL SWITCH LINK", 10, 420, columns=9),
    ] + [c("dropdown1p5Tight", "CS%d Exclusive" % (n + 1), "GLOBAL_CS%d_EXCLUSIVE" % (n + 1), x, 450)
         for n, x in enumerate(xs)]
    p = ['<EffectVariant name="Config" value="1">']
    p += kp_page("Config", ' version_lt="4,1"', older)
    p += kp_page("Config", ' version_gtet="4,1"', newer)
    p.append("</EffectVariant>")
    return [l.replace("\\n", "&#10;") for l in p]


def sequencer_page(sections):
    """The Controllers block's sequencer as its dialog shows it: the settings
    in a line along the top (Step only from firmware 5), and the 32 step
    faders side by side below, narrow and wide ones alternating so that all
    fit the dialog's width; each fader is named by its step number."""
    top, steps = [], []
    for _, controls in sections:
        for c in controls:
            m = re.search(r'parameterName="CONTROLLERS_SEQ(\d+)"', c)
            if m:
                steps.append((int(m.group(1)), c))
            else:
                top.append(c)
    p = ['<Page name="Sequencer" layout="SEQUENCER_DIALOG" show_block_library="0">', "  <Parameters>", "    <Row>"]
    for k, c in enumerate(top):
        extra = ' positionExact="%d,16"' % (24 + 96 * k)
        if 'parameterName="CONTROLLERS_SEQ_STEP"' in c:
            extra += ' version_gtet="5,0"'
        p.append("      " + c.replace("/>", extra + "/>"))
    for n, c in sorted(steps):
        odd = n % 2 == 1
        c = c.replace('type="slider"', 'type="%s"' % ("sliderMiniA" if odd else "sliderMiniB"))
        c = re.sub(r' name="[^"]*"', ' name="%d"' % n, c, count=1)
        x = 24 + 36 * (n - 1) + (0 if odd else 2)   # the narrow fader centred on its column
        p.append("      " + c.replace("/>", ' positionExact="%d,150"/>' % x))
    p += ["    </Row>", "  </Parameters>", "</Page>"]
    return p


TUNER_SETTINGS = r"TUNER\w*|TUNINGREF|USETUNEOFFSETS|OFFSET\d|DOWNTUNE|TUNERACCIDENTALS"


def tuner_set(global_rows):
    """The tuner window's settings view: the Global block's tuner settings
    (the TUNER section of its Config page) on page 0 of the Tuner set, in
    rows of eight inside the view's 736 x 446 container; the offsets of the
    six strings take the second row."""
    prefix = "GLOBAL_"
    pattern = re.compile(TUNER_SETTINGS)
    names, seen = [], set()
    for pid, name in global_rows:
        if pid in seen or pid >= EDITOR_ACTION or not pattern.fullmatch(name[len(prefix):]):
            continue
        seen.add(pid)
        names.append(name)
    offsets = [n for n in names if re.fullmatch(r"OFFSET\d", n[len(prefix):])]
    others = [n for n in names if n not in offsets]
    p = ['<EditorControls name="Tuner">', "  <EffectVariants>", '    <EffectVariant name="Standard">',
         '      <Page name="Settings" layout="LAYOUT_MIXER0" show_block_library="0">', "        <Parameters>",
         "          <Row>"]
    for row, (title, members) in enumerate([("TUNER", others), ("STRING OFFSETS", offsets)]):
        y = 40 + row * 200
        p.append("            " + control_xml("sectionLabel", title, None, ' positionExact="20,%d" sectionLabel_pixel_count="696"' % (y - 24)))
        for i, name in enumerate(members[:8]):
            xml = param_control(prefix, name)
            xml = xml.replace("<EditorControl ", '<EditorControl effectName="ID_GLOBAL" ')
            p.append("            " + xml.replace("/>", ' positionExact="%d,%d"/>' % (28 + 85 * i, y)))
    p += ["          </Row>", "        </Parameters>", "      </Page>", "    </EffectVariant>", "  </EffectVariants>",
          "</EditorControls>"]
    return p


def build_set(set_name, rows, prefix, amp_variant=None):
    spec = SETS[set_name]
    mixer_rx = re.compile(spec["mixer"])
    seen_ids, params = set(), []
    for pid, name in rows:
        if pid in seen_ids or name.startswith("OLD_FLANGER_"):
            continue
        seen_ids.add(pid)
        params.append((pid, name))

    page_buttons, mixer, placed = [], [], set()
    for pid, name in params:
        suffix = name[len(prefix):]
        if suffix in PAGE_BUTTONS:
            page_buttons.append(control_xml(PAGE_BUTTONS[suffix], label(suffix), name))
            placed.add(name)
        elif name.endswith("_BEGIN") or (pid >= EDITOR_ACTION and name not in ACTIONS):
            placed.add(name)  # runs are shown through RUNS; other actions are not offered
        elif mixer_rx.fullmatch(suffix):
            mixer.append(param_control(prefix, name))
            placed.add(name)

    pages = []
    for title, sections in spec["pages"]:
        out_sections = []
        for section_label, pattern in sections:
            prx = re.compile(pattern)
            members = [name for pid, name in params if name not in placed and prx.fullmatch(name[len(prefix):])]
            if (set_name, section_label) in ORDERED_SECTIONS:
                # in the order the pattern lists them, as a player reads them
                alternatives = pattern.split("|")
                members.sort(key=lambda n: next(i for i, a in enumerate(alternatives)
                                                if re.fullmatch(a, n[len(prefix):])))
            placed.update(members)
            controls = [param_control(prefix, n) for n in members]
            if controls:
                out_sections.append((section_label, controls))
        for run_set, run_page, run_label, run_name, count, ctype, stem in RUNS:
            if run_set == set_name and run_page == title:
                controls = [run_control(run_set, ctype, stem, run_name, i) for i in range(count)]
                out_sections.append((run_label, controls))
        pages.append((title, out_sections))

    if set_name == "MidiBlock":
        pages = [("Messages", [])]
        placed.update(name for _, name in params)
    if set_name == "FootController":
        placed.update(name for _, name in params)

    missing = [name for pid, name in params if name not in placed]
    if missing:
        MISSING.append("%s: no page for %s" % (set_name, ", ".join(missing)))

    layout = spec["layout"]
    if layout == "LAYOUT_MIXER1":
        # the mixer column grows with the block's output controls
        layout = "LAYOUT_MIXER1" if len(mixer) <= 2 else "LAYOUT_MIXER2" if len(mixer) <= 4 else "LAYOUT_MIXER3"
    # The page buttons need a layout that places them: Kill Dry has a place
    # only on the three-column mixer layout with the extra row.
    if any('type="btnKillDry"' in b for b in page_buttons):
        layout = "LAYOUT_MIXER3_XTRA"
    elif page_buttons and layout == "LAYOUT_MIXER0":
        layout = "LAYOUT_MIXER1"
    elif layout == "LAYOUT_MIXER1" and len(mixer) > 1 and any('type="btnIgnoreScene"' in b for b in page_buttons):
        # one mixer column puts Ignore Scene over the column's second knob
        layout = "LAYOUT_MIXER2"
    lines = []
    page_xml = []
    first_page = True
    if set_name == "MidiBlock":
        page_xml.append(midiblock_page())
    for title, sections in pages:
        if not sections:
            continue
        if (set_name, title) == ("Controllers", "Sequencer"):
            page_xml.append(sequencer_page(sections))
            continue
        page_layout = PAGE_LAYOUT_OVERRIDES.get((set_name, title), layout)
        spacing, mixer_x, mixer_columns, rows_per_page = GEOMETRY[page_layout]
        columns = PAGE_COLUMNS.get((set_name, title), 11 if mixer_x is None else (mixer_x - 12 - 305) // spacing)
        columns = min(columns, MAX_COLUMNS_OF.get(page_layout, columns))
        if (set_name, title) in WHOLE_PAGES:
            rows_per_page = 99
        mixer_rows = [mixer[i:i + mixer_columns] for i in range(0, len(mixer), mixer_columns)] if mixer_columns else []
        overflow = [c for r in mixer_rows[2:] for c in r]
        mixer_rows = mixer_rows[:2]
        if title == spec["pages"][-1][0] and (overflow or (mixer and not mixer_columns)):
            extra = ("OUTPUT", overflow if mixer_columns else mixer)
            # on a page of its own when sharing would crowd the last page
            if mixer_columns and len(pages) < MAX_TABS and len(pack_sections(sections + [extra], columns, rows_per_page)) > 1 \
                    and len(pack_sections(sections, columns, rows_per_page)) == 1:
                pages.append(("Output", [extra]))
            else:
                sections = sections + [extra]

        # Sections are packed side by side into rows of the page, each
        # under its own label; a section of faders fills the page's height.
        # Content that needs more than one page is packed again compactly:
        # small knobs in two lines per row, so that a block's pages fit its
        # ten tabs.
        def pack(compact):
            chunks, rows = [], []
            limit = rows_per_page * (2 if compact else 1)

            def new_row(span):
                nonlocal rows
                used = sum(r["span"] for r in rows)
                # in two-line rows a control as tall as a row starts on a row's first line
                pad = 1 if compact and span >= 2 and used % 2 == 1 else 0
                if rows and used + pad + span > limit:
                    chunks.append(rows)
                    rows, pad = [], 0
                if pad:
                    rows.append(dict(span=1, pieces=[], used=0))
                rows.append(dict(span=span, pieces=[], used=0))

            for section_label, controls in sections:
                if compact:
                    # small knobs, but as wide as a column, so that their names fit
                    controls = [c.replace('type="knob"', 'type="knobMiniWide"').replace('type="slider"', 'type="knobMiniWide"')
                                for c in controls]
                tall = any('type="slider"' in c for c in controls)
                meters = any(t in c for t in METER_TYPES for c in controls)
                for k, piece in enumerate(split_by_width(controls, columns)):
                    span = (4 if compact else 2) if tall else (2 if compact and meters else 1)
                    if not rows or rows[-1]["span"] != span or rows[-1]["used"] + pieces_width(piece) > columns:
                        new_row(span)
                    rows[-1]["pieces"].append((section_label if k == 0 else "", rows[-1]["used"], piece))
                    rows[-1]["used"] += pieces_width(piece)
            chunks.append(rows)
            return chunks

        def placed(piece, column, extra=""):
            out = []
            for c in piece:
                out.append(c.replace("/>", ' col="%d"%s/>' % (column, extra)))
                column += width_of(c)
            return out

        label_offset = max(-22, FIELD_TOP - PARAMETERS_Y.get(page_layout, 50))

        compact = False
        chunks = pack(False)
        if len(chunks) > 1 and (set_name, title) not in WHOLE_PAGES:
            compact = True
            chunks = pack(True)

        for n, chunk in enumerate(chunks):
            # a continuation page is named after the section it starts, or
            # numbered when it continues one
            first_label = chunk[0]["pieces"][0][0] if chunk and chunk[0]["pieces"] else ""
            # a page holding two short sections is named after both
            labels = [lab for r in chunk for lab, _, _ in r["pieces"] if lab]
            if len(labels) == 2 and len(labels[0]) + len(labels[1]) <= 11:
                first_label = labels[0] + " / " + labels[1]
            page_title = title if n == 0 else (
                " ".join(w if w in ACRONYMS else w.capitalize() for w in first_label.split()) if first_label
                else "%s %d" % (title, n + 1))
            library = ' show_block_library="0"' if set_name in NO_LIBRARY else ""
            p = ['<Page name=%s layout="%s"%s>' % (quoteattr(page_title), page_layout, library)]
            for b in page_buttons:
                p.append("  " + b)
            p.append("  <Parameters>")
            if not compact:
                for k, r in enumerate(chunk):
                    p.append("    <Row>")
                    for section_label, column, piece in r["pieces"]:
                        if section_label:
                            p.append("      " + control_xml("sectionLabel", section_label, None,
                                                            ' col="%d" offsetY="%d" sectionLabel_col_count="%d"'
                                                            % (column, label_offset, pieces_width(piece))))
                        p += ["      " + c for c in placed(piece, column)]
                    if k == 0 and n == 0:
                        p += ["      " + c for c in PAGE_EXTRAS.get((set_name, title), [])]
                    p.append("    </Row>")
                    if r["span"] == 2:
                        p.append("    <Row/>")
            else:
                # two lines of small controls in each row of the page
                line = 0
                by_row = {}
                for r in chunk:
                    by_row.setdefault(line // 2, []).append((line % 2, r))
                    line += r["span"]
                for row_index in range(max(by_row) + 1 if by_row else 0):
                    p.append("    <Row>")
                    for half, r in by_row.get(row_index, []):
                        dy = half * COMPACT_LINE
                        for section_label, column, piece in r["pieces"]:
                            if section_label:
                                p.append("      " + control_xml("sectionLabel", section_label, None,
                                                                ' col="%d" offsetY="%d" sectionLabel_col_count="%d"'
                                                                % (column, dy - SECTION_LABEL_HEIGHT - 2 if dy else max(-SECTION_LABEL_HEIGHT - 2, label_offset),
                                                                   pieces_width(piece))))
                            p += ["      " + c for c in placed(piece, column, ' offsetY="%d"' % dy if dy else "")]
                    p.append("    </Row>")
            p.append("  </Parameters>")
            if mixer_rows:
                p.append("  <Mixer>")
                for r in mixer_rows:
                    p.append("    <Row>")
                    p += ["      " + c for c in r]
                    p.append("    </Row>")
                p.append("  </Mixer>")
            p.append("</Page>")
            if set_name == "Controllers" and title == "LFO" and n == 0:
                page_xml.append(modifiers_page())  # the modifiers come first
            page_xml.append(p)
        first_page = False

    if len(page_xml) > MAX_TABS:
        MISSING.append("%s: %d pages, more than the %d tabs: %s" % (set_name, len(page_xml), MAX_TABS,
                       ", ".join(re.search(r'name="([^"]*)"', p[0]).group(1) for p in page_xml)))
    selectors = [prefix + s for s in spec["selectors"] if any(n == prefix + s for _, n in params)]
    set_attrs = ' name=%s' % quoteattr(set_name)
    if selectors:
        set_attrs += ' parameters=%s' % quoteattr(",".join(selectors))
    variant_name, bounds = amp_variant if amp_variant else ("Standard", "")
    lines.append('<EditorControls%s>' % set_attrs)
    lines.append("  <EffectVariants>")
    if set_name == "FootController":
        # nothing opens a page of its own: the dialogs' variants stand alone
        lines += ["    " + l for l in kp_devices_variant() + kp_config_variant()]
    else:
        lines.append('    <EffectVariant name=%s%s>' % (quoteattr(variant_name), bounds))
        for p in page_xml:
            lines += ["      " + l for l in p]
        lines.append("    </EffectVariant>")
    if set_name == "Output":
        lines += ["    " + l for l in leveling_variant()]
    lines.append("  </EffectVariants>")
    lines.append("</EditorControls>")
    return lines


HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by tools/layoutgen/layoutgen.py from the parameter-name tables; edit the page rules there. -->
<CONFIG name="TQ5-Edit" version="1">
  <Device model="17" majorVersion="1" minorVersion="0"/>
  <EffectLayouts>
"""
FOOTER = """  </EffectLayouts>
</CONFIG>
"""


def write(path, set_blocks):
    body = []
    for block in set_blocks:
        body += ["    " + l for l in block]
    with open(path, "w") as f:
        f.write(HEADER + "\n".join(body) + "\n" + FOOTER)


def main():
    tables = read_tables()
    out_dir = os.path.join(ROOT, "resources", "layouts")
    os.makedirs(out_dir, exist_ok=True)
    blocks, amp_old, amp_new = [], [], []
    for array, (names, prefix) in TABLE_TYPES.items():
        rows = tables[array]
        for set_name in names:
            if set_name == "Amp":
                amp_old.append(build_set("Amp", rows, prefix, ("Amp", ' version_lt="8,0"')))
                SETS["Amp"]["pages"] = AMP_FROM_8
                amp_new.append(build_set("Amp", rows, prefix, ("Amp 8.00", ' version_gtet="8,0"')))
            else:
                blocks.append(build_set(set_name, rows, prefix))
    blocks.append(tuner_set(tables["parameterNamesGlobal"]))
    if MISSING:
        raise SystemExit("\n".join(MISSING))
    write(os.path.join(out_dir, "__block_layout.xml"), blocks)
    write(os.path.join(out_dir, "__amp_layout.xml"), amp_old)
    write(os.path.join(out_dir, "__amp_layout_v08p00.xml"), amp_new)


if __name__ == "__main__":
    main()
