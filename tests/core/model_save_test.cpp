// Saving a model over what may already be at its name: links, folders, permissions, closed
// folders and failing writes, with real files.
#include "core/model_file.h"
#include "support/file_limits.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;
using veltrix::test::TempDir;

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder and new project, with real files, so that what one test
// leaves on disk cannot affect the next.
class ModelSave : public testing::Test, public ModelFixture
{
protected:
    // The files in a folder, by name.
    static std::vector<std::string> names(const fs::path &folder)
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before tests compare
        // them with fixed lists.
        std::sort(found.begin(), found.end());
        return found;
    }

    bool loadsAsModel(const fs::path &path)
    {
        // Loads into a throwaway project, leaving the test's own project as it was.
        tprojekt loaded;
        return LoadFromFile(loaded, path.string());
    }

    static std::string saveFailure(tprojekt &project, const fs::path &path)
    {
        // Gives the error text, or an empty string when the save worked. Exceptions of other types
        // pass through and fail the test.
        try {
            SaveToFile(project, path.string());
        } catch (const ModelFileError &error) {
            return error.what();
        }
        return {};
    }

    TempDir dir;
    std::unique_ptr<tprojekt> project = NewProject();
};

TEST_F(ModelSave, ALinkPlantedAtAnOldTemporaryNameIsNeverWrittenThrough)
{
    const auto victim = dir.write("victim.txt", "not a model");
    const fs::path model = dir.path() / "model.vtx";
    // Opening any of these names for writing would follow the link and overwrite the victim.
    for (const char *planted : {"model.vtx.saving", "model.vtx.tmp", "model.vtx.new"})
        fs::create_symlink(victim, dir.path() / planted);
    SaveToFile(*project, model.string());
    EXPECT_EQ(dir.read("victim.txt"), "not a model");
    EXPECT_FALSE(fs::is_symlink(model));
    EXPECT_TRUE(loadsAsModel(model));
}

TEST_F(ModelSave, AModelThatIsALinkIsSavedIntoTheFileItLeadsTo)
{
    fs::create_directories(dir.path() / "real");
    dir.write("real/model.vtx", "previous");
    const fs::path link = dir.path() / "link.vtx";
    // The target is relative, so it counts from the link's folder and not from the working
    // directory.
    fs::create_symlink("real/model.vtx", link);
    SaveToFile(*project, link.string());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/model.vtx");
    EXPECT_TRUE(loadsAsModel(dir.path() / "real/model.vtx"));
    // The backup belongs beside the real file. The folder with the link gains nothing, as the
    // listing below shows.
    EXPECT_EQ(dir.read("real/model.bak"), "previous");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"link.vtx", "real"}));
}

TEST_F(ModelSave, AFolderAtTheNameIsRefusedAndLeftAlone)
{
    const fs::path folder = dir.path() / "model.vtx";
    dir.write("model.vtx/inside.txt", "kept");
    dir.write("model.bak", "older backup");
    const std::string message = saveFailure(*project, folder);
    EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
    EXPECT_NE(message.find("folder"), std::string::npos) << message;
    EXPECT_EQ(dir.read("model.vtx/inside.txt"), "kept");
    // The refusal has to come before the backup step, or the older backup would already be lost.
    EXPECT_EQ(dir.read("model.bak"), "older backup");
}

TEST_F(ModelSave, ThePreviousFilesPermissionsAreKept)
{
    const fs::path model = dir.path() / "model.vtx";
    // The modes are 0600, 0660 and 0744. A newly created file is subject to the umask: with 022,
    // 0660 would become 0640, so the old mode has to be set explicitly.
    for (const fs::perms perms :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write,
          fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
        dir.write("model.vtx", "previous");
        fs::permissions(model, perms);
        SaveToFile(*project, model.string());
        EXPECT_EQ(fs::status(model).permissions() & fs::perms::all, perms);
        EXPECT_TRUE(loadsAsModel(model));
    }
}

TEST_F(ModelSave, ThePreviousFilesOwnerIsKeptWhereTheProcessMay)
{
    if (!veltrix::test::runningAsRoot())
        GTEST_SKIP() << "only a privileged process may give a file away";
    const fs::path model = dir.write("model.vtx", "previous");
    const auto [user, group] = veltrix::test::unprivilegedUser();
    ASSERT_EQ(::chown(model.c_str(), user, group), 0);
    SaveToFile(*project, model.string());
    // The struct keyword is needed because stat is also the name of the function called below.
    struct stat saved
    {
    };
    ASSERT_EQ(::stat(model.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, user);
    EXPECT_EQ(saved.st_gid, group);
}

TEST_F(ModelSave, AFolderClosedToNewFilesIsSavedInPlaceWithoutABackup)
{
    const fs::path folder = dir.path() / "closed";
    const fs::path model = dir.write("closed/model.vtx", "previous");
    // Root creates the file as its own, so it is handed to the unprivileged user, who could not
    // write to it otherwise. The folder is not handed over.
    if (veltrix::test::runningAsRoot()) {
        const auto [user, group] = veltrix::test::unprivilegedUser();
        ASSERT_EQ(::chown(model.c_str(), user, group), 0);
    }
    // Without write permission on the folder, files in it can be opened but none created or
    // renamed. That rules out a temporary file and a backup, leaving only writing into the model
    // itself.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int saved =
        veltrix::test::runUnprivileged([&] { return saveFailure(*project, model).empty() ? 0 : 1; });
    // Opened again before the assertion, which would leave the test at once: files in a closed
    // folder cannot be deleted by an ordinary user.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(saved, 0) << "the save failed";
    EXPECT_TRUE(loadsAsModel(model));
    EXPECT_EQ(names(folder), std::vector<std::string>{"model.vtx"});
}

} // namespace
