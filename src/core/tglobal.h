#pragma once

#include "core/galerie.h"
#include "core/typ_sady.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace veltrix::core {

class IniFile;

// A file the program reads at start, after its fallbacks were applied.
struct ResolvedFile
{
    std::string path;
    bool exists = false;
};

// The process-wide settings object: every user preference, read from the settings file at start.
// Members are named after their keys (a blank in a key becomes '_').
class tglobal
{
public:
    tglobal();

    // The settings file every read and write goes to (see ResolveSettingsFile).
    std::string settingsFile;

    // Every setting from the settings file; a missing or unreadable file, a missing key or a value
    // that is no number gives the setting its default, without a word.
    void ReadSettings();
    // Every setting but beta into the settings file, keeping its other lines. Raises IniError
    // naming the file when it cannot be written.
    void WriteSettings() const;
    void ReadFrom(const IniFile &ini);
    void WriteTo(IniFile &ini) const;

    // The type-set definitions file: filedef, or trivane.dfa beside the program when filedef is
    // empty or names no file; the path found is stored back into filedef. When no file exists
    // there, the user is told so and typeSetFileMissing is set.
    ResolvedFile ResolveTypeSetFile(const std::filesystem::path &programDir);
    // The gallery file: filegaller with the same fallbacks, trivane.dfg beside the program.
    ResolvedFile ResolveGalleryFile(const std::filesystem::path &programDir);

    // directory
    std::string files;
    std::string defs;
    std::string bitmaps;
    std::string filescript = "script.sql";
    std::string filereport = "report.txt";
    std::string filegaller = "trivane.dfg";
    std::string filedef;
    std::string extedit;
    bool LockFiles = false;
    // desktop
    bool tracking = true;
    bool delphistyle = true;
    bool pagevisible = true;
    std::uint8_t edit = 0;
    std::uint8_t whatview = 1;
    std::uint8_t synchronAtr = 0;
    bool showrel = true;
    std::int32_t defaultcolor = static_cast<std::int32_t>(0x80000001u);
    std::int32_t zoom = 100;
    bool toolbar1 = true;
    bool toolbar2 = true;
    std::uint8_t toolbarpos = 1;
    bool beta = false;
    std::string EditorFontName = "courier";
    std::int32_t EditorFontSize = 10;
    // printer
    bool printcolor = false;
    // user
    std::string username;
    std::string company;
    // integ
    std::uint8_t parent_update = 0;
    std::uint8_t parent_delete = 0;
    std::uint8_t child_insert = 0;
    std::uint8_t child_update = 0;
    // report
    bool ent_sum = true;
    bool atr_sum = true;
    bool rel_sum = true;
    bool dict_sum = true;
    bool ent_det = false;
    bool atr_det = false;
    bool rel_det = false;
    bool dict_det = false;
    // namerules
    std::string ruletablename = "%entname%";
    std::string rulecolname = "%atrname%";
    std::string ruledictname = "%dictname%";
    // SyntaxHighlight
    bool HighLight = true;
    std::int32_t ColorComment = 0x008000;
    std::int32_t ColorString = 0xFF0000;

    // Not stored.
    bool confirmDiscard = true;
    bool typeSetFileMissing = false;

    // The type sets of the definitions file, the model clipboard and the gallery, for the whole run.
    tlist_sady sady;
    TSchranka schranka;
    TGalerie galerie;

    // The gallery file is read at start and written at the end; a gallery that cannot be read
    // is ignored and keeps the items read before the damage.
    void LoadGallery(const std::filesystem::path &programDir);
    void SaveGallery() const;
};

enum class SettingType
{
    String,
    Integer,
    Boolean,
    Byte,
    Colour
};

using SettingMember =
    std::variant<std::string tglobal::*, std::int32_t tglobal::*, bool tglobal::*, std::uint8_t tglobal::*>;

// One key of the settings file and the member that holds it.
struct SettingKey
{
    std::string_view section;
    std::string_view key;
    SettingType type;
    SettingMember member;
};

// Every key of the settings file, in the order in which it is written.
std::span<const SettingKey> SettingKeys();
// A setting's value as the settings file holds it: numbers and colours in decimal, booleans 1 or 0.
std::string SettingText(const tglobal &settings, const SettingKey &key);

// Where per-user settings files live: $XDG_CONFIG_HOME/veltrix, by default ~/.config/veltrix.
std::filesystem::path ConfigDirectory();
// A settings-file name without a folder lives in the configuration directory; one with a folder
// is used as it is.
std::filesystem::path SettingsFileLocation(const std::string &name);
// The settings file named by the start file Start.ini found with the program (section Start,
// key Inifile, trivane.ini when it is missing).
std::filesystem::path ResolveSettingsFile(const std::filesystem::path &programDir);
// A file shipped with the program: beside it, or else in the share/veltrix folder of the tree it
// is installed in; the path beside the program when neither exists.
std::filesystem::path ProgramFile(const std::filesystem::path &programDir, std::string_view name);

// The one settings object of the process. Programs install theirs at start; until then (and in
// tests that install none) a default-valued instance answers. Installing answers the settings
// installed before, so that they can be put back.
tglobal &Global();
tglobal *InstallGlobal(tglobal *settings);

} // namespace veltrix::core
