// A written file replaces its target only when it is complete.

#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test gets its own fresh temporary folder, so Others sees only what the atomic file leaves
// behind. TearDown removes the folder with everything in it.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/nerio-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_target = (m_dir / "Tune.qams").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void WriteTarget(const std::string& text) { std::ofstream(m_target, std::ios::binary) << text; }
    std::string ReadTarget() const
    {
        std::ifstream in(m_target, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Everything in the folder besides the target.
    std::vector<std::string> Others() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (entry.path().string() != m_target)
                names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_dir;
    std::string m_target;
};

TEST_F(AtomicFileTest, TargetChangesOnlyOnCommit)
{
    WriteTarget("old content");
    CAtomicFile file;
    ASSERT_TRUE(file.Open(m_target.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    EXPECT_EQ(ReadTarget(), "old content") << "nothing changes while writing";
    // Writes go to a separate file in the target's folder, and the target stays untouched until
    // Commit.
    EXPECT_EQ(Others().size(), 1u) << "the temporary file lies beside the target";
    file.Commit();
    EXPECT_EQ(ReadTarget(), "new");
    // After Commit no extra file is left, and the owner can still read the replaced target.
    EXPECT_TRUE(Others().empty());
    EXPECT_EQ(fs::status(m_target).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(AtomicFileTest, AbortAndDestructionKeepTheOldFile)
{
    WriteTarget("old content");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(m_target.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("half", 4);
    }
    // Leaving the scope without Commit removes the temporary file and keeps the target as it was.
    // Abort below does the same explicitly.
    EXPECT_EQ(ReadTarget(), "old content");
    EXPECT_TRUE(Others().empty());

    CAtomicFile file;
    ASSERT_TRUE(file.Open(m_target.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Abort();
    EXPECT_EQ(ReadTarget(), "old content");
    EXPECT_TRUE(Others().empty());
}

// A write that fails part-way (the file-size limit stands in for a full
// disk) throws and leaves the old file whole.
TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFile)
{
    WriteTarget("old content");
    bool bThrown = false;
    {
        // The size limit makes the write fail part-way. The try covers both Write and Commit, so
        // whichever of them throws the CFileException, it is caught here.
        CFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        CAtomicFile file;
        ASSERT_TRUE(file.Open(m_target.c_str(), CFile::modeCreate | CFile::modeWrite));
        const std::vector<char> data(4409, 'x');
        try {
            file.Write(data.data(), static_cast<UINT>(data.size()));
            file.Commit();
        } catch (CFileException* e) {
            bThrown = true;
            e->Delete();
        }
    }

    // The file object is destroyed at the end of the block, before these checks, so they also
    // cover clean-up after a failed write.
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(ReadTarget(), "old content");
    EXPECT_TRUE(Others().empty());
}

TEST_F(AtomicFileTest, NoFolderNoFile)
{
    CAtomicFile file;
    CFileException error;
    const std::string path = (m_dir / "missing" / "a.qama").string();
    // A missing folder makes Open fail with fileNotFound, and nothing is created at the given
    // path.
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
