/*
 * Moves user preferences between the settings object and an ini file through one table that pairs
 * each section and key with a member pointer. Reading, writing and conversion to text all go
 * through that table, and std::visit picks the code for the member's type. The rest works out
 * where the settings, type-set and gallery files lie and keeps the pointer behind Global().
 * settingsFile must be set before ReadSettings or WriteSettings, as both open that path. The
 * type-set and gallery lookups store the path they choose in the settings, so a later
 * WriteSettings saves it.
 */
#include "core/tglobal.h"

#include "core/inifile.h"
#include "core/reporting.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

using enum SettingType;

// A new preference needs a member with its default in the class and a row here; reading, writing
// and SettingKeys() then pick it up. The key texts are what existing files contain, so changing
// one makes those files fall back to the default for it.
constexpr std::array kSettingKeys{
    SettingKey{"directory", "files", String, &tglobal::files},
    SettingKey{"directory", "defs", String, &tglobal::defs},
    SettingKey{"directory", "bitmaps", String, &tglobal::bitmaps},
    SettingKey{"directory", "filescript", String, &tglobal::filescript},
    SettingKey{"directory", "filereport", String, &tglobal::filereport},
    SettingKey{"directory", "filegaller", String, &tglobal::filegaller},
    SettingKey{"directory", "filedef", String, &tglobal::filedef},
    SettingKey{"directory", "extedit", String, &tglobal::extedit},
    SettingKey{"directory", "LockFiles", Boolean, &tglobal::LockFiles},
    SettingKey{"desktop", "tracking", Boolean, &tglobal::tracking},
    SettingKey{"desktop", "delphistyle", Boolean, &tglobal::delphistyle},
    SettingKey{"desktop", "pagevisible", Boolean, &tglobal::pagevisible},
    SettingKey{"desktop", "edit", Byte, &tglobal::edit},
    SettingKey{"desktop", "whatview", Byte, &tglobal::whatview},
    SettingKey{"desktop", "synchronAtr", Byte, &tglobal::synchronAtr},
    SettingKey{"desktop", "showrel", Boolean, &tglobal::showrel},
    SettingKey{"desktop", "defaultcolor", Colour, &tglobal::defaultcolor},
    SettingKey{"desktop", "zoom", Integer, &tglobal::zoom},
    SettingKey{"desktop", "toolbar1", Boolean, &tglobal::toolbar1},
    SettingKey{"desktop", "toolbar2", Boolean, &tglobal::toolbar2},
    SettingKey{"desktop", "toolbarpos", Byte, &tglobal::toolbarpos},
    SettingKey{"desktop", "beta", Boolean, &tglobal::beta},
    SettingKey{"desktop", "EditorFontName", String, &tglobal::EditorFontName},
    SettingKey{"desktop", "EditorFontSize", Integer, &tglobal::EditorFontSize},
    SettingKey{"printer", "printcolor", Boolean, &tglobal::printcolor},
    SettingKey{"user", "username", String, &tglobal::username},
    SettingKey{"user", "company", String, &tglobal::company},
    SettingKey{"integ", "parent_update", Byte, &tglobal::parent_update},
    SettingKey{"integ", "parent_delete", Byte, &tglobal::parent_delete},
    SettingKey{"integ", "child_insert", Byte, &tglobal::child_insert},
    SettingKey{"integ", "child_update", Byte, &tglobal::child_update},
    SettingKey{"report", "ent sum", Boolean, &tglobal::ent_sum},
    SettingKey{"report", "atr sum", Boolean, &tglobal::atr_sum},
    SettingKey{"report", "rel sum", Boolean, &tglobal::rel_sum},
    SettingKey{"report", "dict sum", Boolean, &tglobal::dict_sum},
    SettingKey{"report", "ent det", Boolean, &tglobal::ent_det},
    SettingKey{"report", "atr det", Boolean, &tglobal::atr_det},
    SettingKey{"report", "rel det", Boolean, &tglobal::rel_det},
    SettingKey{"report", "dict det", Boolean, &tglobal::dict_det},
    SettingKey{"namerules", "ruletablename", String, &tglobal::ruletablename},
    SettingKey{"namerules", "rulecolname", String, &tglobal::rulecolname},
    SettingKey{"namerules", "ruledictname", String, &tglobal::ruledictname},
    SettingKey{"SyntaxHighlight", "HighLight", Boolean, &tglobal::HighLight},
    SettingKey{"SyntaxHighlight", "ColorComment", Colour, &tglobal::ColorComment},
    SettingKey{"SyntaxHighlight", "ColorString", Colour, &tglobal::ColorString},
};

// The member's type must be the one the key's type is kept in.
consteval bool typesMatchMembers()
{
    for (const auto &key : kSettingKeys) {
        // The numbers are positions in SettingMember: 0 string, 1 int32, 2 bool, 3 uint8. A Colour
        // row such as defaultcolor shares position 1 with Integer. Reordering the variant's
        // alternatives means changing these numbers too.
        const std::size_t expected = key.type == String                          ? 0
                                     : key.type == Integer || key.type == Colour ? 1
                                     : key.type == Boolean                       ? 2
                                                                                 : 3;
        if (key.member.index() != expected)
            return false;
    }
    return true;
}
// A mismatched row stops the build: a Byte row pointing at a bool member expects 3 but has index
// 2.
static_assert(typesMatchMembers());

constexpr std::string_view kStartFile = "Start.ini";
constexpr std::string_view kDefaultSettingsFile = "trivane.ini";
constexpr std::string_view kTypeSetFile = "trivane.dfa";
constexpr std::string_view kGalleryFile = "trivane.dfg";

const tglobal &defaultValues()
{
    // Built on the first call from the class's member initialisers, so the defaults are stated
    // only there.
    static const tglobal values;
    return values;
}

// beta is a diagnostic switch that only a hand-edited file turns on.
bool isWritten(const SettingKey &key)
{
    // Variants are equal only when both the alternative and the member pointer match, so other
    // bool members are not caught by this test.
    return key.member != SettingMember(&tglobal::beta);
}

// The type of the fallback, which is the member's own type, selects the overload. The visitor in
// ReadFrom is compiled for each alternative of SettingMember, so a new alternative needs an
// overload here and one of valueText.
std::string readValue(const IniFile &ini, const SettingKey &key, const std::string &fallback)
{
    return ini.ReadString(key.section, key.key, fallback);
}
std::int32_t readValue(const IniFile &ini, const SettingKey &key, std::int32_t fallback)
{
    return ini.ReadInteger(key.section, key.key, fallback);
}
bool readValue(const IniFile &ini, const SettingKey &key, bool fallback)
{
    return ini.ReadBool(key.section, key.key, fallback);
}
std::uint8_t readValue(const IniFile &ini, const SettingKey &key, std::uint8_t fallback)
{
    return ini.ReadByte(key.section, key.key, fallback);
}

std::string valueText(const std::string &value)
{
    return value;
}
std::string valueText(std::int32_t value)
{
    return std::to_string(value);
}
std::string valueText(bool value)
{
    return value ? "1" : "0";
}
std::string valueText(std::uint8_t value)
{
    // to_string promotes the byte to int, so 1 becomes the text "1" and not the character with
    // code 1.
    return std::to_string(value);
}

bool isFile(const fs::path &path)
{
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The file named by setting, or fallback when the setting is empty or names no file; the path
// chosen is kept in the setting.
ResolvedFile resolveDataFile(std::string &setting, const fs::path &fallback)
{
    // Only a regular file counts, so a setting that names a folder is replaced too. A relative
    // setting is tested against the current directory. The fallback is stored even if it names no
    // file; the second test then reports that through exists.
    if (!isFile(setting))
        setting = fallback.string();
    return {setting, isFile(setting)};
}

// Not owned: InstallGlobal only swaps the pointer, so an installed object must stay alive until
// another pointer, or null, is installed.
tglobal *installedSettings = nullptr;

} // namespace

tglobal::tglobal() = default;

std::span<const SettingKey> SettingKeys()
{
    return kSettingKeys;
}

std::string SettingText(const tglobal &settings, const SettingKey &key)
{
    // Colours are int32 members and come out as signed decimals: the default 0x80000001 of
    // defaultcolor is written as -2147483647.
    return std::visit([&](auto member) { return valueText(settings.*member); }, key.member);
}

void tglobal::ReadFrom(const IniFile &ini)
{
    // The fallback is the default and not the member's present value, so a second read also resets
    // settings whose keys have gone from the file. The beta row is read here like the others.
    for (const auto &key : kSettingKeys)
        std::visit([&](auto member) { this->*member = readValue(ini, key, defaultValues().*member); },
                   key.member);
}

void tglobal::WriteTo(IniFile &ini) const
{
    // Skipping the beta row leaves a beta line already in ini as it stands.
    for (const auto &key : kSettingKeys)
        if (isWritten(key))
            ini.WriteString(key.section, key.key, SettingText(*this, key));
}

void tglobal::ReadSettings()
{
    try {
        // Load finishes before ReadFrom changes a member, so an IniError from it leaves no
        // half-read settings; the handler then runs the whole table against a default-constructed
        // IniFile.
        ReadFrom(IniFile::Load(settingsFile));
    } catch (const IniError &) {
        // A settings file that cannot be read counts as a missing one.
        ReadFrom(IniFile());
    }
}

void tglobal::WriteSettings() const
{
    // Loading first is what keeps the lines that have no row in the table. An IniError raised here
    // goes to the caller, and nothing is written in that case.
    IniFile ini = IniFile::Load(settingsFile);
    WriteTo(ini);
    // The configuration folder may not exist yet; when it cannot be made, Save names the file.
    std::error_code ec;
    // A bare file name has an empty parent path, and there is then no folder to create.
    const fs::path folder = fs::path(settingsFile).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    ini.Save();
}

ResolvedFile tglobal::ResolveTypeSetFile(const fs::path &programDir)
{
    ResolvedFile resolved = resolveDataFile(filedef, ProgramFile(programDir, kTypeSetFile));
    if (!resolved.exists) {
        typeSetFileMissing = true;
        // By now filedef holds the fallback path, so the message names that path and not the entry
        // the setting held before.
        ShowError("The type-set definitions file \"" + resolved.path +
                  "\" was not found. Enter its path in the settings and start the program again.");
    }
    return resolved;
}

ResolvedFile tglobal::ResolveGalleryFile(const fs::path &programDir)
{
    // This joins programDir directly, without the look into share/veltrix that ProgramFile makes.
    // A missing gallery is not reported, and the path left in filegaller is the one SaveGallery
    // writes to.
    return resolveDataFile(filegaller, programDir / kGalleryFile);
}

fs::path ConfigDirectory()
{
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    const char *config = std::getenv("XDG_CONFIG_HOME");
    // An empty value is not absolute either, so it also falls through to HOME.
    if (config && fs::path(config).is_absolute())
        return fs::path(config) / "veltrix";
    const char *home = std::getenv("HOME");
    std::error_code ec;
    // An unset or empty HOME gives the current directory. If that cannot be determined,
    // current_path returns an empty path and the result is the relative .config/veltrix.
    return (home && *home ? fs::path(home) : fs::current_path(ec)) / ".config" / "veltrix";
}

fs::path SettingsFileLocation(const std::string &name)
{
    const fs::path path(name);
    // "my.ini" goes into the configuration directory, while "./my.ini" has the parent "." and
    // stays as it is.
    return path.has_parent_path() ? path : ConfigDirectory() / path;
}

fs::path ResolveSettingsFile(const fs::path &programDir)
{
    std::string name(kDefaultSettingsFile);
    try {
        // The built-in name is passed as the fallback, and name is assigned only after both calls
        // succeed, so an IniError leaves it unchanged.
        name = IniFile::Load(ProgramFile(programDir, kStartFile)).ReadString("Start", "Inifile", name);
    } catch (const IniError &) {
        // An unreadable start file counts as a missing one.
    }
    // An empty name would make SettingsFileLocation return the configuration folder itself instead
    // of a file in it.
    if (name.empty())
        name = kDefaultSettingsFile;
    return SettingsFileLocation(name);
}

fs::path ProgramFile(const fs::path &programDir, std::string_view name)
{
    const fs::path beside = programDir / name;
    // For programDir /opt/app/bin this gives /opt/app/share/veltrix/ plus the name. The ".." is
    // removed from the text alone, without following symbolic links.
    const fs::path installed = (programDir / ".." / "share" / "veltrix" / name).lexically_normal();
    return !isFile(beside) && isFile(installed) ? installed : beside;
}

tglobal &Global()
{
    // Changes made through this instance stay in it; they are not carried over to settings
    // installed later.
    static tglobal defaults;
    return installedSettings ? *installedSettings : defaults;
}

tglobal *InstallGlobal(tglobal *settings)
{
    // The first call returns null, and passing that null back makes Global() answer with the
    // default instance again.
    return std::exchange(installedSettings, settings);
}

void tglobal::LoadGallery(const fs::path &programDir)
{
    const ResolvedFile file = ResolveGalleryFile(programDir);
    if (!file.exists)
        return;
    try {
        galerie.LoadFromFile(file.path);
    } catch (const std::exception &) {
        // A damaged or unreadable gallery is not worth stopping the start for.
    }
}

void tglobal::SaveGallery() const
{
    // The path is the one LoadGallery settled on, or the plain setting if no lookup has run.
    // Unlike in LoadGallery, exceptions reach the caller.
    galerie.SaveToFile(filegaller);
}

} // namespace veltrix::core
