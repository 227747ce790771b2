/*
 * Checks how tglobal reads settings from an ini file, writes them back and finds the files it
 * depends on. Each test works in a temporary folder: it puts files there, calls the code with
 * paths inside that folder, then compares settings, file text and the messages caught by the
 * recording reporter. SettingKeys() supplies the table that drives the whole-file checks, so a key
 * added there is covered by them too. The environment variables that choose the configuration
 * folder are process-wide, so they are changed under a guard that restores them.
 */
#include "core/inifile.h"
#include "core/tglobal.h"

#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <memory>

#include <cstdlib>
#include <optional>
#include <sstream>

using namespace veltrix::core;
using veltrix::test::RecordingReporter;
using veltrix::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // literals. The old value is copied, because a later setenv may invalidate what getenv
    // returned. An unset variable leaves m_saved empty, which makes the destructor unset it again,
    // unlike one that was set to an empty text.
    explicit ScopedEnv(const char *name) : m_name(name)
    {
        if (const char *value = std::getenv(name))
            m_saved = value;
    }
    ~ScopedEnv()
    {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly undoing a change made after the
    // first restore.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const std::string &value) const { ::setenv(m_name, value.c_str(), 1); }
    void clear() const { ::unsetenv(m_name); }

private:
    const char *m_name;
    std::optional<std::string> m_saved;
};

// Compares "section/key" with the table's own spelling, case included, so "desktop/synchronAtr"
// matches but "Desktop/SynchronAtr" would not. An unknown name marks the test as failed and gives
// an empty text, so a mistyped name cannot pass even where an empty value is expected.
std::string settingText(const tglobal &settings, std::string_view name)
{
    for (const auto &key : SettingKeys())
        if (std::string(key.section) + "/" + std::string(key.key) == name)
            return SettingText(settings, key);
    ADD_FAILURE() << "no setting " << name;
    return {};
}

// The file's key lines as section/key=value, in file order.
std::vector<std::string> keyLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        // For "[desktop]" the bracket is found at 8, so 7 characters are taken from position 1.
        // The section then applies to the key lines after it until the next header.
        if (line.starts_with('['))
            section = line.substr(1, line.find(']') - 1);
        else if (line.find('=') != std::string::npos)
            lines.push_back(section + "/" + line);
    }
    return lines;
}

// Shared base of the tests here, giving each one its own folder and its own message record. The
// reporter is not passed to any call; the tests just look at what it has gathered.
class Settings : public testing::Test
{
protected:
    // Stores the text as trivane.ini in the test folder and reads it into a new object. The object
    // keeps that path, so a later WriteSettings goes to the same file.
    std::unique_ptr<tglobal> readFile(const std::string &text)
    {
        auto settings = std::make_unique<tglobal>();
        settings->settingsFile = dir.write("trivane.ini", text).string();
        settings->ReadSettings();
        return settings;
    }

    TempDir dir;
    RecordingReporter reporter;
};

// One ini text, the setting to look up in table spelling, and its value as SettingText prints it.
struct ReadCase
{
    const char *text;
    const char *setting;
    const char *expected;
};

// GoogleTest finds this overload through the namespace of ReadCase. PrintToString escapes the line
// breaks, which keeps the case description on one line.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.setting << " from " << testing::PrintToString(c.text);
}

class SettingsRead : public Settings, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(SettingsRead, TakesEachKeyAsItsTypeReadsIt)
{
    const auto &c = GetParam();
    EXPECT_EQ(settingText(*readFile(c.text), c.setting), c.expected) << c.text;
    // Unusable values such as zoom=big fall back without any message.
    EXPECT_TRUE(reporter.entries.empty());
}

// Section and key names match in any case. A number too large for its setting wraps: 258 becomes 2
// (258 - 256), and 0x80000001 becomes -2147483647 as a signed 32-bit value. Non-numeric or empty
// numbers give the default of 100, whereas an empty text setting stays empty. For a flag, 5 reads
// as 1. The last case looks at a key the file does not contain, which gets its default.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRead,
    testing::Values(ReadCase{"[Desktop]\nSynchronAtr=2\n", "desktop/synchronAtr", "2"},
                    ReadCase{"[desktop]\nedit=258\n", "desktop/edit", "2"},
                    ReadCase{"[desktop]\ndefaultcolor=0x80000001\n", "desktop/defaultcolor", "-2147483647"},
                    ReadCase{"[desktop]\ndefaultcolor=-2147483647\n", "desktop/defaultcolor", "-2147483647"},
                    ReadCase{"[desktop]\nzoom=big\n", "desktop/zoom", "100"},
                    ReadCase{"[desktop]\nzoom=\n", "desktop/zoom", "100"},
                    ReadCase{"[desktop]\nbeta=1\n", "desktop/beta", "1"},
                    ReadCase{"[REPORT]\nEnt Sum=0\n", "report/ent sum", "0"},
                    ReadCase{"[report]\ndict det=5\n", "report/dict det", "1"},
                    ReadCase{"[SyntaxHighlight]\nColorComment=$FF\n", "SyntaxHighlight/ColorComment", "255"},
                    ReadCase{"[namerules]\nruletablename=T_%entname%\n", "namerules/ruletablename",
                             "T_%entname%"},
                    ReadCase{"[desktop]\nEditorFontName=\n", "desktop/EditorFontName", ""},
                    ReadCase{"[desktop]\nzoom=125\n", "directory/filescript", "script.sql"}));

TEST_F(Settings, AMissingOrUnreadableFileGivesEveryDefaultSilently)
{
    const tglobal defaults;
    // The second path is the folder itself, which exists but cannot be read as a file.
    for (const auto &file : {dir.path() / "missing.ini", dir.path()}) {
        tglobal settings;
        // Values other than the defaults are set first, so the comparison proves that ReadSettings
        // resets them rather than leaving them alone.
        settings.zoom = 5;
        settings.EditorFontName = "arial";
        settings.settingsFile = file.string();
        settings.ReadSettings();
        for (const auto &key : SettingKeys())
            EXPECT_EQ(SettingText(settings, key), SettingText(defaults, key)) << file << " " << key.key;
    }
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(Settings, WritingKeepsForeignLinesAndNeverWritesBeta)
{
    // The file holds a comment, an unknown key and an unknown section, none of which belong to the
    // settings table. They must survive the rewrite, while zoom changes in place of its old value.
    auto settings = readFile("; kept comment\n[desktop]\nbeta=1\nunknown=7\nzoom=100\n\n[elsewhere]\nx=y\n");
    settings->zoom = 150;
    settings->WriteSettings();

    const std::string text = dir.read("trivane.ini");
    for (const char *kept : {"; kept comment\n", "\nunknown=7\n", "\n[elsewhere]\nx=y\n", "\nzoom=150\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    const auto lines = keyLines(text);
    // The beta line already in the file must neither vanish nor be written a second time.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "desktop/beta=1"), 1) << text;
}

TEST_F(Settings, ANewFileHoldsEveryKeyButBetaInTableOrderWithNumbersInDecimal)
{
    tglobal settings;
    // The folder does not exist yet, so WriteSettings has to create it.
    settings.settingsFile = (dir.path() / "new-folder" / "trivane.ini").string();
    // Turned on so that its absence from the file cannot be put down to its default value.
    settings.beta = true;
    settings.WriteSettings();

    const auto lines = keyLines(dir.read("new-folder/trivane.ini"));
    std::vector<std::string> expected;
    for (const auto &key : SettingKeys())
        if (key.key != "beta")
            expected.push_back(std::string(key.section) + "/" + std::string(key.key) + "=" +
                               SettingText(settings, key));
    // Comparing whole lists checks the order and rules out extra or repeated keys.
    EXPECT_EQ(lines, expected);
    // The expected list comes from SettingText, so a formatting mistake shared with the writer
    // would go unnoticed there. These literal lines pin the format independently: flags as 0 or 1,
    // colours as signed decimals.
    for (const char *line :
         {"desktop/defaultcolor=-2147483647", "directory/LockFiles=0", "desktop/tracking=1",
          "SyntaxHighlight/ColorString=16711680", "report/ent sum=1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(Settings, EveryWrittenSettingReadsBackTheSame)
{
    tglobal written;
    written.settingsFile = (dir.path() / "trivane.ini").string();
    int n = 0;
    for (const auto &key : SettingKeys()) {
        ++n;
        // The table stores pointers to members of different types, and visit picks the branch for
        // each. Texts get a numbered value, flags are flipped, and numbers move by 100 + n, so
        // neighbouring keys are shifted by different amounts and a mix-up shows. The cast brings
        // the int sum back to the member's type, where a narrow type may wrap.
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(written.*member)>;
                if constexpr (std::is_same_v<Value, std::string>)
                    written.*member = "value " + std::to_string(n);
                else if constexpr (std::is_same_v<Value, bool>)
                    written.*member = !(written.*member);
                else
                    written.*member = static_cast<Value>(written.*member + 100 + n);
            },
            key.member);
    }
    written.WriteSettings();

    tglobal read;
    read.settingsFile = written.settingsFile;
    read.ReadSettings();
    // beta was flipped in `written` but is not saved, so after reading it must equal the default;
    // the other keys must equal what was written.
    const tglobal defaults;
    for (const auto &key : SettingKeys())
        EXPECT_EQ(SettingText(read, key), SettingText(key.key == "beta" ? defaults : written, key))
            << key.key;
}

TEST_F(Settings, AFileThatCannotBeWrittenRaisesAnErrorNamingIt)
{
    tglobal settings;
    // A plain file stands where the folder should be, so the path cannot be created whatever the
    // user's permissions are.
    settings.settingsFile = (dir.write("plain-file", "x") / "trivane.ini").string();
    try {
        settings.WriteSettings();
        FAIL() << "no error";
    } catch (const IniError &error) {
        EXPECT_NE(std::string(error.what()).find(settings.settingsFile), std::string::npos) << error.what();
    }
}

enum class Xdg
{
    Absolute,
    Relative,
    Unset
};

// One arrangement of start file and environment, with the settings path it must lead to. When
// startFile is nullptr, startText is not used.
struct StartCase
{
    const char *what;
    const char *startFile; // where Start.ini is put, relative to the test folder; nullptr: none
    const char *startText;
    Xdg xdg;
    const char *expected; // "$XDG" and "$HOME" stand for the folders the case sets
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.what;
}

class StartFile : public Settings, public testing::WithParamInterface<StartCase>
{
};

TEST_P(StartFile, NamesTheSettingsFile)
{
    const auto &c = GetParam();
    // Both guards save the old values before anything is changed and put them back when the test
    // ends, also after a failure. HOME is always redirected into the test folder, so the user's
    // own configuration plays no part.
    ScopedEnv xdg("XDG_CONFIG_HOME");
    ScopedEnv home("HOME");
    const fs::path xdgDir = dir.path() / "xdg";
    const fs::path homeDir = dir.path() / "home";
    home.set(homeDir.string());
    if (c.xdg == Xdg::Absolute)
        xdg.set(xdgDir.string());
    else if (c.xdg == Xdg::Relative)
        xdg.set("relative/config");
    else
        xdg.clear();
    if (c.startFile)
        dir.write(c.startFile, c.startText);

    std::string expected = c.expected;
    // Replaces a leading placeholder with its folder: "$XDG/veltrix/my.ini" becomes the xdg folder
    // followed by "/veltrix/my.ini". Expectations without a placeholder, such as "conf/x.ini", are
    // compared as they stand.
    for (const auto &[placeholder, folder] : {std::pair{"$XDG", xdgDir}, std::pair{"$HOME", homeDir}})
        if (expected.starts_with(placeholder))
            expected = folder.string() + expected.substr(std::string_view(placeholder).size());
    EXPECT_EQ(ResolveSettingsFile(dir.path() / "bin").string(), expected) << c.what;
}

// A bare Inifile name goes into the veltrix configuration folder, while a name with a folder part
// is returned as written, even if relative. An empty name counts as none. A relative
// XDG_CONFIG_HOME is treated like an unset one, giving $HOME/.config.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartFile,
    testing::Values(StartCase{"no start file", nullptr, "", Xdg::Absolute, "$XDG/veltrix/trivane.ini"},
                    StartCase{"a name alone", "bin/Start.ini", "[Start]\nInifile=my.ini\n", Xdg::Absolute,
                              "$XDG/veltrix/my.ini"},
                    StartCase{"case of section and key", "bin/Start.ini", "[start]\nINIFILE=other.ini\n",
                              Xdg::Absolute, "$XDG/veltrix/other.ini"},
                    StartCase{"an absolute path", "bin/Start.ini", "[Start]\nInifile=/etc/veltrix/site.ini\n",
                              Xdg::Absolute, "/etc/veltrix/site.ini"},
                    StartCase{"a path with a folder", "bin/Start.ini", "[Start]\nInifile=conf/x.ini\n",
                              Xdg::Absolute, "conf/x.ini"},
                    StartCase{"an empty name", "bin/Start.ini", "[Start]\nInifile=\n", Xdg::Absolute,
                              "$XDG/veltrix/trivane.ini"},
                    StartCase{"start file of an installed tree", "share/veltrix/Start.ini",
                              "[Start]\nInifile=shared.ini\n", Xdg::Absolute, "$XDG/veltrix/shared.ini"},
                    StartCase{"no XDG_CONFIG_HOME", nullptr, "", Xdg::Unset,
                              "$HOME/.config/veltrix/trivane.ini"},
                    StartCase{"a relative XDG_CONFIG_HOME", nullptr, "", Xdg::Relative,
                              "$HOME/.config/veltrix/trivane.ini"}));

// `files` lists what is created before the search, and `exists` tells whether that search should
// succeed.
struct TypeSetCase
{
    const char *what;
    const char *filedef; // relative to the test folder; "" stays empty
    std::vector<const char *> files;
    const char *expected; // relative to the test folder
    bool exists;
};

void PrintTo(const TypeSetCase &c, std::ostream *out)
{
    *out << c.what;
}

class TypeSetFile : public Settings, public testing::WithParamInterface<TypeSetCase>
{
};

TEST_P(TypeSetFile, IsFoundAndStoredBack)
{
    const auto &c = GetParam();
    for (const char *file : c.files)
        dir.write(file, "dfa");
    tglobal settings;
    // An empty filedef must stay empty; joining it to the folder would give the folder's own path
    // instead.
    settings.filedef = *c.filedef ? (dir.path() / c.filedef).string() : "";

    const ResolvedFile resolved = settings.ResolveTypeSetFile(dir.path() / "bin");
    const std::string expected = (dir.path() / c.expected).string();
    EXPECT_EQ(resolved.path, expected) << c.what;
    // The resolved path replaces the setting, even when no file was found.
    EXPECT_EQ(settings.filedef, expected) << c.what;
    EXPECT_EQ(resolved.exists, c.exists) << c.what;
    EXPECT_EQ(settings.typeSetFileMissing, !c.exists) << c.what;
    // ASSERT stops the test on a wrong count, since front() below needs at least one entry.
    ASSERT_EQ(reporter.count(MessageKind::Error), c.exists ? 0u : 1u) << c.what;
    if (!c.exists) {
        EXPECT_NE(reporter.entries.front().text.find(expected), std::string::npos)
            << reporter.entries.front().text;
    }
}

// The first case also creates bin/trivane.dfa, showing that an existing filedef wins. After it
// come the program's folder and then share/veltrix beside that folder. If nothing is found, the
// path in the program's folder is still returned, together with one error.
INSTANTIATE_TEST_SUITE_P(
    Settings, TypeSetFile,
    testing::Values(
        TypeSetCase{"filedef names a file", "own.dfa", {"own.dfa", "bin/trivane.dfa"}, "own.dfa", true},
        TypeSetCase{"filedef empty", "", {"bin/trivane.dfa"}, "bin/trivane.dfa", true},
        TypeSetCase{"filedef names no file", "gone.dfa", {"bin/trivane.dfa"}, "bin/trivane.dfa", true},
        TypeSetCase{"installed tree", "", {"share/veltrix/trivane.dfa"}, "share/veltrix/trivane.dfa", true},
        TypeSetCase{"no file anywhere", "gone.dfa", {}, "bin/trivane.dfa", false}));

// Unlike the type set file, a missing gallery raises no message, though the setting is still
// changed to the fallback path.
TEST_F(Settings, TheGalleryFallsBackBesideTheProgramWithoutAWord)
{
    tglobal settings;
    settings.filegaller = (dir.path() / "gone.dfg").string();
    const ResolvedFile missing = settings.ResolveGalleryFile(dir.path() / "bin");
    EXPECT_EQ(missing.path, (dir.path() / "bin" / "trivane.dfg").string());
    EXPECT_EQ(settings.filegaller, missing.path);
    EXPECT_FALSE(missing.exists);

    settings.filegaller = dir.write("own.dfg", "dfg").string();
    const ResolvedFile own = settings.ResolveGalleryFile(dir.path() / "bin");
    EXPECT_EQ(own.path, (dir.path() / "own.dfg").string());
    EXPECT_TRUE(own.exists);
    // Covers both lookups above, the failed one and the successful one.
    EXPECT_TRUE(reporter.entries.empty());
}

} // namespace
