// Data files in awkward places and states: a path with Chinese characters
// and blanks, a file another program holds open (Windows locks it against
// the loader's unshared open), and the promise that a load never writes to
// the file, the user's only copy perhaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "tests/unit/test_support.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A folder of its own (tests run in parallel processes) and a data file in
// it, both named with GBK text and blanks (the literals are GBK at run
// time); removed at the end.
class ChineseNamedFile {
public:
    explicit ChineseNamedFile(const std::string& bytes)
        : m_folder(UniqueTempPath("公交 数据 ")),
#ifdef _WIN32
          m_path(m_folder + "\\广州 线路 (新).txt") {
        _mkdir(m_folder.c_str());
#else
          m_path(m_folder + "/广州 线路 (新).txt") {
        mkdir(m_folder.c_str(), 0700);
#endif
        std::ofstream file(m_path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ChineseNamedFile() {
        std::remove(m_path.c_str());
#ifdef _WIN32
        _rmdir(m_folder.c_str());
#else
        rmdir(m_folder.c_str());
#endif
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

const char* const kTwoRoutes = "1 火车站 人民广场\r\n2 人民广场 机场\r\n";

TEST(HostileFileTest, APathWithChineseCharactersAndBlanksLoads) {
    ChineseNamedFile file(kTwoRoutes);
    TestLoaderOwner owner;
    LoadRouteFile(CString(file.Path()), &owner);
    EXPECT_EQ(owner.m_nFileErrorReports, 0);
    EXPECT_EQ(DescribeTable(owner.m_table), "[1|火车站|人民广场][2|人民广场|机场]");
}

TEST(HostileFileTest, ALoadLeavesTheFileBytesAndModificationTimeAsTheyWere) {
    ChineseNamedFile file(kTwoRoutes);
    struct stat before {};
    ASSERT_EQ(stat(file.Path().c_str(), &before), 0);

    TestLoaderOwner owner;
    LoadRouteFile(CString(file.Path()), &owner);
    ASSERT_EQ(owner.m_table.GetRouteCount(), 2);

    struct stat after {};
    ASSERT_EQ(stat(file.Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(ReadWholeFile(file.Path()), kTwoRoutes);
}

TEST(HostileFileTest, AFileAnotherProgramHoldsOpenIsReportedAsInUse) {
#ifdef _WIN32
    ChineseNamedFile file(kTwoRoutes);
    // As an editor holds a file: reading, and letting others read and write.
    HANDLE held = CreateFileA(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TestLoaderOwner owner;
    LoadRouteFile(CString(file.Path()), &owner);
    CloseHandle(held);
    EXPECT_EQ(owner.m_nFileErrorReports, 1);
    EXPECT_EQ(owner.m_lastFileError.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(owner.m_table.GetRouteCount(), 0);
    EXPECT_EQ(FormatFileErrorMessage(CFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, file.Path())),
              CString("无法读取数据文件“" + file.Path() + "”：文件正被另一个程序使用。"));

    // Closed again, the same file loads.
    TestLoaderOwner again;
    LoadRouteFile(CString(file.Path()), &again);
    EXPECT_EQ(again.m_table.GetRouteCount(), 2);
#else
    GTEST_SKIP() << "only Windows keeps a file from being opened while another program holds it";
#endif
}

}  // namespace
