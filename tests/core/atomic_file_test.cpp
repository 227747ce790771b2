#include "core/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using veltrix::core::WriteFileAtomically;
using veltrix::test::TempDir;

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TempDir dir;
    const auto file = dir.write("out.txt", "old text that is longer");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomically(file, "new");
    EXPECT_EQ(dir.read("out.txt"), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, ANewFileGetsTheUsualPermissions)
{
    TempDir dir;
    const mode_t mask = ::umask(022);
    WriteFileAtomically(dir.path() / "new.txt", "text");
    ::umask(mask);
    EXPECT_EQ(fs::status(dir.path() / "new.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(AtomicFile, AFileBesideTheTargetIsNeverOverwritten)
{
    TempDir dir;
    // Names a writer might pick for its temporary file.
    for (const char *name : {"out.txt.tmp", "out.txt~", "out.txt.new"})
        dir.write(name, "mine");
    WriteFileAtomically(dir.path() / "out.txt", "report");
    for (const char *name : {"out.txt.tmp", "out.txt~", "out.txt.new"})
        EXPECT_EQ(dir.read(name), "mine") << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
}

} // namespace
