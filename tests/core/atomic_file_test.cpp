/*
 * Writes real files through AtomicFile and WriteFileAtomically in a fresh temporary folder, then
 * checks what is left there. New text must reach the target through Commit, and a writer that is
 * dropped or fails must leave the folder as it was. A forgotten temporary file shows up in the
 * count of directory entries, so a test that counts expects just the files it names.
 */
#include "core/atomic_file.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using veltrix::core::AtomicFile;
using veltrix::core::FileWriteError;
using veltrix::core::WriteFileAtomically;
using veltrix::test::TempDir;

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TempDir dir;
    const auto file = dir.write("out.txt", "old text that is longer");
    // Mode 0640 differs from the 0644 that a new file gets under the common mask 022, so merely
    // creating a fresh file in place of the old one would be noticed.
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
    // The mask belongs to the whole process, so it is fixed for this one write and put back at
    // once: 0666 without 022 leaves 0644.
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

std::size_t openDescriptors()
{
    // Listing the folder opens a descriptor that is itself counted, so only the difference between
    // two calls means anything.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST(AtomicFile, TwoWritersOfOneFileDoNotMeet)
{
    TempDir dir;
    const fs::path target = dir.path() / "out.txt";
    AtomicFile first(target);
    AtomicFile second(target);
    first.Write("first");
    second.Write("second");
    // Commits run in the opposite order to the opens: the last commit decides the content,
    // whichever writer was opened first.
    second.Commit();
    EXPECT_EQ(dir.read("out.txt"), "second");
    first.Commit();
    EXPECT_EQ(dir.read("out.txt"), "first");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, WithoutCommitTheTargetIsUntouched)
{
    TempDir dir;
    dir.write("out.txt", "old");
    {
        // The inner scope destroys the writer without a commit. As a backup was asked for too, the
        // count of one also proves that no out.bak was made early.
        AtomicFile file(dir.path() / "out.txt", {.backup = true});
        file.Write("new");
    }
    EXPECT_EQ(dir.read("out.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFailedWriteLeavesNoFileAndNoOpenDescriptor)
{
    TempDir dir;
    const std::size_t before = openDescriptors();
    {
        // The limit of 4 bytes is below the 20 bytes of text, and the scope lifts it before the
        // folder is examined.
        veltrix::test::FileSizeLimit full(4);
        EXPECT_THROW(WriteFileAtomically(dir.path() / "out.txt", "more than four bytes"), FileWriteError);
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(AtomicFile, LinksAreFollowedToTheFileTheyLeadTo)
{
    struct Case
    {
        const char *name;
        const char *link;   // what link.txt points to
        const char *target; // the file written, relative to the folder
    };
    for (const Case &c :
         {Case{"ToAFile", "real.txt", "real.txt"}, Case{"ToAMissingFile", "made.txt", "made.txt"},
          Case{"ThroughAnotherLink", "hop.txt", "real.txt"},
          Case{"IntoASubfolder", "sub/inner.txt", "sub/inner.txt"}}) {
        TempDir dir;
        dir.write("real.txt", "old");
        dir.write("sub/inner.txt", "old");
        // Relative links are resolved from the folder that holds them, so link.txt to hop.txt to
        // real.txt stays inside the temporary folder.
        fs::create_symlink("real.txt", dir.path() / "hop.txt");
        fs::create_symlink(c.link, dir.path() / "link.txt");
        WriteFileAtomically(dir.path() / "link.txt", "new", {.backup = true});
        EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt")) << c.name;
        EXPECT_EQ(dir.read(c.target), "new") << c.name;
    }
}

TEST(AtomicFile, ALoopOfLinksIsAnError)
{
    TempDir dir;
    fs::create_symlink("b", dir.path() / "a");
    fs::create_symlink("a", dir.path() / "b");
    EXPECT_THROW(WriteFileAtomically(dir.path() / "a", "text"), FileWriteError);
}

TEST(AtomicFile, APipeIsWrittenDirectly)
{
    TempDir dir;
    const fs::path pipe = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is opened first because opening a pipe for writing normally waits for one.
    // O_NONBLOCK lets this open return although no writer exists yet.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteFileAtomically(pipe, "through");
    char buffer[16] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read returns -1; clamping it to 0 gives an empty string and a plain test failure
    // instead of a huge length.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "through");
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

TEST(AtomicFile, ABackupIsMadeBesideTheTargetUnlessAFolderHasItsName)
{
    TempDir dir;
    dir.write("out.txt", "one");
    // The backup takes the target's name with the extension replaced, and a later write replaces
    // the earlier backup.
    WriteFileAtomically(dir.path() / "out.txt", "two", {.backup = true});
    EXPECT_EQ(dir.read("out.bak"), "one");
    WriteFileAtomically(dir.path() / "out.txt", "three", {.backup = true});
    EXPECT_EQ(dir.read("out.bak"), "two");

    // Here other.bak is a folder, so no backup can take that name; the write must still succeed
    // and the folder keep its content.
    dir.write("other.bak/inside.txt", "kept");
    dir.write("other.txt", "one");
    WriteFileAtomically(dir.path() / "other.txt", "two", {.backup = true});
    EXPECT_EQ(dir.read("other.txt"), "two");
    EXPECT_EQ(dir.read("other.bak/inside.txt"), "kept");
}

} // namespace
