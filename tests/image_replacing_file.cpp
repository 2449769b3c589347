// An output replaced only by a complete new one: the new content goes to a
// temporary file beside the target, renamed over it on commit and removed
// otherwise; what cannot be replaced by a rename is written in place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "ReplacingFile.h"
#include "cli.h"
#include "files.h"

namespace {

using support::filesOf;

mode_t modeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ReplacingFile, CommitReplacesDiscardKeeps)
{
    ScratchDir dir;
    const std::string target = dir.put("map.gif", "earlier");
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "not committed");
        {
            ReplacingFile file(target);
            ASSERT_TRUE(file.replacing());
            // Beside the target, hidden, named after it.
            const std::string name = file.path().substr(dir.path().size() + 1);
            EXPECT_EQ(name.rfind(".map.gif.", 0), 0u) << name;
            EXPECT_EQ(name.size(), std::string(".map.gif.").size() + 6);
            writeFile(file.path(), "new");
            EXPECT_EQ(readFile(target), "earlier");
            if (commit) {
                EXPECT_TRUE(file.commit());
            }
        }
        EXPECT_EQ(readFile(target), commit ? "new" : "earlier");
        EXPECT_EQ(filesOf(dir.path()), std::set<std::string>{"map.gif"});
    }
}

TEST(ReplacingFile, NewFileAndPermissions)
{
    ScratchDir dir;
    const mode_t mask = umask(027);
    {
        ReplacingFile file(dir.file("new.gif"));   // no file yet
        writeFile(file.path(), "x");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(modeOf(dir.file("new.gif")), 0640u);   // 0666 less the umask
    // An existing file keeps its own permissions, as when it is rewritten.
    const std::string kept = dir.put("kept.gif", "old");
    chmod(kept.c_str(), 0604);
    {
        ReplacingFile file(kept);
        writeFile(file.path(), "y");
        EXPECT_TRUE(file.commit());
    }
    umask(mask);
    EXPECT_EQ(modeOf(kept), 0604u);
    EXPECT_EQ(readFile(kept), "y");
}

TEST(ReplacingFile, LinkReplacesTheFileItLeadsTo)
{
    ScratchDir dir;
    mkdir(dir.file("real").c_str(), 0755);
    const std::string real = dir.put("real/map.gif", "earlier");
    ASSERT_EQ(symlink("real/map.gif", dir.file("link.gif").c_str()), 0);
    {
        ReplacingFile file(dir.file("link.gif"));
        ASSERT_TRUE(file.replacing());
        writeFile(file.path(), "new");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(filesOf(dir.file("real")), std::set<std::string>{"map.gif"});
    EXPECT_EQ(filesOf(dir.path()), (std::set<std::string>{"link.gif", "real"}));
}

TEST(ReplacingFile, WrittenInPlaceWhenNoRenameCanReplaceIt)
{
    ScratchDir dir;
    mkdir(dir.file("sub").c_str(), 0755);
    const std::string cases[] = {
        "/dev/null",                       // a device
        dir.file("sub"),                   // a directory: its opening fails as it did
        dir.file("no-such-dir/map.gif"),   // no directory to make a file in
        "",                                // no name at all
        dir.file(std::string(250, 'a')),   // no room for the temporary name
    };
    for (const std::string& target : cases) {
        SCOPED_TRACE(target);
        ReplacingFile file(target);
        EXPECT_FALSE(file.replacing());
        EXPECT_EQ(file.path(), target);
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(filesOf(dir.path()), std::set<std::string>{"sub"});
}

TEST(ReplacingFile, FailedRenameRemovesTheTemporaryFile)
{
    ScratchDir dir;
    const std::string target = dir.put("map.gif", "earlier");
    ReplacingFile file(target);
    writeFile(file.path(), "new");
    // The target becomes a directory that is not empty before the commit.
    std::remove(target.c_str());
    mkdir(target.c_str(), 0755);
    writeFile(target + "/inside", "");
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(filesOf(dir.path()), std::set<std::string>{"map.gif"});
}

}   // namespace
